/*
 * Turns the payment dialog's fields into a row and back, and decides its check, letter keys and
 * origin from plain values; today's date comes in as a parameter. PlatbaZPoli and PoleZPlatby run
 * in opposite directions but are not exact inverses, since an amount of 0 is stored as NULL and a
 * NULL is shown as 0. PlatbaZPoli refuses nothing: a missing account or category becomes -1, so
 * KontrolaPlatby has to run before a row is stored.
 */
#include "payments/PravidlaPlatby.h"

#include <cstdlib>

namespace Platby {

Platba PlatbaZPoli(const PolePlatby &pole)
{
    Platba p;
    p.id_ucet = pole.id_ucet.value_or(-1);
    p.id_kategorie = pole.id_kategorie.value_or(-1);
    p.poznamka = pole.poznamka.isNull() ? QStringLiteral("") : pole.poznamka;
    p.id_firma = pole.id_firma;
    p.datum_vystaveni = pole.datum_vystaveni;
    p.datum_splatnosti = pole.datum_splatnosti;
    if (pole.castka_k_uhrade > Castka())
        p.castka_k_uhrade = pole.castka_k_uhrade;
    if (pole.uhrazeno > Castka()) {
        p.uhrazeno = pole.uhrazeno;
        p.datum_uhrazeni = pole.datum_uhrazeni;
        // Negative while something is still owed: 400 paid of 1000 due gives -600. With nothing
        // due it equals the paid amount.
        p.rozdil = pole.uhrazeno - pole.castka_k_uhrade;
    }
    return p;
}

PolePlatby PoleZPlatby(const Platba &platba)
{
    PolePlatby pole;
    pole.poznamka = platba.poznamka;
    pole.id_ucet = platba.id_ucet;
    pole.datum_vystaveni = platba.datum_vystaveni;
    pole.datum_splatnosti = platba.datum_splatnosti;
    pole.castka_k_uhrade = platba.castka_k_uhrade.value_or(Castka());
    pole.datum_uhrazeni = platba.datum_uhrazeni;
    pole.uhrazeno = platba.uhrazeno.value_or(Castka());
    pole.id_kategorie = platba.id_kategorie;
    pole.id_firma = platba.id_firma;
    return pole;
}

QString HlaskaCastky(Castka castka, bool zapornaPovolena)
{
    if (!CastkaVRozsahu(castka))
        return zapornaPovolena ? QStringLiteral("Částka musí ležet mezi -999 999,99 Kč a 999 999,99 Kč.")
                               : QStringLiteral("Částka nesmí být větší než 999 999,99 Kč.");
    if (!zapornaPovolena && castka < Castka())
        return QStringLiteral("Částka nesmí být záporná.");
    return QString();
}

NalezKontroly KontrolaPlatby(const PolePlatby &pole, const QDate &dnes)
{
    if (!pole.id_ucet)
        return NalezKontroly::ChybiUcet;
    if (!pole.id_kategorie)
        return NalezKontroly::ChybiKategorie;
    if (!pole.datum_vystaveni.isValid())
        return NalezKontroly::ChybiDatumVystaveni;
    // Equal dates pass, and an empty due date is not compared; whether one is required depends on
    // the amount due, tested below.
    if (pole.datum_splatnosti.isValid() && pole.datum_splatnosti < pole.datum_vystaveni)
        return NalezKontroly::SplatnostPredVystavenim;
    if (!HlaskaCastky(pole.castka_k_uhrade).isEmpty())
        return NalezKontroly::CastkaKUhradeChybna;
    if (pole.castka_k_uhrade > Castka() && !pole.datum_splatnosti.isValid())
        return NalezKontroly::ChybiDatumSplatnosti;
    if (!HlaskaCastky(pole.uhrazeno).isEmpty())
        return NalezKontroly::UhrazenoChybne;
    // A paid amount with a date that is not a valid one would be stored without its date,
    // so such a date counts as missing.
    if (pole.uhrazeno > Castka() && !pole.datum_uhrazeni.isValid())
        return NalezKontroly::ChybiDatumUhrazeni;
    // Negative amounts were refused above, so two zeros are the one remaining way of entering no
    // amount.
    if (pole.uhrazeno.jeNula() && pole.castka_k_uhrade.jeNula())
        return NalezKontroly::ChybiCastka;
    if (DatumUhrazeniDaleko(pole.datum_uhrazeni, dnes))
        return NalezKontroly::DotazDatumUhrazeni;
    return NalezKontroly::VPoradku;
}

bool DatumUhrazeniDaleko(const QDate &datumUhrazeni, const QDate &dnes)
{
    return datumUhrazeni.isValid() && std::llabs(dnes.daysTo(datumUhrazeni)) > 14;
}

std::optional<QDate> DatumPoKlavese(DatumovePole pole, QChar klavesa, const QDate &dnes, const DataPlatby &data)
{
    // The present date of the field in which the key was pressed; both kinds of payment date use
    // the same member.
    const QDate vlastni = pole == DatumovePole::Vystaveni    ? data.vystaveni
                          : pole == DatumovePole::Splatnosti ? data.splatnosti
                                                             : data.uhrazeni;
    const char16_t k = klavesa.unicode();
    switch (pole) {
    case DatumovePole::Vystaveni:
        if (k == u'v')
            return vlastni.isValid() ? vlastni.addDays(-1) : dnes.addDays(-1);
        break;
    case DatumovePole::Splatnosti:
        // Here v copies the issue date instead of going back a day; an empty issue date empties
        // this field too.
        if (k == u'v')
            return data.vystaveni;
        if (k == u'c')
            return QDate();
        break;
    case DatumovePole::Uhrazeni:
        if (k == u'k')
            return data.vystaveni;
        if (k == u'c')
            return QDate();
        // The letters v and s are shared with the settlement's date field, while k and c work only
        // in the payment dialog.
        [[fallthrough]];
    case DatumovePole::UhrazeniUhrady:
        if (k == u'v')
            return vlastni.isValid() ? vlastni.addDays(-1) : dnes.addDays(-1);
        if (k == u's')
            return data.splatnosti;
        break;
    }
    return std::nullopt;
}

std::optional<QDate> DatumUhrazeniPoZmene(bool keUhrazenoMaFokus, const QDate &datumUhrazeni, const QDate &dnes)
{
    // A date already entered is kept, so correcting the amount later does not move the day of
    // payment.
    if (keUhrazenoMaFokus && !datumUhrazeni.isValid())
        return dnes;
    return std::nullopt;
}

std::optional<int> VysloZPlatby(Vznik vznik, const Platba &zdroj)
{
    switch (vznik) {
    case Vznik::Oprava:
        return zdroj.vyslo_z_platby;
    case Vznik::Opakovani:
        // A source with key 15 and no origin gives 15; repeating that occurrence gives 15 again,
        // so the series keeps pointing at its first payment instead of forming a chain.
        return zdroj.vyslo_z_platby.value_or(zdroj.id_platba);
    case Vznik::Nova:
    case Vznik::Duplikat:
    case Vznik::Prevod:
        break;
    }
    return std::nullopt;
}

PodminenaAkce PodminenaAkceZHodnoty(int podminena_akce)
{
    switch (podminena_akce) {
    case 1:
        return PodminenaAkce::PrevodPrijem;
    case 2:
        return PodminenaAkce::Tankovani;
    default:
        return PodminenaAkce::Zadna;
    }
}

} // namespace Platby
