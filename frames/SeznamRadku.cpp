/*
 * Builds an empty table with one column for each caption, set up for choosing rows; the caller
 * fills it.
 */
#include "frames/SeznamRadku.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget *NovySeznamRadku(const QString &jmeno, const QStringList &sloupce, QWidget *rodic)
{
    // The columns must exist before the labels are set, because setting labels adds none.
    auto *tabulka = new QTableWidget(0, int(sloupce.size()), rodic);
    tabulka->setObjectName(jmeno);
    tabulka->setHorizontalHeaderLabels(sloupce);
    tabulka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    tabulka->setTabKeyNavigation(false);
    tabulka->verticalHeader()->hide();
    tabulka->horizontalHeader()->setStretchLastSection(true);
    return tabulka;
}
