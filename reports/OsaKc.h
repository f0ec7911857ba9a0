// The value axis of money in the report charts: from the lowest to the highest figure (zero
// always in), in round steps of 1, 2, 2.5 or 5 times a power of ten, about five of them.
#pragma once

class QValueAxis;

void nastavOsuKc(QValueAxis *osa, double nejmensi, double nejvetsi);
