#pragma once
// What the payment dialog decides, without its widgets: the fields as the user left them, the
// row they store (the NULL rules), the check behind "&Uložit", the letter keys of the date
// fields, the change rule of the paid amount, the origin of a row and the category's follow-up.

#include "payments/Platba.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

namespace Platby {

// The controls of the payment dialog as values. A date is null when its field is empty or holds no
// valid date; a key is empty when no item (or the empty first company item) is selected.
struct PolePlatby
{
    std::optional<int> id_ucet;
    std::optional<int> id_kategorie;
    QString poznamka;
    std::optional<int> id_firma;
    QDate datum_vystaveni;
    QDate datum_splatnosti;
    QDate datum_uhrazeni;
    Castka castka_k_uhrade;
    Castka uhrazeno;

    bool operator==(const PolePlatby &) const = default;
};

// The NULL rules of a save: the row the fields store. Amounts due and paid only when greater
// than 0; the date of payment only with a paid amount; `rozdil` (paid minus due) only
// with a paid amount; `vyslo_z_platby` NULL; `id_platba` -1 (the caller sets the key).
Platba PlatbaZPoli(const PolePlatby &pole);

// The load of a row into the controls: a NULL amount shows 0, a NULL date an empty field,
// a NULL company no selection.
PolePlatby PoleZPlatby(const Platba &platba);

// The findings of the check behind "&Uložit", in the order in which it runs; the first one ends it.
enum class NalezKontroly {
    VPoradku, // the check passes
    ChybiUcet, // "Není vyplněn název účtu.", focus hcUcet
    ChybiKategorie, // "Není vyplněn název Kategorie.", focus hcKategorie
    ChybiDatumVystaveni, // KontrolaDatum's message, then "Není zadán datum vystavení."
    SplatnostPredVystavenim, // "Datum vystavení nemůže být větší, než datum splatnosti.", focus datum_splatnosti
    CastkaKUhradeChybna, // negative or too large amount due: HlaskaCastky, focus keCastka_k_uhrade
    ChybiDatumSplatnosti, // amount due without a due date: KontrolaDatum(datum_splatnosti, required)
    UhrazenoChybne, // negative or too large paid amount: HlaskaCastky, focus keUhrazeno
    ChybiDatumUhrazeni, // paid amount without a date of payment: "Zadejte datum uhrazení."
    ChybiCastka, // "Zadejte alespoň jednu částku - k úhradě nebo uhrazeno.", focus keUhrazeno
    DotazDatumUhrazeni, // everything else passed; ask the 14-day question ("&Ne" passes)
};

// The check of the fields (amounts already read anew from their texts).
NalezKontroly KontrolaPlatby(const PolePlatby &pole, const QDate &dnes);

// The message for an amount a check refuses, or an empty text for a good one. An amount must fit
// NUMERIC(8,2); the payment dialog also refuses a negative one, which its NULL rules would drop.
QString HlaskaCastky(Castka castka, bool zapornaPovolena = false);

// The 14-day question: a date of payment 15 or more days before or after today (14 passes).
// A null date (empty field) never asks.
bool DatumUhrazeniDaleko(const QDate &datumUhrazeni, const QDate &dnes);

// The three date fields of the payment dialog and the date field of the settlement.
enum class DatumovePole { Vystaveni, Splatnosti, Uhrazeni, UhrazeniUhrady };

// The other dates a letter key may copy (null: the field is empty).
struct DataPlatby
{
    QDate vystaveni;
    QDate splatnosti;
    QDate uhrazeni;
};

// A letter key in a date field: empty when the key is not one of the field's letters (it reaches
// the field); otherwise the key is consumed and the field gets the date returned, a null date
// emptying it. v: one day before the field's date, yesterday when the field has none; s: the due
// date; k: the issue date; c: empty. Only lower-case letters count.
std::optional<QDate> DatumPoKlavese(DatumovePole pole, QChar klavesa, const QDate &dnes, const DataPlatby &data);

// The change rule of the paid amount: typed while focused, it fills today into an empty date of
// payment. Returns the date to set, or empty when the field keeps what it holds.
std::optional<QDate> DatumUhrazeniPoZmene(bool keUhrazenoMaFokus, const QDate &datumUhrazeni, const QDate &dnes);

// How a row of `platba` comes to be written.
enum class Vznik { Nova, Oprava, Duplikat, Prevod, Opakovani };

// The origin rule of `vyslo_z_platby`: NULL for a row typed by hand (new, duplicate, transfer
// counterpart), the stored value for an edit, and for a repeated occurrence the first payment of
// the series: the source's own origin, or the source itself when it has none.
std::optional<int> VysloZPlatby(Vznik vznik, const Platba &zdroj);

// The follow-up after a new payment, from the category's `podminena_akce`.
enum class PodminenaAkce { Zadna, PrevodPrijem, Tankovani };
// 1: the incoming half of a transfer; 2: a new refuelling record; anything else (0, -1 after a
// failed look-up, 3 and above): nothing.
PodminenaAkce PodminenaAkceZHodnoty(int podminena_akce);

// The text of the category chosen for the incoming half of a transfer.
inline const QString KategoriePrevodPrijem = QStringLiteral("Převod peněz příjem");

} // namespace Platby
