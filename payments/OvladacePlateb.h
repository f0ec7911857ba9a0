// The amount and date fields of the payment dialogs, set up alike in each of them.
#pragma once

#include "data/Castka.h"

#include <QString>

class QWidget;
class TDatumEdit;
class TKEdit;

// A money field: two decimals, "Kč" after the number, groups of three, right-aligned, "0,00".
TKEdit *novaCastka(QWidget *parent, const QString &jmeno);
// A date field in which Enter moves on.
TDatumEdit *novyDatum(QWidget *parent, const QString &jmeno);
// The amount a money field's text holds at this moment (its value follows the text only when
// the field is left); 0 when the text is no number. An empty text gives the field's value.
Castka castkaZTextu(const TKEdit *pole);
