// The latest reading of a side book: the refuelling of a vehicle, the reading of a meter. Both
// books keep a row per reading with the thing it belongs to, its day, the state read (odometer,
// meter) and the growth since the reading before; the two dialogs look them up here alike.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Query;

// Where a book keeps its readings: the table, its key, the column of the thing read, the state
// and the growth.
struct KnihaStavu
{
    QString tabulka;
    QString klic;
    QString predmet;
    QString stav;
    QString prirustek;
};

struct StavZaznamu
{
    QDate datum;
    int stav = 0;
};

namespace PosledniStav {

// The latest state plus the growth that led to it: what the thing probably reads today; 0 when
// it has no reading yet. Of two readings on the latest day the one entered later counts.
double navrh(Query &q, const KnihaStavu &kniha, int predmet);

// The latest reading dated strictly before `den`, never the row `vlastni` (the one being edited,
// also when its day moves later); nullopt when there is none. Runs in `q`, which it leaves closed.
std::optional<StavZaznamu> predchozi(Query &q, const KnihaStavu &kniha, int predmet, const QDate &den, int vlastni);

} // namespace PosledniStav
