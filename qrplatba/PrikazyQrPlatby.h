// The commands of QR payments: "Platba z QR kódu" (group "Platby") and "QR platba", which the
// payments overview lends; and the code's button of the payment dialog.
#pragma once

#include "frames/RegistrPrikazu.h"

namespace PrikazyQrPlatby {

inline constexpr IdPrikazu actPlatba_Z_QR{"actPlatba_Z_QR"};

} // namespace PrikazyQrPlatby

void registrujPrikazyQrPlateb(RegistrPrikazu &registr);
