#pragma once
// What the repetition plan decides, without its widgets: the dates of each occurrence, counted
// from the source payment, and the row each occurrence inserts.

#include "payments/Platba.h"

#include <QDate>
#include <QString>

namespace Platby {

// The period of the plan, in the order of the dialog's radio items.
enum class Obdobi { Tydne = 0, Mesicne = 1, Rocne = 2 };

// The period of a radio item index (0, 1, 2); any other index is taken as weekly.
Obdobi ObdobiZPolozky(int polozka);
// The unit shown after the step: "týden.", "měsíc." or "rok.".
QString JednotkaObdobi(Obdobi obdobi);

// The date of occurrence i: the source date moved by i steps (7 × step × i days, step × i months or
// 12 × step × i months), always from the source, never from the previous occurrence. Adding months
// keeps the day and takes the last day of a shorter month, so 31 January runs 28/29 February,
// 31 March, 30 April. A null source date stays null; so does a result outside the dates the
// database holds (years 1 to 9999).
QDate PosunDatum(const QDate &zdroj, Obdobi obdobi, int krok, int i);

// The row occurrence i (from 1) inserts: origin per the origin rule, category, account, the note
// (NULL as an empty text), the company (NULL as 0), shifted issue and due dates, the amount due
// (NULL as 0); nothing paid. `id_platba` is -1. An occurrence whose issue date comes out null
// cannot be stored and must be counted as failed.
Platba VyskytOpakovani(const Platba &zdroj, Obdobi obdobi, int krok, int i);

} // namespace Platby
