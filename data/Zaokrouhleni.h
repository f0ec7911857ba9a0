// Rounding of the stored figures to two decimals, halves to the even neighbour.
#pragma once

// Multiplies by 100, rounds to the nearest whole number (a half goes to the even neighbour)
// and divides by 100: 0.125 gives 0.12, 0.375 gives 0.38.
double ZaokrouhliNaSetiny(double value);
// The whole part of a typed number as an int, cut to the range of an int.
int CelaCast(double value);
