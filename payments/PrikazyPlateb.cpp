// The commands of the payments: the overview, a new payment from the ribbon, and the dialogs
// the overview's lent commands open.
#include "HlavniOkno.h"
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UPlatba.h"
#include "UPlatbaOpakovat.h"
#include "UPlatbaUhrada.h"
#include "UPlatbyPrehled.h"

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
