#include "energy/UdajeOdectu.h"

#include "data/Zaokrouhleni.h"

#include <cstdlib>

UdajeOdectu SpoctiUdajeOdectu(double stav, const QDate &datum, const std::optional<PredchoziOdecet> &predchozi)
{
    UdajeOdectu u;
    const int cely = CelaCast(stav);
    if (!predchozi) {
        u.spotreba = cely;
        return u;
    }
    const qint64 dny = std::llabs(predchozi->datum.daysTo(datum));
    const qint64 rozdil = qint64(cely) - predchozi->stav;
    u.prumerna_spotreba = dny > 0 ? ZaokrouhliNaSetiny(double(rozdil) / double(dny)) : 0.0;
    u.spotreba = int(rozdil);
    return u;
}
