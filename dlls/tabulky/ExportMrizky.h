// Writes what a grid shows to an .xlsx file: its visible columns with their titles and every
// row of its result, typed as tabulky_api.h describes. The grid, its model, cursor, selection
// and scroll are left as they were.
#pragma once

#include "dlls/tabulky/SesitXlsx.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

class ExportMrizky
{
public:
    explicit ExportMrizky(QTableView *grid);

    // Writes the file, replacing an existing one only when the new one is complete.
    // False with chyba() on failure; no file is then left behind.
    bool uloz(const QString &fileName);
    QString chyba() const { return m_chyba; }

private:
    struct Sloupec
    {
        int sekce = 0;
        QString titulek;
        bool penize = false;
        // A number column's format, taken from the grid's text of its first number.
        bool formatCislaZnam = false;
        int desetiny = 0;
    };

    void nactiSloupce();
    bool zapis(const QString &fileName, const QString &tmpDir);
    // Reads a row into m_radek, whose cells are used again for every row.
    void nactiRadek(const QAbstractItemModel *model, int row);
    void nactiBunku(const QAbstractItemModel *model, int row, Sloupec &sloupec, Bunka &b) const;

    QTableView *m_grid;
    QList<Sloupec> m_sloupce;
    QList<Bunka> m_radek;
    QString m_chyba;
};

// The name offered for a new export made on `date`, without characters that file names forbid.
QString navrhovanyNazev(const QDate &date);
