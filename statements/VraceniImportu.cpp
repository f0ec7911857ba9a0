/*
 * Lists the statement imports of an account with their movements counted by kind, and takes a
 * single import back. The way back first runs four queries, each looking for a payment that
 * something later has touched, and the first hit throws Zavislost before anything is written. Only
 * then are the payments, the learned bank numbers and the import's own rows undone, in an order
 * where each step still finds the rows it reads. Both functions work on the shared DBConnection
 * and commit on it.
 */
#include "statements/VraceniImportu.h"

#include "data/ChybaDatabaze.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/PripravenyPrikaz.h"
#include "data/Query.h"
#include "payments/ZapisPlatby.h"

namespace Vypisy {

namespace {

// Something made after the import stands on it: told in Czech, nothing is taken back.
class Zavislost : public DbError
{
public:
    using DbError::DbError;
};

// Expects the note in column 0 and the payment's id in column 1, so every query given to kontrola
// selects them in that order. A note "Voda" gives „Voda“; a blank one with id 12 gives "č. 12".
QString popisPlatby(const QVariantList &radek)
{
    const QString poznamka = radek.value(0).toString().trimmed();
    return poznamka.isEmpty() ? QStringLiteral("č. %1").arg(radek.value(1).toInt())
                              : QStringLiteral("„%1“").arg(poznamka);
}

// The query must return a row only when something blocks the return; no row lets it go on. The
// message needs a %1 for the payment.
void kontrola(Connection &c, int id, const QString &sql, const QString &zprava)
{
    PripravenyPrikaz q(c, sql);
    q.setParam(QStringLiteral("PImport"), id);
    const QVariantList radek = q.execRadek();
    if (!radek.isEmpty())
        throw Zavislost(zprava.arg(popisPlatby(radek)));
}

// The number of rows touched is not looked at: an import that learned no bank number passes
// through the same statements.
void proved(Connection &c, int id, const QString &sql)
{
    PripravenyPrikaz q(c, sql);
    q.setParam(QStringLiteral("PImport"), id);
    q.exec();
}

} // namespace

QList<ImportVHistorii> HistorieImportu(Databaze &databaze, int id_ucet)
{
    Connection &c = databaze.DBConnection;
    QList<ImportVHistorii> historie;
    c.ensureTransaction();
    Query cteni(c);
    // The LEFT JOIN keeps an import without movements: count() skips its NULL id and each iif
    // gives 0, so its numbers are zeros, not NULL. Movements U, U, N, P, D, K give 6 in all: 2, 1,
    // 2 and 1.
    cteni.add(QStringLiteral("SELECT i.id_vypis_import, i.datum_importu, i.nazev_souboru, count(v.id_vypis_pohyb) "
                             "AS pohybu, sum(iif(v.druh = 'U', 1, 0)) AS uhrad, sum(iif(v.druh = 'N', 1, 0)) AS "
                             "novych, sum(iif(v.druh IN ('P', 'D'), 1, 0)) AS prevodu, sum(iif(v.druh = 'K', 1, 0)) "
                             "AS propojenych FROM vypis_import i LEFT JOIN vypis_pohyb v ON v.id_vypis_import = "
                             "i.id_vypis_import WHERE i.id_ucet = :PUcet GROUP BY i.id_vypis_import, "
                             "i.datum_importu, i.nazev_souboru ORDER BY i.id_vypis_import DESC"));
    cteni.setParam(QStringLiteral("PUcet"), id_ucet);
    cteni.open();
    // Columns are taken by position and fill ImportVHistorii in the order of its members, so the
    // select list and the struct must change together.
    for (const QVariantList &r : cteni.result().rows)
        historie.append({r.at(0).toInt(), r.at(1).toDateTime(), r.at(2).toString(), r.at(3).toInt(), r.at(4).toInt(),
                         r.at(5).toInt(), r.at(6).toInt(), r.at(7).toInt()});
    cteni.close();
    c.commit();
    return historie;
}

// Failures of the database come back in the result, not as a DbError. The checks compare with IS
// DISTINCT FROM because <> against a NULL is never true: a settlement of 500 cleared to NULL since
// would slip through. For a payment the import made, a movement of -800 is expected as 800 paid.
VysledekVraceni VratImport(Databaze &databaze, int id)
{
    VysledekVraceni v;
    Connection &c = databaze.DBConnection;
    try {
        // Work already open on the connection is committed first, so the rollback below can undo
        // only this return.
        if (c.inTransaction())
            c.commit();
        // A settlement changed since (settled again by hand, or by a later import).
        kontrola(c, id,
                 QStringLiteral("SELECT FIRST 1 p.poznamka, p.id_platba FROM vypis_uhrada u JOIN platba p ON "
                                "p.id_platba = u.id_platba WHERE u.id_vypis_import = :PImport AND (p.uhrazeno IS "
                                "DISTINCT FROM u.uhrazeno OR p.rozdil IS DISTINCT FROM u.rozdil OR p.datum_uhrazeni "
                                "IS DISTINCT FROM u.datum_uhrazeni)"),
                 QStringLiteral("Platba %1 byla po importu změněna (například znovu uhrazena ručně). Import nelze "
                                "vrátit; vraťte nejdříve tuto změnu."));
        // A payment the import made, changed by hand since.
        kontrola(c, id,
                 QStringLiteral("SELECT FIRST 1 p.poznamka, p.id_platba FROM vypis_pohyb v JOIN platba p ON "
                                "p.id_platba = v.id_platba WHERE v.id_vypis_import = :PImport AND v.druh IN ('N', "
                                "'P') AND (p.uhrazeno IS DISTINCT FROM abs(v.castka) OR p.datum_uhrazeni IS DISTINCT "
                                "FROM v.datum)"),
                 QStringLiteral("Platba %1, kterou import vytvořil, byla potom změněna. Import nelze vrátit; vraťte "
                                "nejdříve tuto změnu."));
        // A later import links a payment this one made or settled.
        kontrola(c, id,
                 QStringLiteral("SELECT FIRST 1 p.poznamka, p.id_platba FROM vypis_pohyb v JOIN platba p ON "
                                "p.id_platba = v.id_platba WHERE v.id_vypis_import <> :PImport AND (EXISTS (SELECT 1 "
                                "FROM vypis_platba x WHERE x.id_vypis_import = :PImport AND x.id_platba = "
                                "v.id_platba) OR EXISTS (SELECT 1 FROM vypis_uhrada x WHERE x.id_vypis_import = "
                                ":PImport AND x.id_platba = v.id_platba))"),
                 QStringLiteral("Na platbu %1 z tohoto importu navazuje pozdější import. Vraťte nejdříve ten."));
        // A payment the import moved from another account, moved again by hand since.
        kontrola(c, id,
                 QStringLiteral("SELECT FIRST 1 p.poznamka, p.id_platba FROM vypis_presun x JOIN vypis_import i ON "
                                "i.id_vypis_import = x.id_vypis_import JOIN platba p ON p.id_platba = x.id_platba "
                                "WHERE x.id_vypis_import = :PImport AND p.id_ucet <> i.id_ucet"),
                 QStringLiteral("Platba %1 byla po importu přesunuta na jiný účet. Import nelze vrátit; vraťte "
                                "nejdříve tuto změnu."));

        // The payments go back while the rows recording what the import made, settled and moved
        // still exist; the loop below deletes them.
        Platby::DavkaPlateb(c).vratImport(id);
        // Only numbers the import itself added are in vypis_cislo, so one the company had before
        // stays.
        proved(c, id,
               QStringLiteral("DELETE FROM firma_banka b WHERE EXISTS (SELECT 1 FROM vypis_cislo x WHERE "
                              "x.id_vypis_import = :PImport AND x.id_firma = b.id_firma AND x.cislo = b.cislo)"));
        // The whole row goes only if the import inserted it (vlozen 'A') and no CSV mapping has
        // been stored in it since.
        proved(c, id,
               QStringLiteral("DELETE FROM ucet_banka b WHERE b.csv_mapovani IS NULL AND EXISTS (SELECT 1 FROM "
                              "vypis_cislo x WHERE x.id_vypis_import = :PImport AND x.vlozen = 'A' AND x.id_ucet = "
                              "b.id_ucet AND x.cislo = b.cislo)"));
        // Rows that survive the delete above lose just the number. Run first, this would empty
        // cislo, the delete would no longer match, and the inserted row would stay behind. A
        // number changed since matches neither statement.
        proved(c, id,
               QStringLiteral("UPDATE ucet_banka b SET cislo = NULL WHERE EXISTS (SELECT 1 FROM vypis_cislo x WHERE "
                              "x.id_vypis_import = :PImport AND x.id_ucet = b.id_ucet AND x.cislo = b.cislo)"));
        // vypis_cislo can go only now, after the three statements that read it; vypis_import comes
        // last, after the rows carrying its id.
        for (const char *tabulka :
             {"vypis_pohyb", "vypis_platba", "vypis_uhrada", "vypis_cislo", "vypis_presun", "vypis_import"})
            proved(c, id,
                   QStringLiteral("DELETE FROM %1 WHERE id_vypis_import = :PImport").arg(QLatin1String(tabulka)));
        // The token refers to the import by table name and id, so it is not covered by the loop.
        proved(c, id,
               QStringLiteral("DELETE FROM zapis_token WHERE tabulka = 'vypis_import' AND id_zaznamu = :PImport"));
        c.commit();
        v.ok = true;
    } catch (const DbError &e) {
        // A failing rollback is swallowed so that the first error is the one reported.
        try {
            c.rollback();
        } catch (const DbError &) { }
        // A dependency already carries its full message for the user, so podrobnosti stays empty.
        if (dynamic_cast<const Zavislost *>(&e)) {
            v.chyba = e.message();
        } else {
            v.chyba = QStringLiteral("Import se nepodařilo vrátit, v knize se nic nezměnilo. ") + popisChyby(e);
            v.podrobnosti = ChybaDatabaze::podrobnosti(e);
        }
    }
    return v;
}

} // namespace Vypisy
