#pragma once
// Widget-free rules of the list choice: reading the entries of "a|b|c" (with "value‡rest"
// for an entry that carries its own value), the entry for a typed character, the preselection.

#include <QList>
#include <QString>

#include <optional>

namespace ListChoice {

inline constexpr QChar ValueMark = QChar(0x2021); // "‡"

struct Entry
{
    QString value; // what the field receives
    QString shown; // what the list shows
};

QList<Entry> Parse(const QString &items, bool sorted = false);
QString ValueAt(const QString &items, int index);
std::optional<QString> ChooseByKey(const QList<Entry> &entries, const QString &current, QChar typed);
int Preselected(const QList<Entry> &entries, const QString &text);

} // namespace ListChoice
