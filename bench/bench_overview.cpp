// The companies overview over 10 000 rows, from SQL_Refresh to a filled model, beside a bare
// QSqlQuery loop reading the same rows into plain containers.
// Last line: "ratio X.XX" (overview / bare loop).
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/FirmyData.h"
#include "bench/Mereni.h"
#include "data/Databaze.h"
#include "frames/PrehledForm.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <vector>

#if __has_include("UFirmyPrehled.h")
#include "refdata/UFirmyPrehled.h"
using PrehledFirem = TFormFirmyPrehled;
const char *const mereneOkno = "TFormFirmyPrehled";
#else
// Until the companies overview exists: the accounts overview's pattern over the companies,
// with the columns and filter the companies overview shows.
class PrehledFirem : public TFormPrehled
{
public:
    // The filter and the columns are registered before NaplnFiltry runs, so keep that call last
    // when adding a column or another filter.
    explicit PrehledFirem(const PrehledKontext &kontext)
        : TFormPrehled(QStringLiteral("Přehled firem"), QStringLiteral("id_firma"), kontext)
    {
        pridejFiltrAktivni();
        for (const char *pole : {"nazev", "nazev2", "ulice", "mesto", "psc", "telefon"})
            pridejSloupec(QString::fromLatin1(pole), QString::fromLatin1(pole));
        pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
        NaplnFiltry();
    }

protected:
    QStringList pevneRadky() const override
    {
        // These lines stop inside a WHERE clause, so further conditions can follow with AND.
        // Together with the ordering below they must select what prikazPrehledu selects, or the
        // two sides of the ratio read different rows.
        return {QStringLiteral("SELECT * "), QStringLiteral("FROM firma "), QStringLiteral("WHERE id_firma > 0")};
    }
    void PridejRazeni() override { QPrehled().add(QStringLiteral("ORDER BY nazev")); }
};
const char *const mereneOkno = "TFormPrehled over firma (accounts overview pattern)";
#endif

namespace {

// Serves both as the number of companies inserted and as the exact row count checked after each
// run, so every generated company has to pass the filter id_firma > 0 and aktivni = 'A'.
constexpr int pocetFirem = 10000;
constexpr int pocetBehu = 7;
const QString prikazPrehledu
        = QStringLiteral("SELECT * FROM firma WHERE id_firma > 0 AND aktivni = 'A' ORDER BY nazev");

// The baseline: the overview's statement read row by row into plain containers.
std::vector<std::vector<QVariant>> holaSmycka(Connection &c)
{
    c.ensureTransaction();
    QSqlQuery q(c.handle());
    // Has to be set before exec. It tells the driver that rows are read once in order, so it need
    // not keep them for scrolling back.
    q.setForwardOnly(true);
    if (!q.exec(prikazPrehledu))
        selhani(q.lastError().text());
    // Taken once after exec, when the result's columns are known, rather than building a record
    // for each row.
    const int sloupcu = q.record().count();
    std::vector<std::vector<QVariant>> radky;
    while (q.next()) {
        std::vector<QVariant> radek;
        radek.reserve(sloupcu);
        for (int i = 0; i < sloupcu; ++i)
            radek.push_back(q.value(i));
        radky.push_back(std::move(radek));
    }
    return radky;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the QApplication because Qt chooses its platform plugin while that object is
    // constructed.
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);

    Databaze databaze;
    vytvorDatabazi(databaze, souborDatabaze(prostredi), [&] { vlozFirmy(databaze, pocetFirem); });

    PrehledFirem prehled(PrehledKontext{&databaze, nullptr});
    prehled.resize(1280, 800);
    prehled.show();
    // Lets the events queued by show() run now, so they do not fall into the first measured
    // refresh.
    QApplication::processEvents();

    const auto poBehu = [] {
        QApplication::processEvents();
    };
    // The row count check makes a partly filled model stop the benchmark: 9 999 rows would end in
    // selhani instead of a flattering time.
    const auto obnova = [&] {
        prehled.SQL_Refresh(-1);
        if (prehled.model()->rowCount() != pocetFirem)
            selhani(QStringLiteral("The overview holds %1 rows").arg(prehled.model()->rowCount()));
    };
    // Declared outside the lambda, so one run's rows stay alive until the next run assigns over
    // them. Releasing them is thus part of that next run.
    std::vector<std::vector<QVariant>> radky;
    const auto smycka = [&] {
        radky = holaSmycka(databaze.DBConnection);
        if (int(radky.size()) != pocetFirem)
            selhani(QStringLiteral("The bare loop read %1 rows").arg(radky.size()));
    };

    // Warm both sides first: the engine's page cache and the driver's first use.
    zmer(2, poBehu, obnova);
    zmer(2, poBehu, smycka);
    // The order of the pairs fixes the order of the results: index 0 is the overview, index 1 the
    // bare loop.
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {{poBehu, obnova}, {poBehu, smycka}});
    const VysledekMereni &okno = vysledky.at(0);
    const VysledekMereni &hola = vysledky.at(1);

    vytiskni(QStringLiteral("bench_overview: %1 companies, %2, %3 warm runs each")
                     .arg(pocetFirem)
                     .arg(QString::fromLatin1(mereneOkno))
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("overview (SQL_Refresh to filled model): %1").arg(okno.popis()));
    vytiskni(QStringLiteral("bare QSqlQuery loop:                    %1").arg(hola.popis()));
    // The goal is only printed. The exit code stays 0 whatever the ratio, so a caller has to read
    // the last line.
    vytiskni(QStringLiteral("goal: ratio <= 1.30"));
    vytiskni(QStringLiteral("ratio %1").arg(medianPomeru(okno, hola), 0, 'f', 2));
    return 0;
}
