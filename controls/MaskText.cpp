#include "controls/MaskText.h"

#include <QList>

namespace MaskText {

namespace {

enum class PartKind { Day, Month, Year4, Year2, Hour, Minute, QuarterMinute, Second };

struct Part
{
    int start;
    int length;
    PartKind kind;
};

struct NamedMask
{
    const char *mask;
    const char *nowFormat;
    QList<PartKind> kinds;
};

const QList<NamedMask> &NamedMasks()
{
    static const QList<NamedMask> masks{
            {"!99.99.9999", "dd.MM.yyyy", {PartKind::Day, PartKind::Month, PartKind::Year4}},
            {"!99.99.99", "dd.MM.yy", {PartKind::Day, PartKind::Month, PartKind::Year2}},
            {"!99.99", "dd.MM", {PartKind::Day, PartKind::Month}},
            {"!99:99:99", "HH:mm:ss", {PartKind::Hour, PartKind::Minute, PartKind::Second}},
            {"!99:99", "HH:mm", {PartKind::Hour, PartKind::Minute}},
            {"!99:15", "HH:mm", {PartKind::Hour, PartKind::QuarterMinute}},
    };
    return masks;
}

const NamedMask *FindNamed(const QString &mask)
{
    for (const NamedMask &named : NamedMasks())
        if (mask == QLatin1String(named.mask))
            return &named;
    return nullptr;
}

bool IsDigitChar(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

QList<int> DigitPlaces(const QString &layout)
{
    QList<int> places;
    for (int i = 0; i < layout.size(); ++i)
        if (IsDigitChar(layout.at(i)))
            places.append(i);
    return places;
}

int NextDigitPlace(const QString &layout, int from)
{
    for (int i = from; i < layout.size(); ++i)
        if (IsDigitChar(layout.at(i)))
            return i;
    return -1;
}

int SkipOneFixed(const QString &layout, int caret)
{
    if (caret < layout.size() && !IsDigitChar(layout.at(caret)))
        return caret + 1;
    return caret;
}

// With one character selected, the caret counts from the start of the selection.
int EffectiveCaret(const State &state)
{
    return state.selectionLength == 1 ? state.selectionStart : state.caret;
}

State ClearSelection(State state, const QString &layout, QChar blank)
{
    const int end = std::min<int>(state.selectionStart + state.selectionLength, layout.size());
    for (int i = std::max(0, state.selectionStart); i < end; ++i)
        if (IsDigitChar(layout.at(i)))
            state.text[i] = blank;
    state.caret = std::clamp(state.selectionStart, 0, int(layout.size()));
    state.selectionLength = 0;
    return state;
}

// In a plain mask the digits form one row that closes up when one is taken out.
State RemoveFromRow(State state, const QString &layout, int from, int to, QChar blank)
{
    const QList<int> places = DigitPlaces(layout);
    QString row;
    for (int place : places)
        if (place < from || place >= to)
            row += state.text.at(place);
    row += QString(places.size() - row.size(), blank);
    for (int k = 0; k < places.size(); ++k)
        state.text[places.at(k)] = row.at(k);
    state.selectionLength = 0;
    return state;
}

State Prepared(State state, const QString &mask, QChar blank)
{
    state.text = Fit(state.text, mask, blank);
    const int size = Layout(mask).size();
    state.caret = std::clamp(state.caret, 0, size);
    state.selectionStart = std::clamp(state.selectionStart, 0, size);
    state.selectionLength = std::clamp(state.selectionLength, 0, size - state.selectionStart);
    return state;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString ReviseTwoDigitPart(const QString &digits, int firstWrong, int minimum, TMaskOn mode, int now)
{
    const bool system = mode != moRevision;
    if (digits.isEmpty())
        return system ? TwoDigits(now) : TwoDigits(minimum);
    const int value = digits.toInt();
    if (value < minimum)
        return TwoDigits(minimum);
    if (value < firstWrong)
        return TwoDigits(value);
    return system ? TwoDigits(now) : QStringLiteral("0") + digits.at(1);
}

QString ReviseYear4(const QString &digits, int nowYear)
{
    if (digits.isEmpty())
        return QString::number(nowYear);
    const int value = digits.toInt();
    if (value < 20)
        return QString::number(2000 + value);
    if (value < 100)
        return QString::number(1900 + value);
    if (value < 1000)
        return QString::number(nowYear);
    return digits;
}

QString RevisePart(const QString &digits, PartKind kind, TMaskOn mode, const QDateTime &now, QChar blank)
{
    const QDate today = now.date();
    const QTime time = now.time();
    switch (kind) {
    case PartKind::Day:
        return ReviseTwoDigitPart(digits, 32, 1, mode, today.day());
    case PartKind::Month:
        return ReviseTwoDigitPart(digits, 13, 1, mode, today.month());
    case PartKind::Year4:
        return ReviseYear4(digits, today.year());
    case PartKind::Year2:
        return digits.isEmpty() ? TwoDigits(today.year() % 100) : TwoDigits(digits.toInt());
    case PartKind::Hour:
        return ReviseTwoDigitPart(digits, 24, 0, mode, time.hour());
    case PartKind::Minute:
        return ReviseTwoDigitPart(digits, 60, 0, mode, time.minute());
    case PartKind::Second:
        return ReviseTwoDigitPart(digits, 60, 0, mode, time.second());
    case PartKind::QuarterMinute: {
        const QString minutes = ReviseTwoDigitPart(digits, 60, 0, mode, time.minute());
        return minutes.toInt() % 15 == 0 ? minutes : QString(2, blank);
    }
    }
    return digits;
}

QList<Part> Parts(const QString &layout, const QList<PartKind> &kinds)
{
    QList<Part> parts;
    int start = -1;
    for (int i = 0; i <= layout.size(); ++i) {
        const bool digit = i < layout.size() && IsDigitChar(layout.at(i));
        if (digit && start < 0)
            start = i;
        if (!digit && start >= 0) {
            if (parts.size() < kinds.size())
                parts.append({start, i - start, kinds.at(parts.size())});
            start = -1;
        }
    }
    return parts;
}

} // namespace

QString Layout(const QString &mask)
{
    return IsOverwrite(mask) ? mask.mid(1) : mask;
}

bool IsOverwrite(const QString &mask)
{
    return mask.startsWith(QLatin1Char('!'));
}

bool AcceptsDigits(const QString &mask)
{
    return mask.contains(QLatin1Char('9')) || mask.contains(QLatin1Char('!'));
}

bool IsDigitPlace(const QString &mask, int position)
{
    const QString layout = Layout(mask);
    return position >= 0 && position < layout.size() && IsDigitChar(layout.at(position));
}

QString Fit(const QString &text, const QString &mask, QChar blank)
{
    const QString layout = Layout(mask);
    QString fitted = text.left(layout.size());
    for (int i = fitted.size(); i < layout.size(); ++i)
        fitted += IsDigitChar(layout.at(i)) ? blank : layout.at(i);
    return fitted;
}

int FirstBlank(const QString &text, const QString &mask, QChar blank)
{
    const QString layout = Layout(mask);
    for (int i = 0; i < std::min(text.size(), layout.size()); ++i)
        if (IsDigitChar(layout.at(i)) && text.at(i) == blank)
            return i;
    return -1;
}

State TypeDigit(State state, const QString &mask, QChar digit, QChar blank)
{
    const QString layout = Layout(mask);
    state = Prepared(state, mask, blank);
    if (state.selectionLength >= 2) {
        if (IsOverwrite(mask))
            state = ClearSelection(state, layout, blank);
        else {
            const int from = state.selectionStart;
            state = RemoveFromRow(state, layout, from, from + state.selectionLength, blank);
            state.caret = from;
        }
    }
    const int place = NextDigitPlace(layout, state.caret);
    if (state.caret >= layout.size() || place < 0)
        return state;
    if (IsOverwrite(mask) || state.text.at(place) == blank) {
        state.text[place] = digit;
    } else {
        const QList<int> places = DigitPlaces(layout);
        for (int k = places.size() - 1; k > 0 && places.at(k) > place; --k)
            state.text[places.at(k)] = state.text.at(places.at(k - 1));
        state.text[place] = digit;
    }
    state.caret = SkipOneFixed(layout, place + 1);
    state.selectionLength = 0;
    return state;
}

State Backspace(State state, const QString &mask, QChar blank)
{
    const QString layout = Layout(mask);
    state = Prepared(state, mask, blank);
    if (state.selectionLength >= 2) {
        if (IsOverwrite(mask))
            return ClearSelection(state, layout, blank);
        const int from = state.selectionStart;
        state = RemoveFromRow(state, layout, from, from + state.selectionLength, blank);
        state.caret = from;
        return state;
    }
    const int caret = EffectiveCaret(state);
    state.selectionLength = 0;
    if (caret <= 0)
        return state;
    const int before = caret - 1;
    if (IsDigitChar(layout.at(before))) {
        if (IsOverwrite(mask))
            state.text[before] = blank;
        else
            state = RemoveFromRow(state, layout, before, caret, blank);
    }
    state.caret = before;
    return state;
}

State Delete(State state, const QString &mask, QChar blank)
{
    const QString layout = Layout(mask);
    state = Prepared(state, mask, blank);
    if (state.selectionLength >= 2)
        return Backspace(state, mask, blank);
    const int caret = EffectiveCaret(state);
    state.selectionLength = 0;
    state.caret = caret;
    if (caret >= layout.size() || !IsDigitChar(layout.at(caret)))
        return state;
    if (!IsOverwrite(mask))
        return RemoveFromRow(state, layout, caret, caret + 1, blank);
    int end = caret;
    while (end < layout.size() && IsDigitChar(layout.at(end)))
        ++end;
    for (int i = caret; i + 1 < end; ++i)
        state.text[i] = state.text.at(i + 1);
    state.text[end - 1] = blank;
    return state;
}

bool IsRevisable(const QString &mask)
{
    return FindNamed(mask) != nullptr;
}

QString Revise(const QString &text, const QString &mask, TMaskOn mode, const QDateTime &now, QChar blank)
{
    const NamedMask *named = FindNamed(mask);
    QString result = Fit(text, mask, blank);
    if (!named || mode == moNone)
        return result;
    const bool hasDigit = std::any_of(result.cbegin(), result.cend(), IsDigitChar);
    if (mode == moSystem && !hasDigit)
        return now.toString(QLatin1String(named->nowFormat));
    for (const Part &part : Parts(Layout(mask), named->kinds)) {
        QString digits = result.mid(part.start, part.length);
        digits.remove(blank);
        const bool readable = std::all_of(digits.cbegin(), digits.cend(), IsDigitChar);
        if (!readable)
            continue;
        const QString revised = RevisePart(digits, part.kind, mode, now, blank);
        result.replace(part.start, part.length, revised.left(part.length).rightJustified(part.length, blank));
    }
    return result;
}

} // namespace MaskText
