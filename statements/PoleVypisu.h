#pragma once
// The fields every statement format shares and parses alike: amounts exactly in hellers and
// variable symbols.

#include <QString>
#include <QStringView>

#include <optional>

namespace PoleVypisu {

// An amount as banks write it ("-1 234,50", "1234.50", "1.234,50 CZK", "+12", "1 234,5 Kč") to
// whole hellers, exactly, digit by digit. With desetinnaCarka the comma separates the decimals
// and dots or spaces group thousands; without it the dot separates them and commas or spaces
// group. A group separator must be followed by three digits, so a dot read under the wrong
// setting is refused rather than read a hundred times too large. More than two decimals
// (other than trailing zeros), no digits, or a number beyond qint64 give nullopt and the
// reason in Czech.
std::optional<qint64> castkaHalere(QStringView text, bool desetinnaCarka, QString *duvod = nullptr);

// A variable symbol to its canonical form: digits only, without leading zeros, at most ten
// digits; empty when the text is no variable symbol (blank, zeros, other characters).
QString normalizujVs(QStringView text);

// A variable symbol written inside a free text as Czech banks do: "VS:123", "VS 123",
// "VS123", "/VS/123", "/VS123/SS456" (the domestic end-to-end reference). Empty when none.
QString vsZTextu(QStringView text);

// Whether a movement's currency is another than the crowns the book keeps (blank is crowns).
bool jinaMena(QStringView mena);
// "-42,90 EUR": an amount in its own currency, in Czech digits.
QString castkaVMene(qint64 halere, QStringView mena);

// Collapses runs of white space and trims.
QString jednoduchyText(QStringView text);

} // namespace PoleVypisu
