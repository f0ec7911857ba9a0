// The commands of the payments: the overview, a new payment from the ribbon, and the dialogs
// the overview's lent commands open.
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbaOpakovat.h"
#include "payments/UPlatbaUhrada.h"
#include "payments/UPlatbyPrehled.h"

void pripojPrikazyPlateb(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    OtviraceDialoguPlateb::aktualni() = {UPlatba::OtevriEdit, UPlatba::OtevriDuplikat, UPlatbaUhrada::OtevriUhradu,
                                         UPlatbaOpakovat::OtevriOpakovani};
    p.nastavObsluhu(Prikaz::actPrehled_Plateb, [h] { h->otevriPrehled<TFormPlatbyPrehled>(); });
    // After a saved payment the overview is shown placed on it, opened if it was not.
    p.nastavObsluhu(Prikaz::actPlatba_Nova, [h] { h->novyZaznam<TFormPlatbyPrehled>(UPlatba::OtevriNovy); });
}
