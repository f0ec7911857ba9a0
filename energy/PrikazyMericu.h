// The commands of energy meters and their readings: the overviews, new rows and the edit
// commands; readings on the tab "Hlavní", meters on "Nastavení".
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyMericu {

inline constexpr IdPrikazu actOdecty_Prehled{"actOdecty_Prehled"};
inline constexpr IdPrikazu actOdecet_Novy{"actOdecet_Novy"};
inline constexpr IdPrikazu actOdecty_Editovat{"actOdecty_Editovat"};
inline constexpr IdPrikazu actMerice_Prehled{"actMerice_Prehled"};
inline constexpr IdPrikazu actMerice_Novy{"actMerice_Novy"};
inline constexpr IdPrikazu actMerice_Editovat{"actMerice_Editovat"};

} // namespace PrikazyMericu

void registrujPrikazyMericu(RegistrPrikazu &registr);
