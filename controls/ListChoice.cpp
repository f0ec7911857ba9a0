#include "controls/ListChoice.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace ListChoice {

QList<Entry> Parse(const QString &items, bool sorted)
{
    QList<Entry> entries;
    for (const QString &item : items.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int mark = item.indexOf(ValueMark);
        if (mark < 0)
            entries.append({item, item});
        else
            entries.append({item.left(mark), QString(item).remove(mark, 1)});
    }
    if (sorted) {
        const QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
        std::stable_sort(entries.begin(), entries.end(), [&collator](const Entry &a, const Entry &b) {
            return collator.compare(a.shown, b.shown) < 0;
        });
    }
    return entries;
}

QString ValueAt(const QString &items, int index)
{
    const QList<Entry> entries = Parse(items);
    return index >= 0 && index < entries.size() ? entries.at(index).value : QString();
}

// Typing the same character again walks through the entries that begin with it and comes
// back to the first after the last; a character that begins no entry changes nothing.
std::optional<QString> ChooseByKey(const QList<Entry> &entries, const QString &current, QChar typed)
{
    QList<int> matching;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).value.startsWith(typed, Qt::CaseInsensitive))
            matching.append(i);
    if (matching.isEmpty())
        return std::nullopt;
    for (int k = 0; k < matching.size(); ++k)
        if (entries.at(matching.at(k)).value == current)
            return entries.at(matching.at((k + 1) % matching.size())).value;
    return entries.at(matching.first()).value;
}

int Preselected(const QList<Entry> &entries, const QString &text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).shown == text || entries.at(i).value == text)
            return i;
    return entries.isEmpty() ? -1 : 0;
}

} // namespace ListChoice
