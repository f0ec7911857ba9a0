#include "PlatbyDotaz.h"

#include "Query.h"

namespace PlatbyDotaz {

namespace {

struct SouctovyBlok
{
    int pozice;
    char smer;
    const char *popisek; // the label line
    bool planovane;
    bool rozdilZeSum; // amounts due minus paid amounts instead of the sum of rozdil
};

// Row 4 shows the sum of rozdil like rows 1 to 3, which select the same kind of payments:
// the difference of the two sums would always be empty there, as these payments have no amount due.
const SouctovyBlok souctoveBloky[] = {
        {1, 'V',
         "null as nucet, 'Neplanované výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer", false,
         false},
        {2, 'O',
         "null as nucet, 'Neplanované převody výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as "
         "smer",
         false, false},
        {3, 'P',
         "null as nucet, 'Neplanované příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         false, false},
        {4, 'N',
         "null as nucet, 'Neplanované převody příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as "
         "smer",
         false, false},
        {5, 'V', "null as nucet, 'Plánované výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         true, true},
        {6, 'O',
         "null as nucet, 'Plánované převody výdaje' as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         true, true},
        {7, 'P', "null as nucet, 'Plánované příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         true, false},
        {8, 'N',
         "null as nucet, 'Plánované převody příjmy'  as nkategorie, null as nfirma, null as datum_razeni, null as smer",
         true, false},
};

void obdobiUhrady(Query &q, const FiltrPlateb &filtr)
{
    q.add(QStringLiteral("AND datum_uhrazeni >= :PDatumUhradyOd"));
    q.setParam(QStringLiteral("PDatumUhradyOd"), filtr.datumOd);
    q.add(QStringLiteral("AND datum_uhrazeni <= :PDatumUhradyDo"));
    q.setParam(QStringLiteral("PDatumUhradyDo"), filtr.datumDo);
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
        q.add(QStringLiteral("AND datum_splatnosti >= :PDatumUhradyOd"));
        q.setParam(QStringLiteral("PDatumUhradyOd"), filtr.datumOd);
        q.add(QStringLiteral("AND datum_splatnosti <= :PDatumUhradyDo"));
        q.setParam(QStringLiteral("PDatumUhradyDo"), filtr.datumDo);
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
    q.add(QStringLiteral("AND datum_splatnosti >= :PDatumsplatnostiOd"));
    q.setParam(QStringLiteral("PDatumsplatnostiOd"), filtr.datumOd);
    q.add(QStringLiteral("AND datum_splatnosti <= :PDatumsplatnostiDo"));
    q.setParam(QStringLiteral("PDatumsplatnostiDo"), filtr.datumDo);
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

} // namespace PlatbyDotaz
