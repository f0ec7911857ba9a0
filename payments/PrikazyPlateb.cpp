// The commands of the payments: the overview, a new payment from the ribbon, and the dialogs
// the overview's lent commands open.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"
#include "UPlatba.h"
#include "UPlatbaOpakovat.h"
#include "UPlatbaUhrada.h"
#include "UPlatbyPrehled.h"

void pripojPrikazyPlateb(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    TFormHlavni *h = &hlavni;
    OtviraceDialoguPlateb::aktualni() = {UPlatba::OtevriEdit, UPlatba::OtevriDuplikat, UPlatbaUhrada::OtevriUhradu,
                                         UPlatbaOpakovat::OtevriOpakovani};
    p.nastavObsluhu(Prikaz::actPrehled_Plateb, [h] { h->otevriPrehled<TFormPlatbyPrehled>(); });
    // After a saved payment the overview is shown placed on it, opened if it was not.
    p.nastavObsluhu(Prikaz::actPlatba_Nova, [h] { h->novyZaznam<TFormPlatbyPrehled>(UPlatba::OtevriNovy); });
}
