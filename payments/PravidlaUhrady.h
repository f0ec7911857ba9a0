#pragma once
// What the settlement dialog decides, without its widgets: the proposal after loading, the
// caption at every keystroke, the questions of its check, and the one rule of what a settlement
// stores (the dialog's and the statement import's alike).

#include "payments/Platba.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace Platby {

// What the settlement dialog shows after loading a payment.
struct NavrhUhrady
{
    Castka jiz_zaplaceno; // `uhrazeno` of the row, NULL as 0
    Castka celkova_castka; // `castka_k_uhrade`, NULL as 0
    Castka uhrazeno; // the proposed amount paid now: the remainder
    QDate datum_splatnosti; // NULL: empty field
    QDate datum_uhrazeni; // today

    bool operator==(const NavrhUhrady &) const = default;
};

// The load: the remainder (due minus paid before) proposed, today as the date of payment.
NavrhUhrady NactiUhradu(const Platba &platba, const QDate &dnes);

// Whether the amount paid now, with what was paid before, pays the payment fully, in part or over.
enum class VysledekUhrady { PlnaUhrada, CastecnaUhrada, Preplatek };

// The amount is the number in the field's text, 0 when the text is not a number.
VysledekUhrady VyhodnotUhradu(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka);
// The window caption of an outcome, e.g. "Úhrada platby - plná úhrada".
QString TitulekUhrady(VysledekUhrady vysledek);

// The findings of the settlement check after its date check has passed, in the order asked.
enum class NalezUhrady {
    CastkaChybna, // refused: the amount or the paid total does not fit NUMERIC(8,2); HlaskaCastky
    DotazNulovaCastka, // "Není zadána uhrazena částka. Chcete částku zadat?"
    DotazPreplatek, // "Bylo by uhrazeno více než je celková částka. Přejete si opravit?"
    DotazDatumDaleko, // the 14-day question
};

// The refusal (alone) or the questions to ask one after another; "&Ano" to any question returns
// to its field, "&Ne" goes on to the next. Empty: the check passes.
QList<NalezUhrady> KontrolaUhrady(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka,
                                  const QDate &datum_uhrazeni, const QDate &dnes);

// What a settlement writes into the payment.
struct UlozeniUhrady
{
    Castka uhrazeno; // the paid total, also when it is 0
    std::optional<Castka> rozdil; // paid total minus the amount due, only when the total is above 0
    QDate datum_uhrazeni; // the day of payment

    bool operator==(const UlozeniUhrady &) const = default;
};

// The settlement rule: the amount paid now (`uhrazeno`, the dialog's entry or a statement's
// movement) added to what was paid before, the difference against the amount due, `den` as the
// day of payment.
UlozeniUhrady UlozeneHodnoty(Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka, const QDate &den);

} // namespace Platby
