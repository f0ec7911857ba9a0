// The commands of vehicles and their refuellings: the overviews, new rows and the edit commands
// the overviews lend; refuelling on the tab "Hlavní", vehicles on "Nastavení".
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyAut {

inline constexpr IdPrikazu actPhm_Prehled{"actPhm_Prehled"};
inline constexpr IdPrikazu actTankovani_Nove{"actTankovani_Nove"};
inline constexpr IdPrikazu actTankovani_Editovat{"actTankovani_Editovat"};
inline constexpr IdPrikazu actAuta_Prehled{"actAuta_Prehled"};
inline constexpr IdPrikazu actAuta_Nove{"actAuta_Nove"};
inline constexpr IdPrikazu actAuta_editovat{"actAuta_editovat"};

} // namespace PrikazyAut

void registrujPrikazyAut(RegistrPrikazu &registr);
