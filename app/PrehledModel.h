// The read-only table model of an overview: the whole result of its query, copied in when
// it opens. Display text through the shared formatters, the raw value under Qt::UserRole,
// alignment per column and the shading of odd records.
#pragma once

#include "QueryResult.h"

#include <QAbstractTableModel>
#include <functional>

class PrehledModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Formatter = std::function<QString(const QVariant &)>;

    struct Sloupec
    {
        QString pole;
        QString titulek;
        Qt::Alignment zarovnani = Qt::AlignLeft | Qt::AlignVCenter;
        Formatter formatovani;
    };

    explicit PrehledModel(QObject *parent = nullptr);

    void pridejSloupec(const Sloupec &sloupec);
    const QList<Sloupec> &sloupce() const { return m_sloupce; }
    void nastavData(QueryResult vysledek);
    void vyprazdni();

    // The raw value of a field of a row, the field named in any letter case.
    QVariant hodnota(int row, const QString &pole) const;
    // The first row whose field equals `value`, or -1.
    int najdi(const QString &pole, const QVariant &value) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Sloupec> m_sloupce;
    QList<int> m_indexy; // column of the result for each shown column, -1 when missing
    QueryResult m_vysledek;
};

// The shared painting of grid rows: records with an odd number (counted from 1) are shaded.
QVariant DBGridDrawColumnCell(int row, int role);
