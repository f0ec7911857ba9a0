// The rows of one opened query, copied out of the database: column names in capitals
// as the engine gives them, and one list of values per row.
#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

struct QueryResult
{
    QStringList columns;
    QList<QVariantList> rows;

    // The index of a column named without regard to letter case, or -1.
    int column(const QString &name) const { return index.value(name.toUpper(), -1); }

    void setColumns(const QStringList &names)
    {
        columns = names;
        index.clear();
        for (int i = 0; i < names.size(); ++i)
            index.insert(names.at(i).toUpper(), i);
    }

private:
    QHash<QString, int> index;
};
