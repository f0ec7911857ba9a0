/*
 * Works out a settlement from three amounts: paid now, paid before and due. NactiUhradu proposes
 * the remainder, VyhodnotUhradu compares the new total with the amount due for both the caption
 * and the check, and UlozeneHodnoty gives the values to store. Nothing is written or asked here;
 * the caller puts the questions and saves.
 */
#include "payments/PravidlaUhrady.h"

#include "payments/PravidlaPlatby.h"

namespace Platby {

NavrhUhrady NactiUhradu(const Platba &platba, const QDate &dnes)
{
    NavrhUhrady navrh;
    navrh.datum_uhrazeni = dnes;
    navrh.jiz_zaplaceno = platba.uhrazeno.value_or(Castka());
    navrh.celkova_castka = platba.castka_k_uhrade.value_or(Castka());
    // 1000 due and 400 paid before proposes 600; a payment already overpaid gives a negative
    // proposal.
    navrh.uhrazeno = navrh.celkova_castka - navrh.jiz_zaplaceno;
    navrh.datum_splatnosti = platba.datum_splatnosti;
    return navrh;
}

VysledekUhrady VyhodnotUhradu(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka)
{
    const Castka soucet = uhrazeno + jiz_zaplaceno;
    const Castka celkem = celkova_castka;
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

QList<NalezUhrady> KontrolaUhrady(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka,
                                  const QDate &datum_uhrazeni, const QDate &dnes)
{
    // The total is tested as well, because two amounts that fit can add up to one that does not:
    // 600 000 and 500 000.
    if (!CastkaVRozsahu(uhrazeno) || !CastkaVRozsahu(jiz_zaplaceno + uhrazeno))
        return {NalezUhrady::CastkaChybna};
    QList<NalezUhrady> dotazy;
    if (uhrazeno.jeNula())
        dotazy.append(NalezUhrady::DotazNulovaCastka);
    if (VyhodnotUhradu(uhrazeno, jiz_zaplaceno, celkova_castka) == VysledekUhrady::Preplatek)
        dotazy.append(NalezUhrady::DotazPreplatek);
    if (DatumUhrazeniDaleko(datum_uhrazeni, dnes))
        dotazy.append(NalezUhrady::DotazDatumDaleko);
    return dotazy;
}

UlozeniUhrady UlozeneHodnoty(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka, const QDate &den)
{
    UlozeniUhrady ulozeni;
    // The total replaces the stored amount: 400 before and 500 now, with 1000 due, store 900 and a
    // difference of -100.
    ulozeni.uhrazeno = jiz_zaplaceno + uhrazeno;
    if (ulozeni.uhrazeno > Castka())
        ulozeni.rozdil = ulozeni.uhrazeno - celkova_castka;
    ulozeni.datum_uhrazeni = den;
    return ulozeni;
}

} // namespace Platby
