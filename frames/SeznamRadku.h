// A read-only list of rows to choose one from (the history of imports, the rules, the payments
// to settle): whole rows selected, Tab leaving the list rather than walking its cells, the last
// column taking the rest of the width.
#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

QTableWidget *NovySeznamRadku(const QString &jmeno, const QStringList &sloupce, QWidget *rodic);
