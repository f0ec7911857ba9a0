/*
 * Creates a database file with the program's creation steps and runs single statements on it,
 * either through the program's Query or through a bare QSqlQuery. Errors end the process through
 * selhani(), whether they arrive as a DbError or as a false result from QSqlQuery, so callers have
 * nothing to check. For the bare reading, otevriHolyPrikaz() prepares and executes the statement
 * and holyPrikaz() fetches its rows.
 */
#include "bench/BenchDatabaze.h"

#include "bench/BenchProstredi.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/VytvoreniDatabaze.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

QString souborDatabaze(const BenchProstredi &prostredi)
{
    return prostredi.slozka() + QStringLiteral("/appdata/Hospodar/Data/hospodar.fdb");
}

double vytvorDatabazi(Databaze &databaze, const QString &soubor, const std::function<void()> &naplnit)
{
    QElapsedTimer t;
    t.start();
    QDir().mkpath(QFileInfo(soubor).path());
    databaze.DBConnection.setDatabase(soubor);
    try {
        VytvoreniDatabaze::VytvorSoubor(databaze);
        VytvoreniDatabaze::ProvedKroky(databaze);
        if (naplnit)
            naplnit();
    } catch (const DbError &e) {
        selhani(e.message());
    }
    return t.elapsed() / 1000.0;
}

QSqlQuery otevriHolyPrikaz(Connection &c, const Query &dotaz)
{
    c.ensureTransaction();
    const Query::Positional p = Query::toPositional(dotaz.text());
    QSqlQuery q(c.handle());
    q.setForwardOnly(true);
    if (!q.prepare(p.text))
        selhani(q.lastError().text());
    // addBindValue() fills the placeholders by position, so the values must follow the order of
    // p.names.
    for (const QString &name : p.names)
        q.addBindValue(dotaz.param(name));
    if (!q.exec())
        selhani(q.lastError().text());
    return q;
}

int holyPrikaz(Connection &c, const Query &dotaz, int nejvic)
{
    QSqlQuery q = otevriHolyPrikaz(c, dotaz);
    const int sloupcu = q.record().count();
    int radku = 0;
    QVariant hodnota;
    // The limit is tested before next(): with nejvic = 10 the loop stops without fetching an
    // eleventh row.
    while ((nejvic < 0 || radku < nejvic) && q.next()) {
        for (int i = 0; i < sloupcu; ++i)
            hodnota = q.value(i);
        ++radku;
    }
    q.finish();
    return radku;
}

void provedAPotvrd(Databaze &databaze, const QString &sql)
{
    try {
        Query q(databaze.DBConnection);
        q.setText(sql);
        q.exec();
        databaze.DBConnection.commit();
    } catch (const DbError &e) {
        selhani(e.message());
    }
}
