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

// Positions of the rows: the total rows are 1 to 8, a payment row is this.
constexpr int PozicePlatby = 20;

} // namespace PlatbyDotaz
