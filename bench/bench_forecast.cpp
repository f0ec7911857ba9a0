// The forecast of the balances on a million payments over ten years: the window's first screen
// (all accounts, three months ahead: the grid, the sentences and the chart) beside the least work
// that screen needs, today's balances as the one grouped pass and the unpaid payments of the
// period read through the index of the unpaid payments, both bare through QSqlQuery. Also the
// status-bar warning's computation (30 days) on its own. Peak memory beside the times.
// Last line: "ratio X.XX" (the window against the least work).
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/PlatbyData.h"
#include "data/Databaze.h"
#include "reports/DotazySestav.h"
#include "reports/GrafZustatku.h"
#include "reports/UVyhledZustatku.h"
#include "reports/VarovaniZustatku.h"
#include "reports/VyhledZustatku.h"

#include <QApplication>
#include <QLineSeries>

namespace {

const int milion = BenchProstredi::pocetPlateb(1000000);
constexpr int pocetBehu = 7;

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);

    Databaze databaze;
    const QDate dnes = QDate::currentDate();
    const double sekund
            = vytvorDatabazi(databaze, souborDatabaze(prostredi), [&] { vlozPlatby(databaze, milion, dnes); });
    vytiskni(QStringLiteral("bench_forecast: database of %1 payments made in %2 s").arg(milion).arg(sekund, 0, 'f', 1));
    Connection &c = databaze.DBConnection;
    const QDate doDne = TFormVyhledZustatku::vychoziDoDne();

    const PrehledKontext kontext{&databaze, nullptr};
    TFormVyhledZustatku okno(kontext);
    okno.resize(1024, 640);
    okno.show();
    QApplication::processEvents();

    // The least work: the grouped pass alone (no names, no signs) and the unpaid payments of
    // the period with the columns the grid needs from the payment itself.
    Query soucty(c);
    for (const QString &r : StavyUctu::holySoucet())
        soucty.add(r);
    StavyUctu::nastavDen(soucty, dnes);
    Query neuhrazene(c);
    neuhrazene.add(QStringLiteral("SELECT P.id_platba, P.id_ucet, P.id_kategorie, P.id_firma, P.poznamka, "
                                  "P.datum_splatnosti, P.castka_k_uhrade FROM platba P"));
    neuhrazene.add(QStringLiteral("WHERE P.datum_uhrazeni IS NULL AND P.datum_splatnosti <= :PDoDne"));
    neuhrazene.setParam(QStringLiteral("PDoDne"), doDne);

    int radkuOkna = 0;
    int radkuHole = 0;
    const auto over = [](bool dobre, const QString &co) {
        if (!dobre)
            selhani(co);
    };
    const auto oknem = [&] {
        okno.SQL_Refresh(-1);
        QApplication::processEvents();
        radkuOkna = okno.model()->rowCount();
        over(radkuOkna > 0 && okno.chtZustatky->serie().size() == 5,
             QStringLiteral("forecast: %1 rows, %2 lines").arg(radkuOkna).arg(okno.chtZustatky->serie().size()));
    };
    const auto holy = [&] {
        over(holyPrikaz(c, soucty) > 0, QStringLiteral("bare sums"));
        radkuHole = holyPrikaz(c, neuhrazene);
        over(radkuHole > 0, QStringLiteral("bare unpaid payments"));
    };
    VyhledZustatku varovani;
    const auto varovanim = [&] {
        Query q(c);
        varovani.nacti(q, dnes, dnes.addDays(VarovaniZustatku::dnuDopredu));
        VarovaniZustatku::textVarovani(varovani);
    };
    const auto poBehu = [] {
        QApplication::processEvents();
    };

    // The parts, each alone after a warming run: where the window's time goes.
    {
        Query stavy(c);
        for (const QString &r : StavyUctu::pevneRadkyPodleKlice())
            stavy.add(r);
        StavyUctu::nastavDen(stavy, dnes);
        StavyUctu::pridejSeskupeniPodleKlice(stavy);
        Query pohyby(c);
        Vyhled::sestavPohyby(pohyby, dnes, doDne, 0);
        const QList<std::pair<QString, std::function<void()>>> casti = {
                {QStringLiteral("bare grouped pass         "),
                 [&] {
                     holyPrikaz(c, soucty);
                 }},
                {QStringLiteral("bare unpaid of the period "),
                 [&] {
                     holyPrikaz(c, neuhrazene);
                 }},
                {QStringLiteral("balances by account       "),
                 [&] {
                     holyPrikaz(c, stavy);
                 }},
                {QStringLiteral("movements statement       "),
                 [&] {
                     holyPrikaz(c, pohyby);
                 }},
                {QStringLiteral("forecast read and computed"),
                 [&] {
                     Query q(c);
                     VyhledZustatku v;
                     v.nacti(q, dnes, doDne);
                 }},
                {QStringLiteral("window refresh            "),
                 [&] {
                     okno.SQL_Refresh(-1);
                 }},
        };
        for (const auto &[nazev, cast] : casti) {
            zmer(1, poBehu, cast);
            vytiskni(QStringLiteral("part %1: %2").arg(nazev, zmer(3, poBehu, cast).popis()));
        }
    }
    // Warm both sides first (the engine's page cache, the driver's first use); the window's first
    // refresh tells the memory it adds.
    const SpickaPameti spicka;
    zmer(1, poBehu, oknem);
    const double pridano = spicka.pridanoMb();
    zmer(1, poBehu, holy);
    zmer(1, poBehu, varovanim);
    const QList<VysledekMereni> v = zmerStridave(pocetBehu, {{poBehu, oknem}, {poBehu, holy}, {poBehu, varovanim}});
    vytiskni(QStringLiteral("forecast window (SQL_Refresh to grid, sentences, chart): %1").arg(v.at(0).popis()));
    vytiskni(QStringLiteral("least work (grouped pass + unpaid of the period, bare): %1").arg(v.at(1).popis()));
    vytiskni(QStringLiteral("warning (30 days, computed alone):                      %1").arg(v.at(2).popis()));
    vytiskni(QStringLiteral("rows: window %1 (movements of the period), bare unpaid %2").arg(radkuOkna).arg(radkuHole));
    vytiskni(QStringLiteral("peak_mb window first refresh adds %1").arg(qRound(pridano)));
    vytiskni(QStringLiteral("peak_mb %1").arg(qRound(spickaProcesuMb())));
    vytiskni(QStringLiteral("goal: ratio <= 1.30"));
    vytiskni(QStringLiteral("ratio %1").arg(medianPomeru(v.at(0), v.at(1)), 0, 'f', 2));
    return 0;
}
