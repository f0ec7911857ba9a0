// The repetition plan: VytvorOpakovani for 120 monthly occurrences (each committed on its own),
// beside the same 120 INSERTs each committed through a bare QSqlQuery.
// Last line: "ratio X.XX" (repetition plan / bare inserts).
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "payments/UPlatbaOpakovat.h"

#include <QApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int pocetVyskytu = 120;
constexpr int pocetBehu = 7;

// Counts the whole table, the source payment included. An aggregate without GROUP BY returns
// exactly one row even on an empty table, so taking the first cell needs no check for an empty
// result.
int pocetRadku(Databaze &db)
{
    Query q(db.DBConnection);
    q.setText(QStringLiteral("SELECT count(*) FROM platba"));
    q.open();
    return q.result().rows.first().first().toInt();
}

// The baseline: the rows the plan writes, one prepared INSERT and one commit each.
void holeVlozeni(Connection &c, int zdroj)
{
    // Both dates are those of the source payment that main inserts. Each occurrence is counted
    // from them and not from the one before: addMonths cuts 31 January to 29 February 2024 for i =
    // 1, yet i = 2 gives 31 March again. Stepping from the previous date would stay on the 29th.
    const QDate vystaveni(2024, 1, 31);
    const QDate splatnost(2024, 2, 10);
    for (int i = 1; i <= pocetVyskytu; ++i) {
        // Begun anew in each pass because the commit below ends the transaction; moving either out
        // of the loop would turn 120 commits into one and make the baseline too cheap. The
        // statement is likewise prepared again for each row.
        c.ensureTransaction();
        QSqlQuery q(c.handle());
        q.prepare(
                QStringLiteral("INSERT INTO platba (vyslo_z_platby, id_kategorie, id_ucet, poznamka, id_firma, "
                               "datum_vystaveni, datum_splatnosti, castka_k_uhrade) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(zdroj);
        q.addBindValue(1);
        q.addBindValue(1);
        q.addBindValue(QStringLiteral("Nájem"));
        q.addBindValue(0);
        q.addBindValue(vystaveni.addMonths(i));
        q.addBindValue(splatnost.addMonths(i));
        q.addBindValue(9000.0);
        if (!q.exec())
            selhani(q.lastError().text());
        c.commit();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);

    Databaze databaze;
    // Filled inside the callback below and captured by reference in the later lambdas, so they
    // must run only after the database has been made.
    int zdroj = 0;
    vytvorDatabazi(databaze, souborDatabaze(prostredi), [&] {
        provedAPotvrd(databaze,
                      QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                                     "datum_splatnosti, castka_k_uhrade) VALUES (1, 1, 'Nájem', '2024-01-31', "
                                     "'2024-02-10', 9000)"));
        zdroj = databaze.LastID(QStringLiteral("platba"));
    });

    // Each run starts from the source payment alone.
    const auto uklid = [&] {
        // Relies on the rows added by a run getting higher ids than the source payment.
        provedAPotvrd(databaze, QStringLiteral("DELETE FROM platba WHERE id_platba > %1").arg(zdroj));
    };
    const auto plan = [&] {
        if (UPlatbaOpakovat::VytvorOpakovani(databaze, zdroj, 1, pocetVyskytu, 1) != pocetVyskytu)
            selhani(QStringLiteral("The plan failed: %1").arg(prostredi.zpravy().join(QStringLiteral(" / "))));
    };
    const auto hole = [&] {
        try {
            holeVlozeni(databaze.DBConnection, zdroj);
        } catch (const DbError &e) {
            selhani(e.message());
        }
    };
    const auto kontrola = [&](const char *strana) {
        // The source payment plus 120 occurrences makes 121 rows.
        if (pocetRadku(databaze) != pocetVyskytu + 1)
            selhani(QStringLiteral("%1 left %2 rows").arg(QString::fromLatin1(strana)).arg(pocetRadku(databaze)));
    };

    // An unreported warm-up of each side. Each check has to come before the next cleanup, which
    // deletes the rows it counts.
    zmer(1, uklid, plan);
    kontrola("the plan");
    zmer(1, uklid, hole);
    kontrola("the bare inserts");
    // The order fixes the indexes used below: 0 is the plan, 1 the bare inserts, so the ratio is
    // plan over bare.
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {{uklid, plan}, {uklid, hole}});

    vytiskni(QStringLiteral("bench_repeat: %1 monthly occurrences, each committed; %2 warm runs each")
                     .arg(pocetVyskytu)
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("VytvorOpakovani:           %1").arg(vysledky.at(0).popis()));
    vytiskni(QStringLiteral("bare QSqlQuery + commit:   %1").arg(vysledky.at(1).popis()));
    vytiskni(QStringLiteral("peak memory: %1 MB").arg(spickaProcesuMb(), 0, 'f', 1));
    vytiskni(QStringLiteral("goal: ratio <= 1.30"));
    vytiskni(QStringLiteral("ratio %1").arg(medianPomeru(vysledky.at(0), vysledky.at(1)), 0, 'f', 2));
    return 0;
}
