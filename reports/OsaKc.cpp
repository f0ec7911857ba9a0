/*
 * Turns two figures into an axis whose ends are whole multiples of one step.
 */
#include "reports/OsaKc.h"

#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

double hezkyKrok(double rozsah, int dilku)
{
    if (rozsah <= 0.0)
        return 100.0;
    const double hruby = rozsah / dilku;
    const double mocnina = std::pow(10.0, std::floor(std::log10(hruby)));
    // The first candidate not below the raw step wins: 0 to 1234 gives 246.8, so 250, an axis to
    // 1250 and six ticks.
    for (const double k : {1.0, 2.0, 2.5, 5.0}) {
        if (k * mocnina >= hruby)
            return k * mocnina;
    }
    return 10.0 * mocnina;
}

} // namespace

void nastavOsuKc(QValueAxis *osa, double nejmensi, double nejvetsi)
{
    nejmensi = std::min(nejmensi, 0.0);
    nejvetsi = std::max(nejvetsi, 0.0);
    const double krok = hezkyKrok(nejvetsi - nejmensi, 5);
    const double od = std::floor(nejmensi / krok) * krok;
    // With both figures zero the top becomes one step, 100, so the axis keeps a height.
    const double do_ = std::max(od + krok, std::ceil(nejvetsi / krok) * krok);
    osa->setRange(od, do_);
    osa->setTickCount(int(std::lround((do_ - od) / krok)) + 1);
}
