/*
 * Offers the family's open planned payments for settling a movement by hand. NeuhrazenePlatby
 * reads the payments of all accounts in one query, ProPohyb narrows that list in memory to one
 * movement's direction, and NavrhVolby turns the chosen payment into a proposal through
 * NavrhUhrady. Amounts become whole hellers as the rows are read, so the later steps need no
 * database.
 */
#include "statements/PlatbyKUhrade.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Formatovani.h"
#include "data/Query.h"

namespace Vypisy {

namespace {

qint64 halere(const QVariant &v)
{
    return v.isNull() ? 0 : naHalere(v.toDouble());
}

// Keeps the last digit while dropping zeros, then treats a lone zero as no symbol: "0001234" gives
// "1234", "000" gives an empty text.
QString vsBezNul(const QString &vs)
{
    QString v = vs.trimmed();
    while (v.size() > 1 && v.startsWith(QLatin1Char('0')))
        v.remove(0, 1);
    return v == QLatin1String("0") ? QString() : v;
}

} // namespace

QList<PlatbaKUhrade> NeuhrazenePlatby(Databaze &databaze)
{
    Query &q = databaze.QPom1;
    QList<PlatbaKUhrade> platby;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        // A payment stays listed while it is settled only in part: 1000 due with 400 paid is read
        // and has 600 left. The company and the symbols are LEFT JOINed so that a payment without
        // them is not lost.
        q.add(QStringLiteral("SELECT p.id_platba, p.id_kategorie, p.id_firma, p.poznamka, p.datum_splatnosti, "
                             "p.castka_k_uhrade, p.uhrazeno, k.smer, s.vs, p.id_ucet, u.nazev, k.nazev, f.nazev FROM "
                             "platba p JOIN kategorie k ON k.id_kategorie = p.id_kategorie JOIN ucet u ON u.id_ucet = "
                             "p.id_ucet LEFT JOIN firma f ON f.id_firma = p.id_firma LEFT JOIN platba_symboly s ON "
                             "s.id_platba = p.id_platba WHERE p.castka_k_uhrade > 0 AND (p.datum_uhrazeni IS NULL OR "
                             "(p.uhrazeno > 0 AND p.uhrazeno < p.castka_k_uhrade)) ORDER BY p.datum_splatnosti, "
                             "p.id_platba"));
        q.open();
        platby.reserve(q.rowCount());
        for (const QVariantList &row : q.result().rows) {
            PlatbaKUhrade k;
            PlanovanaPlatba &p = k.platba;
            p.id_platba = row.at(0).toInt();
            p.id_kategorie = row.at(1).toInt();
            if (!row.at(2).isNull())
                p.id_firma = row.at(2).toInt();
            p.poznamka = row.at(3).toString();
            p.datum_splatnosti = row.at(4).toDate();
            p.castkaHalere = halere(row.at(5));
            p.uhrazenoHalere = halere(row.at(6));
            const QString smer = row.at(7).toString().trimmed();
            // Both codes take money out; any other value, a blank one included, counts as money
            // in.
            p.vydaj = smer == QLatin1String("V") || smer == QLatin1String("O");
            p.vs = vsBezNul(row.at(8).toString());
            p.id_ucet = row.at(9).toInt();
            k.ucet = row.at(10).toString();
            k.kategorie = row.at(11).toString();
            k.firma = row.at(12).toString();
            platby.append(k);
        }
        q.close();
        databaze.DBConnection.commit();
    } catch (...) {
        // QPom1 is shared, so it is closed on failure too before the error goes on.
        q.close();
        throw;
    }
    return platby;
}

QList<PlatbaKUhrade> ProPohyb(const QList<PlatbaKUhrade> &platby, const Pohyb &pohyb)
{
    QList<PlatbaKUhrade> vysledek;
    const bool vydaj = pohyb.castkaHalere < 0;
    for (const PlatbaKUhrade &p : platby) {
        if (p.platba.vydaj == vydaj)
            vysledek.append(p);
    }
    return vysledek;
}

Navrh NavrhVolby(const Pohyb &pohyb, const PlatbaKUhrade &p, const KnihaUctu &kniha)
{
    Navrh n = NavrhUhrady(pohyb, p.platba, kniha);
    // An id_ucet of -1 stands for the statement's own account, so nothing is added for it.
    if (p.platba.id_ucet >= 0 && p.platba.id_ucet != kniha.id_ucet)
        n.text += QStringLiteral(", přesune se z účtu %1").arg(p.ucet);
    return n;
}

} // namespace Vypisy
