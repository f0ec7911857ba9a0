// The command "Import výpisu", placed in the payments' group "Platby" after their commands.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyVypisu {

inline constexpr IdPrikazu actImport_Vypisu{"actImport_Vypisu"};

} // namespace PrikazyVypisu

void registrujPrikazyVypisu(RegistrPrikazu &registr);
