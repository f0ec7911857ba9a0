// The entries of tabulky.so, the maker's export of an overview grid to an .xlsx workbook, and
// what the library reads from the grid's model.
//
// Columns: the grid's columns that are not hidden, in the order the user sees them; the title
// of each is the model's headerData(section, Qt::Horizontal, Qt::DisplayRole).
//
// Cells: data(index, Qt::UserRole) is the raw value; its type decides the cell:
//   QDate                      a date cell (format "d.m.yyyy"), QDateTime a date-and-time cell;
//   double, float              a number with as many decimals as the Qt::DisplayRole text of the
//                              column's first number shows;
//   int, qlonglong, ...        a whole number;
//   a null or invalid variant  an empty cell;
//   anything else (QString)    the text of Qt::DisplayRole.
// A model without Qt::UserRole values is exported as the texts of Qt::DisplayRole.
// Money: a number is written in the money format #,##0.00\ "Kč" when its column answers true to
// headerData(section, Qt::Horizontal, TabulkyRolePenize), or, for models that do not mark their
// columns, when the Qt::DisplayRole text of the column's first number ends in "Kč".
// Total rows: a row whose data(index, TabulkyRoleSoucet) is true in its first exported column
// is written bold and blue.
//
// Rows: ALL rows of the result, read without changing the model the grid shows. A model whose
// rows are fetched on demand offers the invokable method
//     Q_INVOKABLE QAbstractItemModel *kopieProExport() const;
// which returns a new model of the same result (same columns and roles), independent of the
// grid's model, with no parent: the library owns it and deletes it. The library reads its rows
// from 0 on and, while canFetchMore(QModelIndex()) is true, calls fetchMore(QModelIndex()). The
// copy may append the next batch (beginInsertRows) or, to keep one batch in memory, replace the
// rows it holds by the next batch (beginResetModel/endResetModel): after a reset the library goes
// on from row 0. A copy that cannot read its result returns nullptr; one that fails part-way sets
// its property "chybaCteni" (a QString) to a Czech message and stops offering more rows; either
// way the export fails with that message and no file is left behind.
// A model without the method is read itself; when it can fetch more, the library fetches the rest
// into it (the grid then holds every row). Current index, selection and scroll are kept.
//
// Strings are zero-terminated UTF-16.
#pragma once

#include <QtCore/qnamespace.h>

class QTableView;

// Role of headerData(section, Qt::Horizontal): true for a money column.
constexpr int TabulkyRolePenize = Qt::UserRole + 0x5401;
// Role of data(): true in the cells of a total row.
constexpr int TabulkyRoleSoucet = Qt::UserRole + 0x5402;

extern "C" {
// Offers a save dialog in the user's documents folder with the name
// "Přehled plateb <d.M.yyyy>.xlsx" and writes the grid there. True when the file was written;
// false when the user cancelled or the export failed (the failure shown in a message box).
typedef bool (*GridToExcelFn)(QTableView *grid);
// The same without the dialog: writes the grid to `fileName` (used by tests and scripts).
typedef bool (*GridToExcelSouborFn)(QTableView *grid, const char16_t *fileName);
}
