#include "payments/PlatbyDotaz.h"

#include "data/Query.h"

namespace PlatbyDotaz {

namespace {

struct SouctovyBlok
{
    int pozice;
    char smer;
    const char *popisek; // the label line
    const char *nazev; // the label itself
    bool planovane;
    bool rozdilZeSum; // amounts due minus paid amounts instead of the sum of rozdil
};

// Row 4 shows the sum of rozdil like rows 1 to 3, which select the same kind of payments:
// the difference of the two sums would always be empty there, as these payments have no amount due.
const SouctovyBlok souctoveBloky[] = {
        {1, 'V',
         "null as nucet, 'Neplanované výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Neplanované výdaje", false, false},
        {2, 'O',
         "null as nucet, 'Neplanované převody výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as "
         "smer",
         "Neplanované převody výdaje", false, false},
        {3, 'P',
         "null as nucet, 'Neplanované příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Neplanované příjmy", false, false},
        {4, 'N',
         "null as nucet, 'Neplanované převody příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as "
         "smer",
         "Neplanované převody příjmy", false, false},
        {5, 'V', "null as nucet, 'Plánované výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Plánované výdaje", true, true},
        {6, 'O',
         "null as nucet, 'Plánované převody výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Plánované převody výdaje", true, true},
        {7, 'P', "null as nucet, 'Plánované příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Plánované příjmy", true, false},
        {8, 'N',
         "null as nucet, 'Plánované převody příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         "Plánované převody příjmy", true, false},
};

// The filter's period on one date column, under the given parameter names.
void obdobi(Query &q, const FiltrPlateb &filtr, const char *sloupec, const QString &od, const QString &do_)
{
    q.add(QStringLiteral("AND %1 >= :%2").arg(QLatin1String(sloupec), od));
    q.setParam(od, filtr.datumOd);
    q.add(QStringLiteral("AND %1 <= :%2").arg(QLatin1String(sloupec), do_));
    q.setParam(do_, filtr.datumDo);
}

// The paid payments by their day of payment; the planned total rows use the same parameters
// on the due day.
void obdobiUhrady(Query &q, const FiltrPlateb &filtr, const char *sloupec = "datum_uhrazeni")
{
    obdobi(q, filtr, sloupec, QStringLiteral("PDatumUhradyOd"), QStringLiteral("PDatumUhradyDo"));
}

// The unpaid payment rows by their due day.
void obdobiSplatnosti(Query &q, const FiltrPlateb &filtr)
{
    obdobi(q, filtr, "datum_splatnosti", QStringLiteral("PDatumsplatnostiOd"), QStringLiteral("PDatumsplatnostiDo"));
}

void souctovyBlok(Query &q, const SouctovyBlok &b, const FiltrPlateb &filtr)
{
    const QString rozdil = b.rozdilZeSum ? QStringLiteral("SUM(castka_k_uhrade) - SUM(uhrazeno) as rozdil")
                                         : QStringLiteral("SUM(rozdil) as rozdil");
    q.add(QStringLiteral("SELECT %1 as pozice, -1 as id_platba, null as poznamka, null as datum_vystaveni,  null as "
                         "datum_splatnosti, null as datum_uhrazeni, SUM(castka_k_uhrade) as castka_k_uhrade, "
                         "SUM(uhrazeno) as uhrazeno, %2, ")
                  .arg(b.pozice)
                  .arg(rozdil));
    q.add(QString::fromUtf8(b.popisek));
    q.add(QStringLiteral("FROM ucet U, kategorie K, platba P"));
    q.add(QStringLiteral("WHERE P.id_ucet = U.id_ucet"));
    q.add(QStringLiteral("AND P.id_kategorie = K.id_kategorie"));
    q.add(QStringLiteral("AND K.smer = '%1' ").arg(QLatin1Char(b.smer)));
    if (!b.planovane) {
        q.add(QStringLiteral("AND P.datum_uhrazeni IS NOT NULL"));
        q.add(QStringLiteral("AND P.castka_k_uhrade IS NULL"));
        obdobiUhrady(q, filtr);
    } else {
        q.add(QStringLiteral("AND P.castka_k_uhrade IS NOT NULL"));
        obdobiUhrady(q, filtr, "datum_splatnosti");
    }
    PridejPodminky(q, filtr);
}

void zacatekBlokuPlateb(Query &q, const QString &datumRazeni)
{
    q.add(QStringLiteral("SELECT 20 as pozice, P.id_platba, P.poznamka, P.datum_vystaveni, P.datum_splatnosti, "
                         "P.datum_uhrazeni, castka_k_uhrade, uhrazeno, rozdil, "));
    q.add(QStringLiteral(
                  "U.nazev as nucet, K.nazev as nkategorie, F.nazev as nfirma, %1 as datum_razeni, K.smer as smer")
                  .arg(datumRazeni));
    q.add(QStringLiteral("FROM ucet U, kategorie K, platba P"));
    q.add(QStringLiteral("LEFT JOIN firma F ON P.id_firma = F.id_firma"));
    q.add(QStringLiteral("WHERE P.id_ucet = U.id_ucet"));
    q.add(QStringLiteral("AND P.id_kategorie = K.id_kategorie"));
}

} // namespace

void SestavSQL(Query &q, const FiltrPlateb &filtr)
{
    q.close();
    q.clearText();
    q.clearParams();
    bool prvni = true;
    for (const SouctovyBlok &b : souctoveBloky) {
        if (!prvni)
            q.add(QStringLiteral("UNION ALL"));
        prvni = false;
        souctovyBlok(q, b, filtr);
    }
    if (!filtr.jenNeuhrazene) {
        q.add(QStringLiteral("UNION ALL"));
        zacatekBlokuPlateb(q, QStringLiteral("P.datum_uhrazeni"));
        q.add(QStringLiteral("AND P.datum_uhrazeni IS NOT NULL"));
        obdobiUhrady(q, filtr);
        PridejPodminky(q, filtr);
    }
    q.add(QStringLiteral("UNION ALL"));
    zacatekBlokuPlateb(q, QStringLiteral("P.datum_splatnosti"));
    q.add(QStringLiteral("AND P.datum_uhrazeni IS NULL"));
    obdobiSplatnosti(q, filtr);
    PridejPodminky(q, filtr);
    PridejRazeni(q);
}

void PridejPodminky(Query &q, const FiltrPlateb &filtr)
{
    if (filtr.ucet > 0) {
        q.add(QStringLiteral("AND P.id_ucet = :PUcet"));
        q.setParam(QStringLiteral("PUcet"), filtr.ucet);
    }
    if (filtr.kategorie > 0) {
        q.add(QStringLiteral("AND P.id_kategorie = :PKategorie"));
        q.setParam(QStringLiteral("PKategorie"), filtr.kategorie);
    }
    if (filtr.uhrazenoOd && *filtr.uhrazenoOd > 0) {
        q.add(QStringLiteral("AND uhrazeno >= :PUhrazenoOd"));
        q.setParam(QStringLiteral("PUhrazenoOd"), *filtr.uhrazenoOd);
    }
    if (filtr.uhrazenoDo && *filtr.uhrazenoDo > 0) {
        q.add(QStringLiteral("AND uhrazeno <= :PUhrazenoDo"));
        q.setParam(QStringLiteral("PUhrazenoDo"), *filtr.uhrazenoDo);
    }
    if (!filtr.poznamka.isEmpty()) {
        q.add(QStringLiteral("AND P.poznamka like :PPoznamka"));
        q.setParam(QStringLiteral("PPoznamka"), QStringLiteral("%") + filtr.poznamka + QStringLiteral("%"));
    }
    if (filtr.firma > 0) {
        q.add(QStringLiteral("AND P.id_firma = :PFirma"));
        q.setParam(QStringLiteral("PFirma"), filtr.firma);
    }
}

void PridejRazeni(Query &q)
{
    q.add(QStringLiteral("ORDER BY 1, 13 DESC, 10"));
}

namespace {

void zacni(Query &q)
{
    q.close();
    q.clearText();
    q.clearParams();
}

// The sums of one kind of total rows per category and account, and how many payments they
// hold: the categories' directions and the accounts are joined in memory, so that the engine
// reads each payment once and joins nothing.
void soucetSkupin(Query &q, bool planovane, const FiltrPlateb &filtr)
{
    q.add(QStringLiteral("SELECT %1 as planovane, P.id_kategorie, P.id_ucet, SUM(P.castka_k_uhrade) as "
                         "castka_k_uhrade, SUM(P.uhrazeno) as uhrazeno, SUM(P.rozdil) as rozdil, COUNT(*) as pocet")
                  .arg(planovane ? 1 : 0));
    q.add(QStringLiteral("FROM platba P"));
    if (!planovane) {
        q.add(QStringLiteral("WHERE P.datum_uhrazeni IS NOT NULL"));
        q.add(QStringLiteral("AND P.castka_k_uhrade IS NULL"));
        obdobiUhrady(q, filtr);
    } else {
        q.add(QStringLiteral("WHERE P.castka_k_uhrade IS NOT NULL"));
        obdobiUhrady(q, filtr, "datum_splatnosti");
    }
    PridejPodminky(q, filtr);
    q.add(QStringLiteral("GROUP BY P.id_kategorie, P.id_ucet"));
}

// A payment block with the account's key besides. The payments come first in the joins, so
// that the engine walks the payments in the index's order and looks the names up on the way
// (with the tables listed the other way round it would sort the whole block first).
void zacatekCteniPlateb(Query &q)
{
    q.add(QStringLiteral("SELECT 20 as pozice, P.id_platba, P.poznamka, P.datum_vystaveni, P.datum_splatnosti, "
                         "P.datum_uhrazeni, castka_k_uhrade, uhrazeno, rozdil, "));
    q.add(QStringLiteral("U.nazev as nucet, K.nazev as nkategorie, F.nazev as nfirma, K.smer as smer, P.id_ucet"));
    q.add(QStringLiteral("FROM platba P JOIN ucet U ON P.id_ucet = U.id_ucet"));
    q.add(QStringLiteral("JOIN kategorie K ON P.id_kategorie = K.id_kategorie"));
    q.add(QStringLiteral("LEFT JOIN firma F ON P.id_firma = F.id_firma"));
}

} // namespace

void SestavSoucty(Query &q, const FiltrPlateb &filtr)
{
    zacni(q);
    soucetSkupin(q, false, filtr);
    q.add(QStringLiteral("UNION ALL"));
    soucetSkupin(q, true, filtr);
}

void SestavUhrazene(Query &q, const FiltrPlateb &filtr, bool seradit)
{
    zacni(q);
    zacatekCteniPlateb(q);
    q.add(QStringLiteral("WHERE P.datum_uhrazeni IS NOT NULL"));
    obdobiUhrady(q, filtr);
    PridejPodminky(q, filtr);
    // "+ 0" keeps the engine off the index: it sorts the few rows the filter leaves instead of
    // walking every payment of the period to find them.
    q.add(seradit ? QStringLiteral("ORDER BY P.datum_uhrazeni + 0 DESC")
                  : QStringLiteral("ORDER BY P.datum_uhrazeni DESC"));
}

void SestavNeuhrazene(Query &q, const FiltrPlateb &filtr, bool seradit)
{
    zacni(q);
    zacatekCteniPlateb(q);
    q.add(QStringLiteral("WHERE P.datum_uhrazeni IS NULL"));
    obdobiSplatnosti(q, filtr);
    PridejPodminky(q, filtr);
    // The date of payment is NULL in every row: ordering by it first lets the engine walk the
    // index over both dates from the newest due date of the unpaid payments down.
    q.add(seradit ? QStringLiteral("ORDER BY P.datum_splatnosti + 0 DESC")
                  : QStringLiteral("ORDER BY P.datum_uhrazeni DESC, P.datum_splatnosti DESC"));
}

void SestavPoradiUctu(Query &q)
{
    zacni(q);
    q.add(QStringLiteral("SELECT id_ucet, DENSE_RANK() OVER (ORDER BY nazev) as poradi FROM ucet"));
}

void SestavSmeryKategorii(Query &q)
{
    zacni(q);
    q.add(QStringLiteral("SELECT id_kategorie, smer FROM kategorie"));
}

QString PopisekSouctu(int pozice)
{
    return QString::fromUtf8(souctoveBloky[pozice - 1].nazev);
}

char SmerSouctu(int pozice)
{
    return souctoveBloky[pozice - 1].smer;
}

bool RozdilZeSum(int pozice)
{
    return souctoveBloky[pozice - 1].rozdilZeSum;
}

} // namespace PlatbyDotaz
