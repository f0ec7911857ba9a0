// The commands of energy meters: their overview and new meters. Meters are never edited, so
// "Editovat měřič" gets no routine and stays disabled.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"
#include "UMeric.h"
#include "UMericePrehled.h"

void pripojPrikazyMericu(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    TFormHlavni *h = &hlavni;
    p.nastavObsluhu(Prikaz::actMerice_Prehled, [h] { h->otevriPrehled<TFormMericePrehled>(); });
    p.nastavObsluhu(Prikaz::actMerice_Novy, [h] { h->novyZaznam<TFormMericePrehled>(UMeric::OtevriNovy); });
}
