// The commands of the payments: the overview and its export, a new payment, the commands the
// overview lends (settle, edit, repeat, duplicate, delete, the two sums) and their groups
// "Finance", "Platby" and "Součty plateb"; other features add to the first two.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyPlateb {

inline constexpr IdPrikazu actPrehled_Plateb{"actPrehled_Plateb"};
inline constexpr IdPrikazu actPlatby_Do_Excelu{"actPlatby_Do_Excelu"};
inline constexpr IdPrikazu actPlatba_Nova{"actPlatba_Nova"};
inline constexpr IdPrikazu actPlatba_Uhradit{"actPlatba_Uhradit"};
inline constexpr IdPrikazu actPlatba_Editovat{"actPlatba_Editovat"};
inline constexpr IdPrikazu actPlatba_Opakovat{"actPlatba_Opakovat"};
inline constexpr IdPrikazu actPlatba_Duplikovat{"actPlatba_Duplikovat"};
inline constexpr IdPrikazu actPlatba_Smazat{"actPlatba_Smazat"};
inline constexpr IdPrikazu actPlatba_Secist_Oznacene{"actPlatba_Secist_Oznacene"};
inline constexpr IdPrikazu actSecist_Castky_K_Uhrade{"actSecist_Castky_K_Uhrade"};
// Lent by the overview; the QR payments feature registers it and shows the code.
inline constexpr IdPrikazu actPlatba_QR{"actPlatba_QR"};

} // namespace PrikazyPlateb

void registrujPrikazyPlateb(RegistrPrikazu &registr);
