// The unpaid planned payments of all the family's accounts, for a movement to settle one chosen
// by hand: the import proposes only the account's own payments near the statement's days.
#pragma once

#include "statements/ParovaniPohybu.h"

#include <QList>
#include <QString>

class Databaze;

namespace Vypisy {

struct PlatbaKUhrade
{
    PlanovanaPlatba platba; // its id_ucet is the account it is planned on
    QString ucet;
    QString kategorie;
    QString firma;
};

// Every planned payment not paid in full, of every account, by due day (the oldest first). The
// read is committed. Throws DbError.
QList<PlatbaKUhrade> NeuhrazenePlatby(Databaze &databaze);

// The payments the movement may settle: money going the same way (out or in).
QList<PlatbaKUhrade> ProPohyb(const QList<PlatbaKUhrade> &platby, const Pohyb &pohyb);

// The proposal to settle `p` by the movement of the account `kniha` is for; a payment of another
// account says that it moves to this one.
Navrh NavrhVolby(const Pohyb &pohyb, const PlatbaKUhrade &p, const KnihaUctu &kniha);

} // namespace Vypisy
