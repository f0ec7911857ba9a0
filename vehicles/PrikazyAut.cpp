// The commands of vehicles: their overview and new rows.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UAutaPrehled.h"
#include "UAuto.h"
#include "UHlavni.h"

void pripojPrikazyAut(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    TFormHlavni *h = &hlavni;
    p.nastavObsluhu(Prikaz::actAuta_Prehled, [h] { h->otevriPrehled<TFormAutaPrehled>(); });
    p.nastavObsluhu(Prikaz::actAuta_Nove, [h] { h->novyZaznam<TFormAutaPrehled>(UAuto::OtevriNovy); });
}
