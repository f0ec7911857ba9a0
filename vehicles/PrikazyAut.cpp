// The commands of vehicles and their refuellings: the overviews and new rows. The edit
// commands are lent by the overviews while they are open.
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "vehicles/UAutaPrehled.h"
#include "vehicles/UAuto.h"
#include "vehicles/UTankovani.h"
#include "vehicles/UTankovaniPrehled.h"

void pripojPrikazyAut(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actAuta_Prehled, [h] { h->otevriPrehled<TFormAutaPrehled>(); });
    p.nastavObsluhu(Prikaz::actAuta_Nove, [h] { h->novyZaznam<TFormAutaPrehled>(UAuto::OtevriNovy); });
    p.nastavObsluhu(Prikaz::actPhm_Prehled, [h] { h->otevriPrehled<TFormTankovaniPrehled>(); });
    // Also what a new payment in the category "PHM" runs.
    p.nastavObsluhu(Prikaz::actTankovani_Nove, [h] { h->novyZaznam<TFormTankovaniPrehled>(UTankovani::OtevriNovy); });
}
