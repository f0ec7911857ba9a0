/*
 * Connects the QR payment windows to the rest of the program in one call: it sets the handlers
 * through which the payment windows show a code, then registers two commands in the group
 * "Platby".
 */
#include "qrplatba/PrikazyQrPlatby.h"

#include "payments/PrikazyPlateb.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbyPrehled.h"
#include "qrplatba/UPlatbaZQr.h"
#include "qrplatba/UQrPlatba.h"

void registrujPrikazyQrPlateb(RegistrPrikazu &registr)
{
    using S = QStyle;
    // The payments overview and the payment dialog show the code through these.
    OtviraceDialoguPlateb::aktualni().qrPlatba = UQrPlatba::OtevriProPlatbu;
    UPlatba::ZobrazeniKodu() = UQrPlatba::UkazZHodnot;

    // This command carries its own handler, which ignores the main window passed to it. The one
    // below is registered without a handler, and its key comes from PrikazyPlateb.
    registr.pridej({.id = PrikazyQrPlatby::actPlatba_Z_QR,
                    .popisek = "Platba z &QR kódu",
                    .zkratka = "Ctrl+Shift+Q",
                    .skupina = "Platby",
                    .poradi = 80,
                    .velikost = VelikostTlacitka::velke,
                    .keyTip = "Q",
                    .obrazek = S::SP_DialogOpenButton,
                    .obsluha = [](HlavniOkno &) {
                        UPlatbaZQr::Spust();
                    }});
    // Lent by the payments overview on an unpaid payment.
    registr.pridej({.id = PrikazyPlateb::actPlatba_QR,
                    .popisek = "QR &platba",
                    .zkratka = "Ctrl+Shift+P",
                    .skupina = "Platby",
                    .poradi = 90,
                    .keyTip = "R",
                    .obrazek = S::SP_ComputerIcon});
}
