// One book on a private Firebird server under load: 8 connections each save payments through
// the payment dialog's rules and write path (with its token), 2 more read the payments overview
// and the balances meanwhile. Rounds alternate with bare single-row inserts, each committed,
// under the same load. Prints saves per second, the 95th percentile of one save, conflicts
// retried, and checks that every payment is stored exactly once.
// Last line: "ratio p95 X.XX" (a save's p95 / a bare insert's p95, median of the rounds' ratios).
// Usage: bench_server [saves per writer, default 2000]
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/ZatezServeru.h"
#include "tests/common/TestServer.h"

#include <QApplication>

namespace {

constexpr int pocetKol = 4;

QString ms(double hodnota)
{
    return QString::number(hodnota, 'f', 2) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);
    const int ulozeni = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    if (ulozeni < pocetKol)
        selhani(QStringLiteral("At least %1 saves per writer.").arg(pocetKol));

    TestServer server;
    if (!server.bezi())
        selhani(QStringLiteral("No private Firebird server: ") + server.why());
    NastaveniZateze n;
    n.umisteni = server.novaKniha();
    n.heslo = QLatin1String(TestServer::Heslo);

    // Warm-up: connections, statements and pages, on both sides.
    n.ulozeniNaPisare = 20;
    n.znacka = QStringLiteral("zahrati");
    spustZatez(n);
    n.holeVlozeni = true;
    spustZatez(n);

    SpickaPameti pamet;
    n.ulozeniNaPisare = ulozeni / pocetKol;
    VysledekZateze program;
    QList<double> msHole;
    QList<double> pomery;
    for (int kolo = 0; kolo < pocetKol; ++kolo) {
        // Sides in turn, the order changing every round.
        VysledekZateze vysledek[2];
        for (int strana : kolo % 2 == 0 ? QList<int>{0, 1} : QList<int>{1, 0}) {
            n.holeVlozeni = strana == 1;
            // A mark of its own per round, so that the final count tells a doubled payment from
            // the same writer's payment of another round.
            n.znacka = (strana == 0 ? QStringLiteral("dialog-%1") : QStringLiteral("hole-%1")).arg(kolo);
            vysledek[strana] = spustZatez(n);
        }
        pomery.append(percentil(vysledek[0].msUlozeni, 95) / percentil(vysledek[1].msUlozeni, 95));
        vytiskni(QStringLiteral("round %1: save p95 %2, bare insert p95 %3, %4 saves/s, %5 reads")
                         .arg(kolo + 1)
                         .arg(ms(percentil(vysledek[0].msUlozeni, 95)), ms(percentil(vysledek[1].msUlozeni, 95)))
                         .arg(vysledek[0].msUlozeni.size() / vysledek[0].sekund, 0, 'f', 0)
                         .arg(vysledek[0].cteni));
        program.msUlozeni += vysledek[0].msUlozeni;
        program.konfliktu += vysledek[0].konfliktu;
        program.nejistych += vysledek[0].nejistych;
        program.cteni += vysledek[0].cteni;
        program.sekund += vysledek[0].sekund;
        program.chyby += vysledek[0].chyby + vysledek[1].chyby;
        msHole += vysledek[1].msUlozeni;
    }

    n.znacka = QStringLiteral("dialog");
    const KontrolaZateze k = zkontrolujZatez(n);
    const qlonglong cekano = qlonglong(n.pisaru) * n.ulozeniNaPisare * pocetKol;
    vytiskni(QStringLiteral("bench_server: %1 writers x %2 saves through the payment dialog's write path, %3 "
                            "readers of the overview and the balances; %4 rounds alternating with bare inserts")
                     .arg(n.pisaru)
                     .arg(n.ulozeniNaPisare * pocetKol)
                     .arg(n.ctenaru)
                     .arg(pocetKol));
    vytiskni(QStringLiteral("saves/s %1; save p50 %2, p95 %3; bare insert p95 %4")
                     .arg(program.msUlozeni.size() / program.sekund, 0, 'f', 0)
                     .arg(ms(percentil(program.msUlozeni, 50)), ms(percentil(program.msUlozeni, 95)),
                          ms(percentil(msHole, 95))));
    vytiskni(QStringLiteral("conflicts retried %1, unanswered commits looked up %2, reads %3, failures %4")
                     .arg(program.konfliktu)
                     .arg(program.nejistych)
                     .arg(program.cteni)
                     .arg(program.chyby.size()));
    vytiskni(QStringLiteral("stored %1 of %2, distinct %3, stored twice %4; peak memory added %5 MB (process %6 MB)")
                     .arg(k.radku)
                     .arg(cekano)
                     .arg(k.ruznych)
                     .arg(k.zdvojenych)
                     .arg(pamet.pridanoMb(), 0, 'f', 1)
                     .arg(spickaProcesuMb(), 0, 'f', 1));
    if (k.radku != cekano || k.ruznych != cekano || k.zdvojenych != 0)
        selhani(QStringLiteral("Payments lost or doubled; first failure: ") + program.chyby.value(0));
    std::sort(pomery.begin(), pomery.end());
    const double median = pomery.size() % 2 ? pomery.at(pomery.size() / 2)
                                            : (pomery.at(pomery.size() / 2 - 1) + pomery.at(pomery.size() / 2)) / 2;
    vytiskni(QStringLiteral("ratio p95 %1").arg(median, 0, 'f', 2));
    return 0;
}
