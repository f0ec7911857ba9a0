/*
 * Makes up companies from fixed word lists and inserts them in one transaction. vymyslenaFirma()
 * seeds its own random generator from the ordinal number, so a company depends neither on the ones
 * before it nor on how many are made. vlozFirmy() opens the transaction, has vlozVTransakci() run
 * one prepared INSERT for the numbers 1 to pocet and commits at the end; a DbError on the way
 * leaves before that commit.
 */
#include "bench/FirmyData.h"

#include "data/Databaze.h"
#include "data/DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <random>

namespace {

const QStringList obory = {
        QStringLiteral("Stavebniny"),  QStringLiteral("Pekařství"),      QStringLiteral("Autoservis"),
        QStringLiteral("Elektro"),     QStringLiteral("Řeznictví"),      QStringLiteral("Zahradnictví"),
        QStringLiteral("Truhlářství"), QStringLiteral("Kadeřnictví"),    QStringLiteral("Lékárna"),
        QStringLiteral("Potraviny"),   QStringLiteral("Instalatérství"), QStringLiteral("Čistírna"),
        QStringLiteral("Účetnictví"),  QStringLiteral("Železářství"),    QStringLiteral("Pojišťovna"),
        QStringLiteral("Cukrárna"),    QStringLiteral("Hodinářství"),    QStringLiteral("Optika"),
};
const QStringList prijmeni = {
        QStringLiteral("Novák"),     QStringLiteral("Svoboda"), QStringLiteral("Dvořák"),   QStringLiteral("Černý"),
        QStringLiteral("Procházka"), QStringLiteral("Kučera"),  QStringLiteral("Veselý"),   QStringLiteral("Horák"),
        QStringLiteral("Němec"),     QStringLiteral("Pokorný"), QStringLiteral("Marek"),    QStringLiteral("Pospíšil"),
        QStringLiteral("Hájek"),     QStringLiteral("Jelínek"), QStringLiteral("Král"),     QStringLiteral("Růžička"),
        QStringLiteral("Beneš"),     QStringLiteral("Fiala"),   QStringLiteral("Sedláček"), QStringLiteral("Doležal"),
        QStringLiteral("Zeman"),     QStringLiteral("Kolář"),   QStringLiteral("Navrátil"), QStringLiteral("Čermák"),
};
// The empty last entry stands for a company without a legal form, about one in five.
const QStringList formy = {QStringLiteral("s.r.o."), QStringLiteral("a.s."), QStringLiteral("v.o.s."),
                           QStringLiteral("spol. s r.o."), QString()};
const QStringList ulice = {
        QStringLiteral("Masarykova"), QStringLiteral("Husova"),   QStringLiteral("Nádražní"),
        QStringLiteral("Palackého"),  QStringLiteral("Školní"),   QStringLiteral("Komenského"),
        QStringLiteral("Smetanova"),  QStringLiteral("Žižkova"),  QStringLiteral("Tyršova"),
        QStringLiteral("Jiráskova"),  QStringLiteral("Sokolská"), QStringLiteral("Zahradní"),
        QStringLiteral("Polní"),      QStringLiteral("Lidická"),  QStringLiteral("Dlouhá"),
        QStringLiteral("Květná"),
};
// The name is UTF-8 text, turned into a QString with fromUtf8(); psc is the base to which
// vymyslenaFirma() adds 0 to 90.
struct Mesto
{
    const char *nazev;
    int psc;
};
const Mesto mesta[] = {
        {"Praha", 11000},
        {"Brno", 60200},
        {"Ostrava", 70200},
        {"Plzeň", 30100},
        {"Liberec", 46001},
        {"Olomouc", 77900},
        {"České Budějovice", 37001},
        {"Hradec Králové", 50002},
        {"Ústí nad Labem", 40001},
        {"Pardubice", 53002},
        {"Zlín", 76001},
        {"Havířov", 73601},
        {"Kladno", 27201},
        {"Most", 43401},
        {"Opava", 74601},
        {"Jihlava", 58601},
        {"Třebíč", 67401},
        {"Karviná", 73301},
        {"Teplice", 41501},
        {"Děčín", 40502},
};

template<class T>
const T &vyber(std::mt19937 &gen, const QList<T> &list)
{
    // Both bounds of the distribution are inclusive, hence size() - 1; the list must not be empty,
    // or the range would be 0 to -1.
    return list.at(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(gen));
}

} // namespace

Firma vymyslenaFirma(int poradi)
{
    // Unsigned arithmetic wraps instead of overflowing, and the multiplier spreads neighbouring
    // numbers far apart: with 32 bits, 1 gives the seed 2654435778 and 2 gives 1013904243. The
    // draws below share this generator, so adding or moving one changes the fields drawn after it.
    std::mt19937 gen(static_cast<unsigned>(poradi) * 2654435761u + 17u);
    Firma f;
    const QString forma = vyber(gen, formy);
    // Without a legal form the joined name ends in a space, which trimmed() removes.
    f.nazev = (vyber(gen, obory) + QLatin1Char(' ') + vyber(gen, prijmeni) + QLatin1Char(' ') + forma).trimmed();
    const Mesto &m = mesta[std::uniform_int_distribution<int>(0, int(std::size(mesta)) - 1)(gen)];
    f.mesto = QString::fromUtf8(m.nazev);
    // 1 to 97: number 96 gives 97 and number 97 starts again at 1.
    f.nazev2 = QStringLiteral("Provozovna %1 %2").arg(f.mesto).arg(poradi % 97 + 1);
    f.ulice = QStringLiteral("%1 %2").arg(vyber(gen, ulice)).arg(std::uniform_int_distribution<int>(1, 2500)(gen));
    // Steps of ten above the city's base, so Praha gets 11000, 11010 and so on up to 11090.
    f.psc = QString::number(m.psc + std::uniform_int_distribution<int>(0, 9)(gen) * 10);
    f.telefon = QStringLiteral("+420 %1 %2 %3")
                        .arg(std::uniform_int_distribution<int>(601, 799)(gen))
                        .arg(std::uniform_int_distribution<int>(100, 999)(gen))
                        .arg(std::uniform_int_distribution<int>(100, 999)(gen));
    f.info1 = QStringLiteral("IČO %1").arg(std::uniform_int_distribution<int>(10000000, 99999999)(gen));
    return f;
}

namespace {

void vlozVTransakci(Connection &c, int pocet)
{
    // One prepared statement for all rows; it is gone before the commit ends its transaction.
    QSqlQuery q(c.handle());
    if (!q.prepare(QStringLiteral("INSERT INTO firma (nazev, nazev2, ulice, mesto, psc, telefon, info1, aktivni) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'A')")))
        throw DbError(q.lastError().text());
    for (int i = 1; i <= pocet; ++i) {
        const Firma f = vymyslenaFirma(i);
        // In the order of the columns above; aktivni is a literal there. exec() starts the
        // positions again, so the next company binds from the first placeholder.
        for (const QString &hodnota : {f.nazev, f.nazev2, f.ulice, f.mesto, f.psc, f.telefon, f.info1})
            q.addBindValue(hodnota);
        if (!q.exec())
            throw DbError(q.lastError().text());
    }
}

} // namespace

void vlozFirmy(Databaze &databaze, int pocet)
{
    Connection &c = databaze.DBConnection;
    c.ensureTransaction();
    vlozVTransakci(c, pocet);
    c.commit();
}
