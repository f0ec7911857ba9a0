#include "PrehledModel.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QPalette>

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

PrehledModel::PrehledModel(QObject *parent) : QAbstractTableModel(parent) {}

void PrehledModel::pridejSloupec(const Sloupec &sloupec)
{
    beginResetModel();
    m_sloupce.append(sloupec);
    m_indexy.append(m_vysledek.column(sloupec.pole));
    endResetModel();
}

void PrehledModel::nastavData(QueryResult vysledek)
{
    beginResetModel();
    m_vysledek = std::move(vysledek);
    m_indexy.clear();
    for (const Sloupec &s : std::as_const(m_sloupce))
        m_indexy.append(m_vysledek.column(s.pole));
    endResetModel();
}

void PrehledModel::vyprazdni()
{
    nastavData(QueryResult());
}

QVariant PrehledModel::hodnota(int row, const QString &pole) const
{
    const int col = m_vysledek.column(pole);
    if (row < 0 || row >= m_vysledek.rows.size() || col < 0)
        return QVariant();
    return m_vysledek.rows.at(row).at(col);
}

int PrehledModel::najdi(const QString &pole, const QVariant &value) const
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

int PrehledModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vysledek.rows.size());
}

int PrehledModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sloupce.size());
}

QVariant PrehledModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const int col = m_indexy.at(index.column());
    const QVariant raw = col >= 0 ? m_vysledek.rows.at(index.row()).at(col) : QVariant();
    const Sloupec &sloupec = m_sloupce.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (sloupec.formatovani)
            return sloupec.formatovani(raw);
        if (raw.isNull())
            return QString();
        if (raw.metaType().id() == QMetaType::QDate)
            return raw.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return raw.toString().trimmed();
    case Qt::UserRole:
        return raw;
    case Qt::TextAlignmentRole:
        return int(sloupec.zarovnani);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return DBGridDrawColumnCell(index.row(), role);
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
