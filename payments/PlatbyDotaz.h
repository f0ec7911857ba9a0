// The statement of the payments overview: eight total rows, the paid and the unpaid payments
// of a period, each block restricted by the same filters; every value a bound parameter.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Query;

// The filters of the payments overview as values; -1 for "all" in the three lists.
struct FiltrPlateb
{
    QDate datumOd;
    QDate datumDo;
    int ucet = -1;
    int kategorie = -1;
    std::optional<double> uhrazenoOd; // set only for an amount above 0
    std::optional<double> uhrazenoDo;
    QString poznamka;
    int firma = -1;
    bool jenNeuhrazene = false;
};

namespace PlatbyDotaz {

// Clears the query and writes the whole statement with its parameters.
void SestavSQL(Query &q, const FiltrPlateb &filtr);
// The condition lines of one block, each beginning with "AND".
void PridejPodminky(Query &q, const FiltrPlateb &filtr);
void PridejRazeni(Query &q);

// The same rows read in parts, so that a long period shows its first screen without sorting
// every payment: the sums of the eight total rows grouped by category and account, and the
// paid and the unpaid payments each newest first through a descending index (rows of one day
// come in no particular order; the reader puts them in the order of the account names).
// The totals' rows also count their payments, which tells roughly how many the blocks hold;
// with `seradit` a block is sorted by the engine instead, for a filter that leaves few rows.
void SestavSoucty(Query &q, const FiltrPlateb &filtr);
void SestavUhrazene(Query &q, const FiltrPlateb &filtr, bool seradit = false);
void SestavNeuhrazene(Query &q, const FiltrPlateb &filtr, bool seradit = false);
// Every account with its place in the order of the names (equal names share it).
void SestavPoradiUctu(Query &q);
// Every category with its direction.
void SestavSmeryKategorii(Query &q);

// The label and the direction of total row `pozice` (1 to 8); planned from row 5 on.
QString PopisekSouctu(int pozice);
char SmerSouctu(int pozice);
// Whether the row's rozdil is the sum of amounts due minus the sum of paid amounts.
bool RozdilZeSum(int pozice);

// Positions of the rows: the total rows are 1 to 8, a payment row is this.
constexpr int PozicePlatby = 20;

} // namespace PlatbyDotaz
