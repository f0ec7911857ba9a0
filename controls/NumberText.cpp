/*
 * Turns the text of a number field into a value and back, and decides what may be typed, stored,
 * left and shown. Normalize and Read are the core: the first brings a text to a fixed number of
 * decimals, the second parses it strictly, and SetupText, ExitText and CheckExit build on them.
 * Values set from code take the other way, through Assign, which limits the number and then writes
 * its text. Grouped and Shown only dress a finished text for display, and their output is not
 * meant for Read. The functions keep no state; settings come in with TNumberEdit.
 */
#include "controls/NumberText.h"

#include <QLocale>

#include <cmath>

namespace NumberText {

namespace {

// Plain digits are the most an integer part may hold and still be written back exactly.
constexpr int MaxIntegerDigits = 15;

// Expects a dot, so it must run before the field's own separator is put in. A text without a dot
// is left alone, otherwise "1000" would shrink to "1".
QString StripTrailingZeros(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool IsSeparator(QChar ch)
{
    return ch == QLatin1Char(',') || ch == QLatin1Char('.');
}

// An empty text never counts as covered; the position rules in FilterTyped then apply to it as
// usual.
bool SelectionCoversAll(const QString &text, const Caret &caret)
{
    return caret.selectionStart == 0 && caret.selectionLength >= text.size() && !text.isEmpty();
}

// The place where a typed character will land: the start of a selection, which typing replaces, or
// else the caret itself.
int CaretStart(const Caret &caret)
{
    return caret.selectionStart >= 0 && caret.selectionLength > 0 ? caret.selectionStart : caret.position;
}

// An empty result means the sign is allowed. The two "Only" areas refuse zero, the other two let
// it pass.
QString SignMessage(TNumberArea area, double value)
{
    const QString shown = QLocale(QLocale::Czech, QLocale::Czechia).toString(value, 'f', 2);
    switch (area) {
    case naOnlyPositive:
        return value > 0 ? QString() : QStringLiteral("Zadání je pouze pro kladná čísla.\n%1 nevyhovuje.").arg(shown);
    case naPositive:
        return value >= 0 ? QString() : QStringLiteral("Zadání platí pro kladná čísla.\n%1 nevyhovuje.").arg(shown);
    case naOnlyNegative:
        return value < 0 ? QString() : QStringLiteral("Zadání je pouze pro záporná čísla.\n%1 nevyhovuje.").arg(shown);
    case naNegative:
        return value <= 0 ? QString() : QStringLiteral("Zadání platí pro záporná čísla.\n%1 nevyhovuje.").arg(shown);
    case naUnspecified:
        break;
    }
    return {};
}

} // namespace

QChar OtherSeparator(QChar separator)
{
    return separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

QString ReadError(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// Cuts surplus decimals instead of rounding and pads missing ones: with decimal 2 and decimalShow
// 3, "-007,129" becomes "-7,120". Characters other than ASCII digits and the first separator are
// dropped, so "1 234,5" reads as 1234,5. An empty text is a success and stays empty.
Normalized Normalize(const QString &text, QChar separator, int decimal, int decimalShow)
{
    if (text.isEmpty())
        return {};
    QString rest = text;
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest.remove(0, 1);
    if (decimal == 0) {
        const int at = rest.indexOf(separator);
        if (at >= 0)
            rest.truncate(at);
    }
    // Gives ",5" an integer part, as a text without one is refused below.
    if (rest.startsWith(separator))
        rest.prepend(QLatin1Char('0'));

    QString integerPart;
    QString decimals;
    bool hasSeparator = false;
    for (const QChar ch : std::as_const(rest)) {
        if (ch == separator && !hasSeparator)
            hasSeparator = true;
        else if (ch.isDigit() && ch.unicode() < 128)
            (hasSeparator ? decimals : integerPart) += ch;
    }

    QString digits = integerPart;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Leading zeros are gone by now and do not count towards the limit. On failure the caller gets
    // its text back unchanged, while the message quotes just the integer digits.
    if (digits.isEmpty() || digits.size() > MaxIntegerDigits)
        return {false, text, ReadError(integerPart)};

    QString result = digits;
    if (decimal > 0) {
        decimals = decimals.left(decimal);
        decimals += QString(decimal - decimals.size(), QLatin1Char('0'));
        result += separator + decimals;
    }
    // These zeros are for show and carry no precision. With decimal 0 no separator has been
    // written yet, so it is added first.
    if (decimalShow > decimal) {
        if (decimal == 0)
            result += separator;
        result += QString(decimalShow - decimal, QLatin1Char('0'));
    }
    // Tested after the cut, because cutting can make a number zero: "-0,004" with two decimals
    // ends as "0,00", without the minus.
    const bool zero = std::all_of(result.cbegin(), result.cend(),
                                  [separator](QChar ch) { return ch == QLatin1Char('0') || ch == separator; });
    if (negative && !zero)
        result.prepend(QLatin1Char('-'));
    return {true, result, {}};
}

// Stricter than Normalize: one leading minus, ASCII digits and a single separator are accepted,
// and a foreign character gives no value instead of being skipped. At least one digit is required,
// so "-" and "," fail, while "5," reads as 5.
std::optional<double> Read(const QString &text, QChar separator)
{
    int at = 0;
    if (text.startsWith(QLatin1Char('-')))
        at = 1;
    int digits = 0;
    bool hasSeparator = false;
    for (int i = at; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == separator && !hasSeparator)
            hasSeparator = true;
        else if (ch.isDigit() && ch.unicode() < 128)
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    QString plain = text;
    plain.replace(separator, QLatin1Char('.'));
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Negative zero compares equal to zero and is replaced here, so "-0" yields a plain 0.
    return value == 0 ? 0.0 : value;
}

QString ShortestForm(double value, QChar separator)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives 0.3 and not a long tail.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // Written out in plain digits: a field must never hold an exponent that leaving
        // it would read back as more digits.
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // Keeps the same 15 significant digits in plain form: 0.00001234 has magnitude -5, so 19
        // decimals are written and the trailing zeros stripped. From 1e15 up no decimals are
        // needed.
        const int decimals = magnitude >= 0 ? 0 : std::min(14 - magnitude, 340);
        text = StripTrailingZeros(QString::number(value, 'f', decimals));
    }
    text.replace(QLatin1Char('.'), separator);
    return text;
}

// Halves go to the even neighbour: 2.5 gives "2" and 3.5 gives "4". A result of negative zero, as
// from -0.4, is written as "0".
QString IntegerForm(double value)
{
    if (!std::isfinite(value))
        return {};
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

// Cuts without rounding: "1234,567" with two decimals gives "1234,56". With none, the separator
// goes too.
QString CutDecimals(const QString &text, QChar separator, int decimal)
{
    const int at = text.indexOf(separator);
    if (at < 0)
        return text;
    if (decimal <= 0)
        return text.left(at);
    return text.left(at + 1 + decimal);
}

// A bound of 0 means no bound here, unlike in CheckExit, where a zero can count as a limit. The
// maximum is tested first.
double Limit(double value, double valueMin, double valueMax)
{
    if (valueMax != 0 && value > valueMax)
        return valueMax;
    if (valueMin != 0 && value < valueMin)
        return valueMin;
    return value;
}

// The value keeps its full precision while the text is cut: 1.239 with two decimals is stored as
// 1.239 and written as "1,23". Limits apply before the text is made, so both show the limited
// number.
Assigned Assign(double value, TTypeEdit type, const TNumberEdit &number)
{
    const double limited = Limit(value, number.ValueMin, number.ValueMax);
    Assigned result{limited == 0 ? 0.0 : limited, {}};
    const int decimal = type == teInteger ? 0 : number.Decimal;
    if (type == teInteger)
        result.text = IntegerForm(result.value);
    else
        result.text = ShortestForm(result.value, number.DecimalSeparator);
    result.text = CutDecimals(result.text, number.DecimalSeparator, decimal);
    return result;
}

// Both separators are listed whichever one the field uses, since FilterTyped turns the other into
// the right one.
QString AcceptedChars(TTypeEdit type, const TNumberEdit &number)
{
    QString accepted = QStringLiteral("0123456789");
    if ((type == teCurrency || type == teFloat) && number.Decimal > 0)
        accepted += QStringLiteral(",.");
    // Without a NumberArea the limits decide: 0 and 0 mean no limits and allow a minus, 0 to 100
    // does not. A NumberArea overrides them below.
    bool minus = number.ValueMax < 0 || number.ValueMin < 0 || (number.ValueMin == 0 && number.ValueMax == 0);
    if (number.NumberArea == naOnlyPositive || number.NumberArea == naPositive)
        minus = false;
    if (number.NumberArea == naOnlyNegative || number.NumberArea == naNegative)
        minus = true;
    if (minus)
        accepted += QLatin1Char('-');
    return accepted;
}

// Returns the character to insert, possibly exchanged for the field's separator, or nothing when
// the key is refused.
std::optional<QChar> FilterTyped(QChar ch, const QString &text, const Caret &caret, const QString &accepted,
                                 QChar separator)
{
    if (ch == OtherSeparator(separator) && accepted.contains(ch))
        ch = separator;
    if (!accepted.contains(ch))
        return std::nullopt;
    const bool replacesAll = SelectionCoversAll(text, caret);
    const int start = CaretStart(caret);
    // A selection over the whole text lifts the position and duplicate rules, as nothing of the
    // old text survives. A partial selection does not, even if it contains the separator or the
    // minus.
    if (IsSeparator(ch) && !replacesAll) {
        if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')))
            return std::nullopt;
        // A separator typed here would stand before the minus.
        if (start == 0 && text.contains(QLatin1Char('-')))
            return std::nullopt;
    }
    if (ch == QLatin1Char('-') && !replacesAll && (text.contains(QLatin1Char('-')) || start != 0))
        return std::nullopt;
    return ch;
}

QString SetupText(const QString &stored, TTypeEdit type, const TNumberEdit &number)
{
    const QChar separator = number.DecimalSeparator;
    QString text = stored;
    text.replace(OtherSeparator(separator), separator);
    const QString accepted = AcceptedChars(type, number);
    // Must precede the filter below: an integer field does not accept the separator, so "12,7"
    // would otherwise lose it and become 127.
    if (type == teInteger) {
        const int at = text.indexOf(separator);
        if (at >= 0)
            text.truncate(at);
    }
    QString kept;
    for (const QChar ch : std::as_const(text))
        if (accepted.contains(ch))
            kept += ch;
    text = kept;
    if (type != teInteger) {
        const Normalized normalized
                = Normalize(text, separator, number.Decimal, std::max(number.Decimal, number.DecimalShow));
        if (normalized.ok)
            text = normalized.text;
    }
    // Clears what is left without a number, such as a lone "-", which Normalize refuses and leaves
    // in place.
    if (!text.isEmpty() && !Read(text, separator))
        text.clear();
    return text;
}

// Unifies both separators first, so "1.5" and "1,5" end the same. Taking the larger of Decimal and
// DecimalShow keeps the padding from falling short of the decimals.
Normalized ExitText(const QString &text, TTypeEdit type, const TNumberEdit &number)
{
    const QChar separator = number.DecimalSeparator;
    QString unified = text;
    unified.replace(QLatin1Char(','), separator);
    unified.replace(QLatin1Char('.'), separator);
    if (type == teInteger)
        return Normalize(unified, separator, 0, 0);
    return Normalize(unified, separator, number.Decimal, std::max(number.Decimal, number.DecimalShow));
}

// No result means the text may stay; otherwise it is the message to show. The sign is judged
// before the limits, so a number breaking both gets the sign message.
std::optional<QString> CheckExit(const QString &text, const TNumberEdit &number, const QString &accepted)
{
    QString kept;
    for (const QChar ch : text)
        if (accepted.contains(ch))
            kept += ch;
    const std::optional<double> read = Read(kept, number.DecimalSeparator);
    if (!read)
        return QStringLiteral("Zadaná číselná hodnota \"%1\" není číslo !").arg(text);
    const double value = *read;
    const QString sign = SignMessage(number.NumberArea, value);
    if (!sign.isEmpty())
        return sign;
    // A zero maximum counts once the minimum is negative: with -10 to 0, the value 5 is refused.
    // The minimum mirrors this, and 0 with 0 sets no limits.
    if ((number.ValueMax != 0 || number.ValueMin < 0) && value > number.ValueMax)
        return QStringLiteral("Maximální číselná hodnota je \"%1\"")
                .arg(ShortestForm(number.ValueMax, number.DecimalSeparator));
    if ((number.ValueMin != 0 || number.ValueMax > 0) && value < number.ValueMin)
        return QStringLiteral("Minimální číselná hodnota je \"%1\"")
                .arg(ShortestForm(number.ValueMin, number.DecimalSeparator));
    return std::nullopt;
}

// With a NumberCount of 0 the text returns untouched, decimals included. Otherwise "-1234,500" in
// threes with a dot as Space becomes "-1.234,500".
QString Grouped(const QString &text, TTypeEdit type, const TNumberEdit &number)
{
    if (number.NumberCount == 0)
        return text;
    const QChar separator = number.DecimalSeparator;
    const int decimalShow = std::max(number.Decimal, number.DecimalShow);
    const int at = text.indexOf(separator);
    QString integerPart = at >= 0 ? text.left(at) : text;
    QString tail;
    if (at >= 0 && type != teInteger && decimalShow > 0)
        tail = separator + text.mid(at + 1, decimalShow);

    // The sign is set aside so that it is not taken for a digit: "-123456" would otherwise get a
    // Space right after the minus.
    QString sign;
    if (integerPart.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        integerPart.remove(0, 1);
    }
    QString grouped;
    for (int i = 0; i < integerPart.size(); ++i) {
        const int fromRight = integerPart.size() - i;
        if (i > 0 && fromRight % number.NumberCount == 0)
            grouped += number.Space;
        grouped += integerPart.at(i);
    }
    return sign + grouped + tail;
}

// An empty field stays empty instead of showing a bare currency text.
QString Shown(const QString &text, TTypeEdit type, const TNumberEdit &number)
{
    const QString grouped = Grouped(text, type, number);
    if (type != teCurrency || !number.CurrTextShow || number.CurrText.isEmpty() || text.isEmpty())
        return grouped;
    // The names with an underscore put a space between number and currency, the others join them
    // directly.
    switch (number.CurrPosition) {
    case ncCurr_Right:
        return grouped + QLatin1Char(' ') + number.CurrText;
    case ncCurr_Left:
        return number.CurrText + QLatin1Char(' ') + grouped;
    case ncCurrRight:
        return grouped + number.CurrText;
    case ncCurrLeft:
        return number.CurrText + grouped;
    }
    return grouped;
}

} // namespace NumberText
