// The read-only table model of an overview, as the overview frame sees it: declared columns,
// the display text through the shared formatters, the raw value under Qt::UserRole, alignment
// per column, the shared shading of odd rows and the window's own colours. Where the rows come
// from is the business of a subclass: PrehledModelKopie copies the whole result; a list that
// grows with the years plugs in a model that fetches on demand.
#pragma once

#include "data/QueryResult.h"

#include <QAbstractTableModel>
#include <functional>

class Query;

class PrehledModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Formatter = std::function<QString(const QVariant &)>;
    // The colour of a cell (a QBrush or QColor for Qt::ForegroundRole / Qt::BackgroundRole),
    // or an invalid QVariant to keep the shared shading.
    using Barvy = std::function<QVariant(int row, const QString &pole, int role)>;

    struct Sloupec
    {
        QString pole;
        QString titulek;
        Qt::Alignment zarovnani = Qt::AlignLeft | Qt::AlignVCenter;
        Formatter formatovani;
        // The narrowest the column gets when it follows its contents; 0 for the frame's default.
        int minSirka = 0;
    };

    explicit PrehledModel(QObject *parent = nullptr);

    void pridejSloupec(const Sloupec &sloupec);
    const QList<Sloupec> &sloupce() const { return m_sloupce; }
    void nastavBarvy(Barvy barvy);

    // Runs the statement built in `dotaz` and shows its rows; throws on a database failure.
    virtual void naplnZ(Query &dotaz) = 0;
    virtual void vyprazdni() = 0;
    // Whether the last result has the field (named in any letter case).
    virtual bool maPole(const QString &pole) const = 0;
    // The raw value of a field of a row, the field named in any letter case.
    virtual QVariant hodnota(int row, const QString &pole) const = 0;
    // The first row whose field equals `value`, or -1. A model that fetches on demand may
    // fetch further rows to find it.
    virtual int najdi(const QString &pole, const QVariant &value) = 0;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // The raw value of the shown column `sloupec` in a row.
    virtual QVariant hodnotaSloupce(int row, int sloupec) const = 0;
    // Called when the declared columns change, to map them onto the result.
    virtual void sloupceZmeneny() { }

private:
    QList<Sloupec> m_sloupce;
    Barvy m_barvy;
};

// The model of a short list: the whole result copied in when the query opens, so that a
// commit made by a dialog never disturbs the rows on the screen.
class PrehledModelKopie : public PrehledModel
{
    Q_OBJECT

public:
    explicit PrehledModelKopie(QObject *parent = nullptr);

    void naplnZ(Query &dotaz) override;
    void vyprazdni() override;
    bool maPole(const QString &pole) const override;
    QVariant hodnota(int row, const QString &pole) const override;
    int najdi(const QString &pole, const QVariant &value) override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QVariant hodnotaSloupce(int row, int sloupec) const override;
    void sloupceZmeneny() override;
    // Shows these rows in place of the previous ones (a subclass that reads in several parts).
    void nastavData(QueryResult vysledek);

private:
    QList<int> m_indexy; // column of the result for each shown column, -1 when missing
    QueryResult m_vysledek;
};

// The shared painting of grid rows: records with an odd number (counted from 1) are shaded.
QVariant DBGridDrawColumnCell(int row, int role);
