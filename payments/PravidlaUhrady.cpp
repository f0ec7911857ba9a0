#include "payments/PravidlaUhrady.h"

#include "data/Formatovani.h"
#include "payments/PravidlaPlatby.h"

namespace Platby {

NavrhUhrady NactiUhradu(const Platba &platba, const QDate &dnes)
{
    NavrhUhrady navrh;
    navrh.datum_uhrazeni = dnes;
    navrh.jiz_zaplaceno = platba.uhrazeno.value_or(0);
    navrh.celkova_castka = platba.castka_k_uhrade.value_or(0);
    navrh.uhrazeno = Rozdil(navrh.celkova_castka, navrh.jiz_zaplaceno);
    navrh.datum_splatnosti = platba.datum_splatnosti;
    return navrh;
}

VysledekUhrady VyhodnotUhradu(double uhrazeno, double jiz_zaplaceno, double celkova_castka)
{
    const qint64 soucet = naHalere(uhrazeno) + naHalere(jiz_zaplaceno);
    const qint64 celkem = naHalere(celkova_castka);
    if (soucet == celkem)
        return VysledekUhrady::PlnaUhrada;
    return soucet < celkem ? VysledekUhrady::CastecnaUhrada : VysledekUhrady::Preplatek;
}

QString TitulekUhrady(VysledekUhrady vysledek)
{
    switch (vysledek) {
    case VysledekUhrady::PlnaUhrada:
        return QStringLiteral("Úhrada platby - plná úhrada");
    case VysledekUhrady::CastecnaUhrada:
        return QStringLiteral("Úhrada platby - částečná úhrada");
    case VysledekUhrady::Preplatek:
        break;
    }
    return QStringLiteral("Úhrada platby - uhrazeno více!!!!");
}

QList<NalezUhrady> KontrolaUhrady(double uhrazeno, double jiz_zaplaceno, double celkova_castka,
                                  const QDate &datum_uhrazeni, const QDate &dnes)
{
    if (!CastkaVRozsahu(uhrazeno) || !CastkaVRozsahu(jiz_zaplaceno + uhrazeno))
        return {NalezUhrady::CastkaChybna};
    QList<NalezUhrady> dotazy;
    if (naHalere(uhrazeno) == 0)
        dotazy.append(NalezUhrady::DotazNulovaCastka);
    if (VyhodnotUhradu(uhrazeno, jiz_zaplaceno, celkova_castka) == VysledekUhrady::Preplatek)
        dotazy.append(NalezUhrady::DotazPreplatek);
    if (DatumUhrazeniDaleko(datum_uhrazeni, dnes))
        dotazy.append(NalezUhrady::DotazDatumDaleko);
    return dotazy;
}

UlozeniUhrady UlozeneHodnoty(double uhrazeno, double jiz_zaplaceno, double celkova_castka)
{
    UlozeniUhrady ulozeni;
    const qint64 celkem = naHalere(jiz_zaplaceno) + naHalere(uhrazeno);
    ulozeni.uhrazeno = zHaleru(celkem);
    if (celkem > 0)
        ulozeni.rozdil = zHaleru(celkem - naHalere(celkova_castka));
    return ulozeni;
}

} // namespace Platby
