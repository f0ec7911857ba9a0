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

// The IBAN of an account in capitals without blanks: a Czech number becomes its Czech IBAN
// (bank, prefix and number padded with zeros, the check digits by mod 97), an IBAN stays as it
// is. Empty for a text that is neither.
QString NaIban(const QString &text);

// Whether the text (blanks allowed) is an IBAN whose check digits are right.
bool IbanPlatny(const QString &text);

// An account as banks print it, for reading: an IBAN in groups of four characters
// ("CZ65 0800 0000 1920 0014 5399"), anything else (a Czech number) as it is, without the blanks
// around it.
QString ProZobrazeni(const QString &text);

} // namespace CisloUctu
