// The commands of the financial reports: the balances and their forecast in the payments' group
// "Finance", the monthly development and the summary in a group of their own.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyReportu {

inline constexpr IdPrikazu actFinance_Stavy_uctu{"actFinance_Stavy_uctu"};
inline constexpr IdPrikazu actFinance_Vyhled_zustatku{"actFinance_Vyhled_zustatku"};
inline constexpr IdPrikazu actPlatby_Vyvoj{"actPlatby_Vyvoj"};
inline constexpr IdPrikazu actPlatby_Sumarizace{"actPlatby_Sumarizace"};

} // namespace PrikazyReportu

void registrujPrikazyReportu(RegistrPrikazu &registr);
