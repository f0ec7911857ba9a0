/*
 * Turns one block of bytes into inputs for the number, mask and list rules and checks properties
 * that must hold whatever the input is, instead of comparing with expected results. One reader is
 * passed through the three checks in turn, so the bytes taken by one decide where the next begins.
 * An empty string means that the checks held; otherwise the text describes the first violation and
 * the remaining checks are skipped. Some results are dropped on purpose, as those calls merely
 * have to return.
 */
#include "tests/fuzz/ControlsFuzzEntry.h"

#include "controls/ListChoice.h"
#include "controls/MaskText.h"
#include "controls/NumberText.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace {

// Reads from the caller's buffer without owning it. Past the end it supplies zeros, so short or
// empty input still drives every check to its end.
struct Reader
{
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    QString Text(int maxLength)
    {
        const int length = Byte() % (maxLength + 1);
        QString text;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = Byte();
            // Mostly the characters that matter to the rules, sometimes anything at all.
            static const char interesting[] = "0123456789,.-_: ‡|aZ";
            // The terminating zero of the table is left out of the choice. Bytes from 200 up give
            // codes from 26200 to 33405, which fit 16 bits and stay below the surrogates.
            text += b < 200 ? QChar(QLatin1Char(interesting[b % (sizeof interesting - 1)])) : QChar(char16_t(b * 131));
        }
        return text;
    }
    // Builds the bit pattern from eight bytes, highest first, so NaN, infinities and tiny values
    // can occur as well as ordinary numbers.
    double Number()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | Byte();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};

QString CheckNumbers(Reader &in)
{
    const QChar separator = in.Byte() % 2 ? QLatin1Char(',') : QLatin1Char('.');
    const int decimal = in.Byte() % 5;
    const int decimalShow = in.Byte() % 6;
    const QString text = in.Text(24);
    const NumberText::Normalized normalized = NumberText::Normalize(text, separator, decimal, decimalShow);
    if (normalized.ok && !normalized.text.isEmpty()) {
        if (!NumberText::Read(normalized.text, separator))
            return QStringLiteral("normalised text is no number: ") + normalized.text;
        const NumberText::Normalized again = NumberText::Normalize(normalized.text, separator, decimal, decimalShow);
        // A second pass must change nothing, but this is required only if no more decimals are
        // shown than are allowed.
        if (decimalShow <= decimal && again.text != normalized.text)
            return QStringLiteral("normalising twice differs: ") + normalized.text;
    }

    TNumberEdit number;
    number.DecimalSeparator = separator;
    number.Decimal = decimal;
    number.NumberCount = in.Byte() % 4;
    const TTypeEdit type = TTypeEdit(in.Byte() % 3);
    const double value = in.Number();
    const NumberText::Assigned assigned = NumberText::Assign(value, type, number);
    // Larger and non-finite values are still passed to Assign, but their text isn't compared.
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        const std::optional<double> read = NumberText::Read(assigned.text, separator);
        if (!read)
            return QStringLiteral("assigned text is no number: ") + assigned.text;
        // The tolerance leaves room for decimals that the text doesn't carry.
        if (std::fabs(*read - assigned.value) > 1.0)
            return QStringLiteral("assigned text disagrees with the value: ") + assigned.text;
    }
    const QString accepted = NumberText::AcceptedChars(type, number);
    const QString setup = NumberText::SetupText(text, type, number);
    if (!setup.isEmpty() && !NumberText::Read(setup, separator))
        return QStringLiteral("set-up left no number: ") + setup;
    // The first position ranges from 0 to the text's length inclusive; an empty text gets "1" as
    // the typed character.
    NumberText::FilterTyped(text.isEmpty() ? QLatin1Char('1') : text.at(0), text,
                            {int(in.Byte() % (text.size() + 1)), -1, 0}, accepted, separator);
    NumberText::Shown(text, type, number);
    NumberText::CheckExit(text, number, accepted);
    return {};
}

QString CheckMask(Reader &in)
{
    static const QStringList masks{QStringLiteral("!99.99.9999"), QStringLiteral("!99.99.99"), QStringLiteral("!99.99"),
                                   QStringLiteral("!99:99:99"),   QStringLiteral("!99:99"),    QStringLiteral("!99:15"),
                                   QStringLiteral("99-99"),       QStringLiteral("(999) 999")};
    const QString mask = in.Byte() % 3 == 0 ? in.Text(8) : masks.at(in.Byte() % masks.size());
    const QString layout = MaskText::Layout(mask);
    // Carets run up to 13 and may lie beyond a short mask, so the rules have to bring them back
    // into range. The braces fix the order in which the bytes are read.
    MaskText::State state{MaskText::Fit(in.Text(12), mask), in.Byte() % 14, in.Byte() % 14, in.Byte() % 5};
    const QString initial = state.text;
    for (int step = 0; step < 6; ++step) {
        switch (in.Byte() % 3) {
        case 0:
            state = MaskText::TypeDigit(state, mask, QChar(QLatin1Char('0' + in.Byte() % 10)));
            break;
        case 1:
            state = MaskText::Backspace(state, mask);
            break;
        default:
            state = MaskText::Delete(state, mask);
            break;
        }
        // Holds after each keystroke: the text keeps the length of the layout and the caret may
        // stand at most just behind the last character.
        if (state.text.size() != layout.size() || state.caret < 0 || state.caret > layout.size())
            return QStringLiteral("mask state out of shape: ") + state.text;
        // Typing and deleting may change digit places alone; the other characters must match the
        // text before the first step.
        for (int i = 0; i < layout.size(); ++i)
            if (!MaskText::IsDigitPlace(mask, i) && state.text.at(i) != initial.at(i))
                return QStringLiteral("fixed character overwritten: ") + state.text;
    }
    const QDateTime now(QDate(2000 + in.Byte() % 100, 1 + in.Byte() % 12, 1 + in.Byte() % 28),
                        QTime(in.Byte() % 24, in.Byte() % 60));
    const QString revised = MaskText::Revise(state.text, mask, TMaskOn(in.Byte() % 4), now);
    if (revised.size() != layout.size())
        return QStringLiteral("revised text out of shape: ") + revised;
    return {};
}

QString CheckList(Reader &in)
{
    const QString items = in.Text(20);
    const QList<ListChoice::Entry> entries = ListChoice::Parse(items, in.Byte() % 2);
    ListChoice::ChooseByKey(entries, in.Text(3), QChar(QLatin1Char(char(in.Byte() % 128))));
    const int preselected = ListChoice::Preselected(entries, in.Text(3));
    // A negative index is acceptable for an empty list only; otherwise some existing entry has to
    // be preselected.
    if (preselected >= entries.size() || (preselected < 0 && !entries.isEmpty()))
        return QStringLiteral("preselected entry out of range");
    return {};
}

} // namespace

QString FuzzControlsRules(const std::uint8_t *data, std::size_t size)
{
    Reader in{data, size};
    QString failure = CheckNumbers(in);
    if (failure.isEmpty())
        failure = CheckMask(in);
    if (failure.isEmpty())
        failure = CheckList(in);
    return failure;
}
