// The commands of accounts, categories and companies: an overview, a new row and the edit
// command each overview lends, in a group of the tab "Nastavení" each.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyCiselniku {

inline constexpr IdPrikazu actUcty_Prehled{"actUcty_Prehled"};
inline constexpr IdPrikazu actUcty_Novy{"actUcty_Novy"};
inline constexpr IdPrikazu actUcty_editovat{"actUcty_editovat"};
inline constexpr IdPrikazu actKategorie_Prehled{"actKategorie_Prehled"};
inline constexpr IdPrikazu actKategorie_Nova{"actKategorie_Nova"};
inline constexpr IdPrikazu actKategorie_Editovat{"actKategorie_Editovat"};
inline constexpr IdPrikazu actFirmy_Prehled{"actFirmy_Prehled"};
inline constexpr IdPrikazu actFirmy_Nova{"actFirmy_Nova"};
inline constexpr IdPrikazu actFirmy_Editovat{"actFirmy_Editovat"};

} // namespace PrikazyCiselniku

void registrujPrikazyCiselniku(RegistrPrikazu &registr);
