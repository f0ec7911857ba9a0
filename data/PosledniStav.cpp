#include "data/PosledniStav.h"

#include "data/Query.h"

namespace PosledniStav {

namespace {

void zacni(Query &q)
{
    q.close();
    q.clearText();
    q.clearParams();
}

} // namespace

double navrh(Query &q, const KnihaStavu &kniha, int predmet)
{
    zacni(q);
    q.add(QStringLiteral("SELECT FIRST 1 %1, %2 FROM %3 WHERE %4 = :PPredmet ORDER BY datum DESC, %5 DESC")
                  .arg(kniha.stav, kniha.prirustek, kniha.tabulka, kniha.predmet, kniha.klic));
    q.setParam(QStringLiteral("PPredmet"), predmet);
    q.open();
    double vysledek = 0;
    if (!q.eof())
        vysledek = q.field(kniha.stav).toDouble() + q.field(kniha.prirustek).toDouble();
    q.close();
    return vysledek;
}

std::optional<StavZaznamu> predchozi(Query &q, const KnihaStavu &kniha, int predmet, const QDate &den, int vlastni)
{
    zacni(q);
    q.add(QStringLiteral(
                  "SELECT FIRST 1 datum, %1 FROM %2 WHERE datum < :PDatum AND %3 = :PPredmet AND %4 <> :PVlastni "
                  "ORDER BY datum DESC, %4 DESC")
                  .arg(kniha.stav, kniha.tabulka, kniha.predmet, kniha.klic));
    q.setParam(QStringLiteral("PDatum"), den);
    q.setParam(QStringLiteral("PPredmet"), predmet);
    q.setParam(QStringLiteral("PVlastni"), vlastni);
    q.open();
    std::optional<StavZaznamu> vysledek;
    if (!q.eof() && !q.field(kniha.stav).isNull())
        vysledek = StavZaznamu{q.field(QStringLiteral("datum")).toDate(), q.field(kniha.stav).toInt()};
    q.close();
    return vysledek;
}

} // namespace PosledniStav
