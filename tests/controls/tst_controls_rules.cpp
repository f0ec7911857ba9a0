// The widget-free rules of the input controls, over tables of cases with "," as separator.

#include "controls/ListChoice.h"
#include "controls/MaskText.h"
#include "controls/NumberText.h"

#include <QLocale>
#include <QTest>

namespace {

// Sets the separator alone; everything else keeps the type's own defaults. The setupText rows with
// two decimals, such as 12.5 becoming 12,50, rest on those defaults.
TNumberEdit Czech()
{
    TNumberEdit number;
    number.DecimalSeparator = QLatin1Char(',');
    return number;
}

} // namespace

// Each slot ending in _data fills a table, and Qt Test calls the slot of the same name once for
// each row. Enum values travel through the tables as int and are cast back in the test.
class TestControlsRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so code that asks for the default QLocale gets Czech
    // conventions whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia)); }

    // The column decimal limits the digits kept and decimalShow sets the digits written. With 2
    // and 3 the text 5 becomes 5,000; with 0 and 2 it becomes 5,00. The column result holds the
    // text when ok is true and the error message when it is false.
    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<int>("decimalShow");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole") << "1234" << 2 << 2 << true << "1234,00";
        QTest::newRow("leading separator") << ",5" << 2 << 2 << true << "0,50";
        QTest::newRow("leading zeros") << "007,5" << 2 << 2 << true << "7,50";
        // Surplus digits are dropped, so 12,345 gives 12,34, where rounding up would give 12,35.
        QTest::newRow("cut not rounded") << "12,345" << 2 << 2 << true << "12,34";
        // A zero loses its sign, or the field would show -0,00.
        QTest::newRow("minus zero") << "-0" << 2 << 2 << true << "0,00";
        QTest::newRow("negative") << "-12" << 2 << 2 << true << "-12,00";
        QTest::newRow("no decimals") << "12,7" << 0 << 0 << true << "12";
        QTest::newRow("more shown") << "5" << 2 << 3 << true << "5,000";
        QTest::newRow("shown only") << "5" << 0 << 2 << true << "5,00";
        // Letters and blanks fall out first, which leaves 123,456; the cut to two decimals then
        // gives 123,45.
        QTest::newRow("pasted rubbish") << "1a2 3,4x5y6" << 2 << 2 << true << "123,45";
        QTest::newRow("empty") << "" << 2 << 2 << true << "";
        // An empty text is valid and stays empty, but a minus without digits is an error. The
        // message quotes an empty text, not the minus.
        QTest::newRow("lone minus") << "-" << 2 << 2 << false << "'' is not a valid floating point value";
        QTest::newRow("letters only") << "abc" << 2 << 2 << false << "'' is not a valid floating point value";
        QTest::newRow("15 digits") << "999999999999999" << 0 << 0 << true << "999999999999999";
        // Fifteen digits is the longest whole part accepted, a length that a double still holds
        // exactly. The next row shows that leading zeros do not count towards it.
        QTest::newRow("16 digits") << "1000000000000000" << 2 << 2 << false
                                   << "'1000000000000000' is not a valid floating point value";
        QTest::newRow("zeros before 15 digits") << "000999999999999999" << 0 << 0 << true << "999999999999999";
        // The middle character is an Arabic-Indic digit. Unicode counts it as a digit, but only 0
        // to 9 are kept, so 12 remains.
        QTest::newRow("non-latin digits dropped") << QStringLiteral("1٣2") << 0 << 0 << true << "12";
    }

    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(int, decimal);
        QFETCH(int, decimalShow);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        const NumberText::Normalized normalized = NumberText::Normalize(text, QLatin1Char(','), decimal, decimalShow);
        QCOMPARE(normalized.ok, ok);
        // One column serves both outcomes: the normalized text on success, the message on failure.
        QCOMPARE(ok ? normalized.text : normalized.error, result);
    }

    // Separates the stored value from the written text. The value keeps its full precision unless
    // a limit changes it; the text is cut, rounded or shortened according to the type.
    void assign_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("valueMin");
        QTest::addColumn<double>("valueMax");
        QTest::addColumn<double>("assigned");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The value stays 1234.567 while the text is cut to 1234,56. No zeros are added to shorter
        // numbers: 1234.5 is written as 1234,5.
        QTest::newRow("cut") << int(teCurrency) << 0.0 << 0.0 << 1234.567 << 1234.567 << "1234,56";
        QTest::newRow("shortest") << int(teCurrency) << 0.0 << 0.0 << 1234.5 << 1234.5 << "1234,5";
        QTest::newRow("whole") << int(teFloat) << 0.0 << 0.0 << 100.0 << 100.0 << "100";
        // Halves go to the even neighbour: 2.5 is written as 2, 3.5 as 4 and -2.5 as -2. The value
        // itself is not rounded.
        QTest::newRow("half to even down") << int(teInteger) << 0.0 << 0.0 << 2.5 << 2.5 << "2";
        QTest::newRow("half to even up") << int(teInteger) << 0.0 << 0.0 << 3.5 << 3.5 << "4";
        QTest::newRow("negative half") << int(teInteger) << 0.0 << 0.0 << -2.5 << -2.5 << "-2";
        // A limit changes both the value and the text: 150 with a maximum of 100 becomes 100.
        QTest::newRow("above max") << int(teCurrency) << 0.0 << 100.0 << 150.0 << 100.0 << "100";
        // The maximum of 0 is no limit here, otherwise the 10 raised from 5 would be cut again.
        // With both limits at zero, as in the next row, even -150 passes.
        QTest::newRow("below min") << int(teCurrency) << 10.0 << 0.0 << 5.0 << 10.0 << "10";
        QTest::newRow("zero limits") << int(teCurrency) << 0.0 << 0.0 << -150.0 << -150.0 << "-150";
        // A number too small for two decimals is written as 0,00, although the whole number 100
        // gets no decimals.
        QTest::newRow("tiny") << int(teFloat) << 0.0 << 0.0 << 0.00001 << 0.00001 << "0,00";
        // Large numbers are written in full digits, without an exponent.
        QTest::newRow("huge plain digits") << int(teFloat) << 0.0 << 0.0 << 1e16 << 1e16 << "10000000000000000";
        // In binary the sum is slightly above 0.3; cutting to two decimals hides that and leaves
        // 0,3.
        QTest::newRow("tenths of binary") << int(teCurrency) << 0.0 << 0.0 << 0.1 + 0.2 << 0.1 + 0.2 << "0,3";
    }

    void assign()
    {
        QFETCH(int, type);
        QFETCH(double, valueMin);
        QFETCH(double, valueMax);
        QFETCH(double, assigned);
        QFETCH(double, value);
        QFETCH(QString, text);
        TNumberEdit number = Czech();
        number.ValueMin = valueMin;
        number.ValueMax = valueMax;
        const NumberText::Assigned result = NumberText::Assign(assigned, TTypeEdit(type), number);
        // QCOMPARE compares doubles with a small relative tolerance, so the last binary digits do
        // not decide the test.
        QCOMPARE(result.value, value);
        QCOMPARE(result.text, text);
    }

    // Each row types one character at a caret position. The column accepted is the set of allowed
    // characters, and result is the character that gets into the text.
    void typedCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // empty: refused
        const QString money = QStringLiteral("0123456789,.-");
        // The point is accepted as another way to type the separator and arrives as a comma.
        QTest::newRow("point types comma") << "12" << 2 << false << money << "."
                                           << ",";
        QTest::newRow("second separator") << "12,5" << 4 << false << money << "."
                                          << "";
        // A point already in the text counts as a separator too, so a comma after 12.5 is refused.
        QTest::newRow("comma after point") << "12.5" << 4 << false << money << ","
                                           << "";
        // At position 0 the comma would land before the minus and give ,-12.
        QTest::newRow("separator before minus") << "-12" << 0 << false << money << ","
                                                << "";
        // The selection is about to be replaced, so the separator inside it does not count. The
        // same holds for the minus in the row with -12 fully selected.
        QTest::newRow("separator over all") << "12,5" << 4 << true << money << ","
                                            << ",";
        QTest::newRow("minus after digit") << "12" << 1 << false << money << "-"
                                           << "";
        QTest::newRow("minus at start") << "12" << 0 << false << money << "-"
                                        << "-";
        QTest::newRow("second minus") << "-12" << 0 << false << money << "-"
                                      << "";
        QTest::newRow("minus over all") << "-12" << 3 << true << money << "-"
                                        << "-";
        QTest::newRow("letter") << "12" << 2 << false << money << "a"
                                << "";
        // QChar(22) is the control character that arrives with Ctrl+V; as a typed character it is
        // refused.
        QTest::newRow("ctrl+v") << "12" << 2 << false << money << QString(QChar(22)) << "";
        // The accepted set has no separator here, so the comma is refused even though the text
        // contains none.
        QTest::newRow("integer separator") << "12" << 2 << false << "0123456789-"
                                           << ","
                                           << "";
    }

    void typedCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(QString, accepted);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // Start -1 with length 0 means no selection; otherwise the selection covers the whole
        // text.
        NumberText::Caret where{caret, selectAll ? 0 : -1, selectAll ? int(text.size()) : 0};
        const auto got = NumberText::FilterTyped(typed.at(0), text, where, accepted, QLatin1Char(','));
        // A refused character comes back as an empty optional and is turned into an empty string
        // to match the table.
        QCOMPARE(got ? QString(*got) : QString(), result);
    }

    // Shows what adds or removes characters. The separator and the point go together: both
    // disappear for an integer, even with Decimal at 2, and for a float with no decimals.
    void acceptedChars_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<double>("valueMin");
        QTest::addColumn<double>("valueMax");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("money") << int(teCurrency) << 2 << 0.0 << 0.0 << int(naUnspecified) << "0123456789,.-";
        QTest::newRow("integer") << int(teInteger) << 2 << 0.0 << 0.0 << int(naUnspecified) << "0123456789-";
        QTest::newRow("no decimals") << int(teFloat) << 0 << 0.0 << 0.0 << int(naUnspecified) << "0123456789-";
        // The minus disappears because the minimum is 0 and the maximum is above it. With both at
        // zero there is no range, and the minus stays.
        QTest::newRow("0 to 100") << int(teCurrency) << 2 << 0.0 << 100.0 << int(naUnspecified) << "0123456789,.";
        QTest::newRow("-10 to 0") << int(teCurrency) << 2 << -10.0 << 0.0 << int(naUnspecified) << "0123456789,.-";
        QTest::newRow("positive") << int(teCurrency) << 2 << 0.0 << 0.0 << int(naPositive) << "0123456789,.";
        // The area outweighs the range: 0 to 10 alone would remove the minus, but naNegative keeps
        // it.
        QTest::newRow("negative") << int(teCurrency) << 2 << 0.0 << 10.0 << int(naNegative) << "0123456789,.-";
    }

    void acceptedChars()
    {
        QFETCH(int, type);
        QFETCH(int, decimal);
        QFETCH(double, valueMin);
        QFETCH(double, valueMax);
        QFETCH(int, area);
        QFETCH(QString, accepted);
        TNumberEdit number = Czech();
        number.Decimal = decimal;
        number.ValueMin = valueMin;
        number.ValueMax = valueMax;
        number.NumberArea = TNumberArea(area);
        QCOMPARE(NumberText::AcceptedChars(TTypeEdit(type), number), accepted);
    }

    // Covers text stored earlier, perhaps with another separator. The point in 12.5 is read as a
    // decimal one and the text becomes 12,50; for an integer everything after the separator is
    // cut, so 12.7 gives 12.
    void setupText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("money zero") << int(teCurrency) << "0,00"
                                    << "0,00";
        QTest::newRow("other separator") << int(teCurrency) << "12.5"
                                         << "12,50";
        QTest::newRow("integer cut") << int(teInteger) << "12,7"
                                     << "12";
        QTest::newRow("integer point") << int(teInteger) << "12.7"
                                       << "12";
        // Where Normalize reports a lone minus as an error, SetupText gives an empty field.
        QTest::newRow("lone minus emptied") << int(teCurrency) << "-"
                                            << "";
        QTest::newRow("rubbish kept digits") << int(teFloat) << "x1y"
                                             << "1,00";
        QTest::newRow("integer minus only") << int(teInteger) << "-"
                                            << "";
    }

    void setupText()
    {
        QFETCH(int, type);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(NumberText::SetupText(stored, TTypeEdit(type), Czech()), text);
    }

    // An empty message means the text passes. The limits are inclusive, as 100 within 0 to 100
    // shows.
    void exitChecks_data()
    {
        QTest::addColumn<double>("valueMin");
        QTest::addColumn<double>("valueMax");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: passes
        QTest::newRow("above max") << 0.0 << 100.0 << int(naUnspecified) << "150"
                                   << "Maximální číselná hodnota je \"100\"";
        // A maximum of 0 is enforced when the minimum is -10. Likewise a minimum of 0 is enforced
        // when the maximum is 100; only two zeros together mean no limits.
        QTest::newRow("max zero") << -10.0 << 0.0 << int(naUnspecified) << "5"
                                  << "Maximální číselná hodnota je \"0\"";
        // With 0,5 as the minimum and 0 as the maximum, 0,25 gets the message about the minimum.
        QTest::newRow("below min") << 0.5 << 0.0 << int(naUnspecified) << "0,25"
                                   << "Minimální číselná hodnota je \"0,5\"";
        QTest::newRow("min zero") << 0.0 << 100.0 << int(naUnspecified) << "-1"
                                  << "Minimální číselná hodnota je \"0\"";
        QTest::newRow("inside") << 0.0 << 100.0 << int(naUnspecified) << "100"
                                << "";
        QTest::newRow("no limits") << 0.0 << 0.0 << int(naUnspecified) << "-1e9"
                                   << "";
        // The areas with Only in their names refuse zero as well: 0,00 fails both naOnlyPositive
        // and naOnlyNegative.
        QTest::newRow("only positive") << 0.0 << 0.0 << int(naOnlyPositive) << "0,00"
                                       << "Zadání je pouze pro kladná čísla.\n0,00 nevyhovuje.";
        // The message shows the number formatted, -1234,5 with two decimals and a non-breaking
        // space between the thousands. The escape makes that space visible in the source.
        QTest::newRow("positive") << 0.0 << 0.0 << int(naPositive) << "-1234,5"
                                  << QStringLiteral("Zadání platí pro kladná čísla.\n-1\u00a0234,50 nevyhovuje.");
        QTest::newRow("only negative") << 0.0 << 0.0 << int(naOnlyNegative) << "0"
                                       << "Zadání je pouze pro záporná čísla.\n0,00 nevyhovuje.";
        QTest::newRow("negative") << 0.0 << 0.0 << int(naNegative) << "3"
                                  << "Zadání platí pro záporná čísla.\n3,00 nevyhovuje.";
        // An empty text fails as not being a number, before any limit or area is set.
        QTest::newRow("not a number") << 0.0 << 0.0 << int(naUnspecified) << ""
                                      << "Zadaná číselná hodnota \"\" není číslo !";
    }

    void exitChecks()
    {
        QFETCH(double, valueMin);
        QFETCH(double, valueMax);
        QFETCH(int, area);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TNumberEdit number = Czech();
        number.ValueMin = valueMin;
        number.ValueMax = valueMax;
        number.NumberArea = TNumberArea(area);
        number.Valid = true;
        const auto got = NumberText::CheckExit(text, number, QStringLiteral("0123456789,-"));
        QCOMPARE(got.value_or(QString()), message);
    }

    // The position constants differ by the underscore: with it a blank separates the currency from
    // the number, without it they touch. Only the teCurrency rows show the currency.
    void shown_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money") << int(teCurrency) << "12,5" << int(ncCurr_Right) << 3 << "12,5 Kč";
        QTest::newRow("thousands") << int(teCurrency) << "1234" << int(ncCurr_Right) << 3 << "1 234 Kč";
        // The sign is not counted as a digit, so no blank appears between the minus and 123.
        QTest::newRow("negative") << int(teCurrency) << "-123456" << int(ncCurr_Right) << 3 << "-123 456 Kč";
        QTest::newRow("left tight") << int(teCurrency) << "1234,50" << int(ncCurrLeft) << 3 << "Kč1 234,50";
        QTest::newRow("left blank") << int(teCurrency) << "1234,50" << int(ncCurr_Left) << 3 << "Kč 1 234,50";
        QTest::newRow("right tight") << int(teCurrency) << "1234,50" << int(ncCurrRight) << 3 << "1 234,50Kč";
        QTest::newRow("millions") << int(teFloat) << "1234567,5" << int(ncCurr_Right) << 3 << "1 234 567,5";
        // The integer type leaves out both the decimals and the currency, although the text has a
        // decimal part.
        QTest::newRow("integer drops decimals") << int(teInteger) << "1234,5" << int(ncCurr_Right) << 3 << "1 234";
        // A NumberCount of 0 turns grouping off; in the last row 2 splits 12345 from the right
        // into 1 23 45.
        QTest::newRow("no grouping") << int(teCurrency) << "1234,5" << int(ncCurr_Right) << 0 << "1234,5 Kč";
        // An empty field stays empty and does not show the currency alone.
        QTest::newRow("empty shows nothing") << int(teCurrency) << "" << int(ncCurr_Right) << 3 << "";
        QTest::newRow("groups of two") << int(teFloat) << "-12345" << int(ncCurr_Right) << 2 << "-1 23 45";
    }

    void shown()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(QString, shown);
        TNumberEdit number = Czech();
        number.CurrPosition = TCurrencyPos(position);
        number.NumberCount = count;
        QCOMPARE(NumberText::Shown(text, TTypeEdit(type), number), shown);
    }

    // Covers two ways of editing. A mask starting with an exclamation mark keeps its parts in
    // place, so changes stay within one part; a plain mask treats its places as one row of digits
    // that shifts across the fixed characters. An underscore is an empty place.
    void maskTyping_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("key"); // a digit, "B" Backspace, "D" Delete
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultCaret");
        const QString date = QStringLiteral("!99.99.9999");
        // The digit fills position 1, and the caret jumps over the point at 2 to position 3.
        QTest::newRow("digit skips point") << date << "1_.__.____" << 1 << 0 << 0 << "5"
                                           << "15.__.____" << 3;
        // With the caret on the point, the digit goes to the next free place, position 3.
        QTest::newRow("digit on point") << date << "15.__.____" << 2 << 0 << 0 << "0"
                                        << "15.0_.____" << 4;
        // Behind the last place there is nothing to fill, so the text and the caret stay as they
        // are.
        QTest::newRow("after last place") << date << "15.01.2024" << 10 << 0 << 0 << "1"
                                          << "15.01.2024" << 10;
        // An empty text is first filled out to the blank form of the mask, then the digit is put
        // in.
        QTest::newRow("empty text fitted") << date << "" << 0 << 0 << 0 << "3"
                                           << "3_.__.____" << 1;
        QTest::newRow("backspace") << date << "15.01.2024" << 5 << 0 << 0 << "B"
                                   << "15.0_.2024" << 4;
        // The point cannot be erased; Backspace only steps over it.
        QTest::newRow("backspace over point") << date << "15.01.2024" << 3 << 0 << 0 << "B"
                                              << "15.01.2024" << 2;
        // Deleting the first digit of 2024 moves 024 to the left and leaves a blank at the end of
        // the year.
        QTest::newRow("delete shifts part") << date << "15.01.2024" << 6 << 0 << 0 << "D"
                                            << "15.01.024_" << 6;
        // Positions 1 to 5 are blanked but the points among them stay, and the caret returns to
        // the start of the selection. A digit typed over the same selection then lands on position
        // 1.
        QTest::newRow("delete selection") << date << "15.01.2024" << 7 << 1 << 5 << "D"
                                          << "1_.__.2024" << 1;
        QTest::newRow("digit over selection") << date << "15.01.2024" << 7 << 1 << 5 << "9"
                                              << "19.__.2024" << 3;
        // The digits 1, 2 and 3 move one place right across the dash into the blank at the end.
        QTest::newRow("plain insert") << "99-99"
                                      << "12-3_" << 0 << 0 << 0 << "9"
                                      << "91-23" << 1;
        // No place is blank, so the last digit, 4, is pushed out.
        QTest::newRow("plain insert loses end") << "99-99"
                                                << "12-34" << 1 << 0 << 0 << "9"
                                                << "19-23" << 3;
        // A blank under the caret is filled without moving anything.
        QTest::newRow("plain fills blank") << "99-99"
                                           << "1_-__" << 1 << 0 << 0 << "7"
                                           << "17-__" << 3;
        // Removing the 1 pulls 2, 3 and 4 to the left across the dash, which leaves the blank at
        // the end.
        QTest::newRow("plain backspace closes up") << "99-99"
                                                   << "12-34" << 1 << 0 << 0 << "B"
                                                   << "23-4_" << 0;
        QTest::newRow("plain delete closes up") << "99-99"
                                                << "12-34" << 3 << 0 << 0 << "D"
                                                << "12-4_" << 3;
        // The selection takes out 2 and 3, the dash stays, and the 4 moves up beside the 1.
        QTest::newRow("plain selection") << "99-99"
                                         << "12-34" << 4 << 1 << 3 << "B"
                                         << "14-__" << 1;
    }

    void maskTyping()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QFETCH(int, resultCaret);
        // The order of the fields is text, caret, selection start and selection length, the same
        // as the table columns.
        const MaskText::State state{text, caret, selectionStart, selectionLength};
        MaskText::State after;
        if (key == QLatin1String("B"))
            after = MaskText::Backspace(state, mask);
        else if (key == QLatin1String("D"))
            after = MaskText::Delete(state, mask);
        else
            after = MaskText::TypeDigit(state, mask, key.at(0));
        QCOMPARE(after.text, result);
        QCOMPARE(after.caret, resultCaret);
    }

    // Compares what each mode does with incomplete or impossible parts. moRevision repairs from
    // the typed digits first, moRevisionSys takes bad parts from the current time, moSystem fills
    // the blanks from it, and moNone only fits the text to the mask.
    void maskRevision_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // "Now" is 17.08.2023 14:37:09.
        QTest::newRow("parts padded") << "!99.99.9999" << int(moRevision) << "5_.1_.07__"
                                      << "05.01.2007";
        // An impossible part keeps its last digit: 45 becomes 05 and 13 becomes 03. The two-digit
        // year 95 is read as 1995, while 07 in the row before gives 2007.
        QTest::newRow("impossible parts") << "!99.99.9999" << int(moRevision) << "45.13.95__"
                                          << "05.03.1995";
        // An empty day and month become 01, but an empty year becomes the current one.
        QTest::newRow("empty date") << "!99.99.9999" << int(moRevision) << ""
                                    << "01.01.2023";
        QTest::newRow("zero day") << "!99.99.9999" << int(moRevision) << "00.00.1000"
                                  << "01.01.1000";
        // The digits 19 are read as a short year, 2019, not as the start of an unfinished one.
        // Three digits fit neither reading, so 199_ gives the current year.
        QTest::newRow("year 19") << "!99.99.9999" << int(moRevision) << "01.01.19__"
                                 << "01.01.2019";
        QTest::newRow("year 3 digits") << "!99.99.9999" << int(moRevision) << "01.01.199_"
                                       << "01.01.2023";
        // The month 13 is replaced by the current 08; moRevision would have made it 03.
        QTest::newRow("system parts") << "!99.99.9999" << int(moRevisionSys) << "__.13.____"
                                      << "17.08.2023";
        QTest::newRow("system today") << "!99.99.9999" << int(moSystem) << "__.__.____"
                                      << "17.08.2023";
        // A typed digit is kept and padded, so only the month and the year come from the current
        // date.
        QTest::newRow("system with digits") << "!99.99.9999" << int(moSystem) << "3_.__.____"
                                            << "03.08.2023";
        // The month 0_ is padded to 00, which is no month, and ends as 01.
        QTest::newRow("short year") << "!99.99.99" << int(moRevision) << "1_.0_.5_"
                                    << "01.01.05";
        QTest::newRow("short year empty") << "!99.99.99" << int(moRevision) << "12.12.__"
                                          << "12.12.23";
        QTest::newRow("day month") << "!99.99" << int(moRevisionSys) << "99.__"
                                   << "17.08";
        // Minutes in this mask must fall on a quarter: 20 is blanked while the hour stays, and 30
        // in the next row is kept.
        QTest::newRow("quarter not") << "!99:15" << int(moRevision) << "09:20"
                                     << "09:__";
        QTest::newRow("quarter") << "!99:15" << int(moRevision) << "7_:30"
                                 << "07:30";
        QTest::newRow("hours too big") << "!99:99" << int(moRevision) << "25:61"
                                       << "05:01";
        // The hour 25 is impossible and the minutes are empty, so both come from the clock; the
        // typed 7 is padded to 07.
        QTest::newRow("hours too big sys") << "!99:99:99" << int(moRevisionSys) << "25:__:7_"
                                           << "14:37:07";
        QTest::newRow("time now") << "!99:99" << int(moSystem) << "__:__"
                                  << "14:37";
        // A part that is not a number is left alone, and it does not stop the month from being
        // repaired.
        QTest::newRow("unreadable part") << "!99.99.9999" << int(moRevision) << "ab.1_.2024"
                                         << "ab.01.2024";
        // A mask that describes neither a date nor a time gets no repair, even with blanks left in
        // it.
        QTest::newRow("other mask untouched") << "!99-99" << int(moRevision) << "1_-__"
                                              << "1_-__";
        QTest::newRow("none only fits") << "!99.99.9999" << int(moNone) << "1"
                                        << "1_.__.____";
    }

    void maskRevision()
    {
        QFETCH(QString, mask);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The moment is passed in, so the expected texts do not depend on the day the test runs.
        const QDateTime now(QDate(2023, 8, 17), QTime(14, 37, 9));
        QCOMPARE(MaskText::Revise(text, mask, TMaskOn(mode), now), result);
    }

    // A bar separates the entries and a double dagger separates the value from its text. The empty
    // piece between two bars is skipped, so five pieces give four entries.
    void listChoice()
    {
        const QString items = QStringLiteral("A‡Aktivní|N‡Neaktivní||Nový|V");
        const QList<ListChoice::Entry> entries = ListChoice::Parse(items);
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(0).value, QStringLiteral("A"));
        QCOMPARE(entries.at(0).shown, QStringLiteral("AAktivní"));
        // An entry without a dagger uses its whole text as the value. Index 2 is counted after the
        // empty piece has been dropped.
        QCOMPARE(ListChoice::ValueAt(items, 2), QStringLiteral("Nový"));
        // A key picks the next entry starting with that letter after the current one, ignoring
        // case: from nothing to N, from N to Nový, and from there round to N again.
        QCOMPARE(ListChoice::ChooseByKey(entries, QString(), QLatin1Char('n')).value(), QStringLiteral("N"));
        QCOMPARE(ListChoice::ChooseByKey(entries, QStringLiteral("N"), QLatin1Char('n')).value(),
                 QStringLiteral("Nový"));
        QCOMPARE(ListChoice::ChooseByKey(entries, QStringLiteral("Nový"), QLatin1Char('N')).value(),
                 QStringLiteral("N"));
        QVERIFY(!ListChoice::ChooseByKey(entries, QStringLiteral("A"), QLatin1Char('x')));
        QCOMPARE(ListChoice::Preselected(entries, QStringLiteral("V")), 3);
        // An unknown value falls back to the first entry, where the key search above returns
        // nothing.
        QCOMPARE(ListChoice::Preselected(entries, QStringLiteral("zzz")), 0);
        // The second argument sorts the entries. Lower-case a comes before C, which an order by
        // character codes would reverse.
        QCOMPARE(ListChoice::Parse(QStringLiteral("b|C|a"), true).first().value, QStringLiteral("a"));
    }
};

QTEST_MAIN(TestControlsRules)
#include "tst_controls_rules.moc"
