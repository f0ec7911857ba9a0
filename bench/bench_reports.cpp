// The three financial reports on a million payments over ten years: each window's refresh to a
// filled grid and chart, beside its statement run bare through QSqlQuery and read to the end.
// The balances also beside the limit of their work, the bare one-pass sums per account and
// category, and the former three-block statement is timed so that the gain shows.
// Before them, the peak memory each window's first refresh adds: "peak_mb stavy N" and so on.
// Last four lines: "ratio stavy X.XX", "ratio vyvoj X.XX", "ratio sumarizace X.XX",
// "ratio stavy-limit X.XX".
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/PlatbyData.h"
#include "controls/HtmlCombo.h"
#include "data/Databaze.h"
#include "reports/DotazySestav.h"
#include "reports/GrafSumarizace.h"
#include "reports/GrafVyvoje.h"
#include "reports/UFinanceVyvoj.h"
#include "reports/UStavyUctu.h"
#include "reports/USumarizace.h"

#include <QApplication>
#include <QLineSeries>
#include <QPieSeries>

namespace {

const int milion = BenchProstredi::pocetPlateb(1000000);
constexpr int pocetBehu = 7;

struct Porovnani
{
    QString nazev;
    std::function<void()> okno;
    std::function<void()> holy;
};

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
    vytiskni(QStringLiteral("bench_reports: database of %1 payments made in %2 s").arg(milion).arg(sekund, 0, 'f', 1));

    const PrehledKontext kontext{&databaze, nullptr};
    TFormStavyUctuPrehled stavy(kontext);
    TFormPlatbyVyvoj vyvoj(kontext);
    TFormSumarizace sumarizace(kontext);
    for (QWidget *w :
         {static_cast<QWidget *>(&stavy), static_cast<QWidget *>(&vyvoj), static_cast<QWidget *>(&sumarizace)}) {
        w->resize(1280, 800);
        w->show();
    }
    QApplication::processEvents();

    // The bare statements, built by the same code with the windows' start values.
    Query holeStavy(databaze.DBConnection);
    for (const QString &r : StavyUctu::pevneRadky())
        holeStavy.add(r);
    StavyUctu::nastavDen(holeStavy, dnes);
    StavyUctu::pridejRazeni(holeStavy);

    Query holySoucetStavu(databaze.DBConnection);
    for (const QString &r : StavyUctu::holySoucet())
        holySoucetStavu.add(r);
    StavyUctu::nastavDen(holySoucetStavu, dnes);
    Query stavyPoBlocich(databaze.DBConnection);
    for (const QString &r : StavyUctu::pevneRadkyPoBlocich())
        stavyPoBlocich.add(r);
    StavyUctu::nastavDen(stavyPoBlocich, dnes);
    StavyUctu::pridejRazeni(stavyPoBlocich);

    Query holyVyvoj(databaze.DBConnection);
    const QList<QDate> mesice = Vyvoj::mesice(QDate(dnes.year() - 1, dnes.month(), 1), dnes);
    Vyvoj::pridejMesice(holyVyvoj, mesice, 0, vyvoj.hcKategorie->Value().toInt(), 0);
    Vyvoj::pridejRazeni(holyVyvoj);

    Query holaSumarizace(databaze.DBConnection);
    for (const QString &r : Sumarizace::pevneRadky(false))
        holaSumarizace.add(r);
    Sumarizace::pridejPodminky(holaSumarizace, QStringLiteral("V"), QDate(dnes.year(), 1, 1),
                               QDate(dnes.year(), 12, 31), 0);
    Sumarizace::pridejRazeni(holaSumarizace, false);

