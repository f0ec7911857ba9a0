#include "vehicles/UdajeTankovani.h"

#include "data/Zaokrouhleni.h"

#include <cstdlib>

UdajeTankovani SpoctiUdajeTankovani(double kilometry, double natankovano, double castka, const QDate &datum,
                                    const std::optional<PredchoziTankovani> &predchozi)
{
    UdajeTankovani u;
    if (!predchozi)
        return u;
    const qint64 dny = std::llabs(predchozi->datum.daysTo(datum));
    u.ujeto = int(qint64(CelaCast(kilometry)) - predchozi->kilometry);
    if (u.ujeto == 0) {
        u.nulovaVzdalenost = true;
        return u;
    }
    // The fuel of this refuelling was burnt over the distance driven before it.
    u.prumerna_spotreba = ZaokrouhliNaSetiny(natankovano * 100.0 / u.ujeto);
    u.naklady_km = ZaokrouhliNaSetiny(castka / u.ujeto);
    u.km_za_den = dny > 0 ? ZaokrouhliNaSetiny(double(u.ujeto) / double(dny)) : 0.0;
    return u;
}
