// Bank account numbers as the user types them and as statements give them: the Czech form
// "prefix-number/bank" and the IBAN. A Czech IBAN is the same account as its Czech number, so
// both are kept in one normalised form, by which accounts and counterparties are compared.
#pragma once

#include <QString>

namespace CisloUctu {

// The normalised form: a Czech number as "prefix-number/bank" without leading zeros (the prefix
// only when it is not 0), a Czech IBAN turned into that form, another IBAN in capitals without
// blanks. An empty text for a text that is neither.
QString Normalizuj(const QString &text);

// Empty when the text is a valid Czech number (check digits included) or a valid IBAN;
// otherwise the Czech reason.
QString Chyba(const QString &text);

} // namespace CisloUctu