    Connection &c = databaze.DBConnection;
    const auto over = [](bool dobre, const QString &co) {
        if (!dobre)
            selhani(co);
    };
    const QList<Porovnani> porovnani = {
            {QStringLiteral("stavy"),
             [&] {
                 stavy.SQL_Refresh(-1);
                 over(stavy.model()->rowCount() == 5,
                      QStringLiteral("balances: %1 rows").arg(stavy.model()->rowCount()));
             },
             [&] {
                 over(holyPrikaz(c, holeStavy) == 5, QStringLiteral("bare balances"));
             }},
            {QStringLiteral("vyvoj"),
             [&] {
                 vyvoj.SQL_Refresh(-1);
                 over(vyvoj.model()->rowCount() == 13 && vyvoj.cht1->serie()->count() == 13,
                      QStringLiteral("development: %1 rows").arg(vyvoj.model()->rowCount()));
             },
             [&] {
                 over(holyPrikaz(c, holyVyvoj) == 13, QStringLiteral("bare development"));
             }},
            {QStringLiteral("sumarizace"),
             [&] {
                 sumarizace.SQL_Refresh(-1);
                 over(sumarizace.model()->rowCount() > 10
                              && sumarizace.cht1->serie()->count() == sumarizace.model()->rowCount(),
                      QStringLiteral("summary: %1 rows").arg(sumarizace.model()->rowCount()));
             },
             [&] {
                 over(holyPrikaz(c, holaSumarizace) > 10, QStringLiteral("bare summary"));
             }},
    };

    const auto poBehu = [] {
        QApplication::processEvents();
    };
    QStringList pomery;
    QStringList pameti;
    for (const Porovnani &p : porovnani) {
        // Warm both sides first: the engine's page cache and the driver's first use. The
        // window's first refresh also tells the memory it adds.
        const SpickaPameti spicka;
        zmer(1, poBehu, p.okno);
        pameti << QStringLiteral("peak_mb %1 %2").arg(p.nazev).arg(qRound(spicka.pridanoMb()));
        zmer(1, poBehu, p.holy);
        const QList<VysledekMereni> v = zmerStridave(pocetBehu, {{poBehu, p.okno}, {poBehu, p.holy}});
        vytiskni(QStringLiteral("%1 window (SQL_Refresh to grid and chart): %2").arg(p.nazev, v.at(0).popis()));
        vytiskni(QStringLiteral("%1 bare statement read to the end:        %2").arg(p.nazev, v.at(1).popis()));
        pomery << QStringLiteral("ratio %1 %2").arg(p.nazev).arg(medianPomeru(v.at(0), v.at(1)), 0, 'f', 2);
    }
    {
        const Porovnani &stavyOkno = porovnani.at(0);
        const auto holy = [&] {
            over(holyPrikaz(c, holySoucetStavu) > 0, QStringLiteral("bare one-pass sums"));
        };
        const auto puvodni = [&] {
            over(holyPrikaz(c, stavyPoBlocich) == 5, QStringLiteral("three-block balances"));
        };
        zmer(1, poBehu, holy);
        zmer(1, poBehu, puvodni);
        const QList<VysledekMereni> v
                = zmerStridave(pocetBehu, {{poBehu, stavyOkno.okno}, {poBehu, holy}, {poBehu, puvodni}});
        vytiskni(QStringLiteral("stavy window:                           %1").arg(v.at(0).popis()));
        vytiskni(QStringLiteral("stavy limit, bare one-pass sums:        %1").arg(v.at(1).popis()));
        vytiskni(QStringLiteral("stavy former three-block statement:     %1").arg(v.at(2).popis()));
        pomery << QStringLiteral("ratio stavy-limit %1").arg(medianPomeru(v.at(0), v.at(1)), 0, 'f', 2);
    }
    vytiskni(QStringLiteral("peak_mb %1").arg(qRound(spickaProcesuMb())));
    for (const QString &p : pameti)
        vytiskni(p);
    vytiskni(QStringLiteral("goal: each ratio <= 1.20, stavy-limit <= 1.30, each window adds <= 77 MB"));
    for (const QString &r : pomery)
        vytiskni(r);
    return 0;
}
