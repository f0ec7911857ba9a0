// The commands of the tab "Servis": database creation, restore, backup and location, the update
// group and the help group.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyServisu {

inline constexpr IdPrikazu actDatabaze_Vytvoreni{"actDatabaze_Vytvoreni"};
inline constexpr IdPrikazu actDatabaze_Obnoveni{"actDatabaze_Obnoveni"};
inline constexpr IdPrikazu actDatabaze_Zaloha{"actDatabaze_Zaloha"};
inline constexpr IdPrikazu actDatabaze_Umisteni{"actDatabaze_Umisteni"};
inline constexpr IdPrikazu actAktualizace_Nastaveni{"actAktualizace_Nastaveni"};
inline constexpr IdPrikazu actAktualizace_Kontrola_Nove_Verze{"actAktualizace_Kontrola_Nove_Verze"};
inline constexpr IdPrikazu actAktualizace{"actAktualizace"};
inline constexpr IdPrikazu actNapoveda_Help{"actNapoveda_Help"};
inline constexpr IdPrikazu actNapoveda_About{"actNapoveda_About"};

} // namespace PrikazyServisu

void registrujPrikazyServisu(RegistrPrikazu &registr);
