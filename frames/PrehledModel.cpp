/*
 * Holds the table behind an overview grid. PrehledModel keeps the declared columns and turns raw
 * values into display text, alignment and colours; PrehledModelKopie supplies those values from a
 * query result it has taken over whole. Columns refer to fields by name, and the copying model
 * translates the names into positions whenever the columns or the result change.
 */
#include "frames/PrehledModel.h"

#include "data/Query.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QPalette>

// Row 0 counts as 1, which is odd, so the first row is shaded; row 1 counts as 2 and gets no
// colour of its own. The black text goes with the shaded background only.
QVariant DBGridDrawColumnCell(int row, int role)
{
    const bool odd = (row + 1) % 2 == 1;
    if (!odd)
        return QVariant();
    if (role == Qt::BackgroundRole)
        return QBrush(QApplication::palette().color(QPalette::Button));
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::black);
    return QVariant();
}

PrehledModel::PrehledModel(QObject *parent) : QAbstractTableModel(parent) { }

void PrehledModel::pridejSloupec(const Sloupec &sloupec)
{
    beginResetModel();
    m_sloupce.append(sloupec);
    // Must come before endResetModel, since the views may read values again as soon as the reset
    // ends.
    sloupceZmeneny();
    endResetModel();
}

void PrehledModel::nastavBarvy(Barvy barvy)
{
    m_barvy = std::move(barvy);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int PrehledModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sloupce.size());
}

QVariant PrehledModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Sloupec &sloupec = m_sloupce.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant raw = hodnotaSloupce(index.row(), index.column());
        if (sloupec.formatovani)
            return sloupec.formatovani(raw);
        if (raw.isNull())
            return QString();
        if (raw.metaType().id() == QMetaType::QDate)
            return raw.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return raw.toString().trimmed();
    }
    case Qt::UserRole:
        return hodnotaSloupce(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(sloupec.zarovnani);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The window's colours go over the shared shading, as a painter drawn after it.
        if (m_barvy) {
            const QVariant barva = m_barvy(index.row(), sloupec.pole, role);
            // An invalid answer from the window leaves the cell to the striping below; a plain
            // QColor is wrapped in a brush.
            if (barva.isValid())
                return barva.metaType().id() == QMetaType::QColor ? QVariant(QBrush(barva.value<QColor>())) : barva;
        }
        return DBGridDrawColumnCell(index.row(), role);
    }
    default:
        return QVariant();
    }
}

QVariant PrehledModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_sloupce.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_sloupce.at(section).titulek;
    if (role == Qt::TextAlignmentRole)
        return int(m_sloupce.at(section).zarovnani);
    return QVariant();
}

PrehledModelKopie::PrehledModelKopie(QObject *parent) : PrehledModel(parent) { }

void PrehledModelKopie::naplnZ(Query &dotaz)
{
    // If open throws, nastavData is not reached and the model keeps its old rows; SQL_Refresh then
    // empties it through vyprazdni.
    dotaz.open();
    nastavData(dotaz.takeResult());
}

void PrehledModelKopie::vyprazdni()
{
    nastavData(QueryResult());
}

void PrehledModelKopie::nastavData(QueryResult vysledek)
{
    beginResetModel();
    m_vysledek = std::move(vysledek);
    sloupceZmeneny();
    endResetModel();
}

void PrehledModelKopie::sloupceZmeneny()
{
    // m_indexy runs parallel to sloupce(). A field missing from the result gets a negative index,
    // which hodnotaSloupce turns into an empty value.
    m_indexy.clear();
    for (const Sloupec &s : sloupce())
        m_indexy.append(m_vysledek.column(s.pole));
}

bool PrehledModelKopie::maPole(const QString &pole) const
{
    return m_vysledek.column(pole) >= 0;
}

QVariant PrehledModelKopie::hodnota(int row, const QString &pole) const
{
    const int col = m_vysledek.column(pole);
    if (row < 0 || row >= m_vysledek.rows.size() || col < 0)
        return QVariant();
    return m_vysledek.rows.at(row).at(col);
}

// A linear search in which the first match wins; an unknown field and an absent value both give
// -1.
int PrehledModelKopie::najdi(const QString &pole, const QVariant &value)
{
    const int col = m_vysledek.column(pole);
    if (col < 0)
        return -1;
    for (int r = 0; r < m_vysledek.rows.size(); ++r) {
        if (m_vysledek.rows.at(r).at(col) == value)
            return r;
    }
    return -1;
}

int PrehledModelKopie::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vysledek.rows.size());
}

QVariant PrehledModelKopie::hodnotaSloupce(int row, int sloupec) const
{
    // The row is not checked here; data() has already done so through checkIndex.
    const int col = m_indexy.value(sloupec, -1);
    return col >= 0 ? m_vysledek.rows.at(row).at(col) : QVariant();
}
