/*
 * Plain numeric helpers without shared state: one rounds to hundredths, the other clips to int.
 */
#include "data/Zaokrouhleni.h"

#include <climits>
#include <cmath>

double ZaokrouhliNaSetiny(double value)
{
    const double scaled = value * 100.0;
    double rounded = std::round(scaled); // halves away from zero
    // An exact half is redone on the halved value: 12.5 gives 2 * round(6.25) = 12.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5)
        rounded = 2.0 * std::round(scaled / 2.0);
    return rounded / 100.0;
}

int CelaCast(double value)
{
    // NaN would slip past both range tests, and its conversion to int is undefined.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= double(INT_MAX))
        return INT_MAX;
    if (whole <= double(INT_MIN))
        return INT_MIN;
    return int(whole);
}
