// The commands of energy meters and their readings: the overviews and new rows. Meters are
// never edited, so "Editovat měřič" gets no routine and stays disabled; "Editovat odečet" is
// lent by the readings overview while it is open.
#include "energy/UMeric.h"
#include "energy/UMericePrehled.h"
#include "energy/UOdecet.h"
#include "energy/UOdectyPrehled.h"
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"

void pripojPrikazyMericu(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actMerice_Prehled, [h] { h->otevriPrehled<TFormMericePrehled>(); });
    p.nastavObsluhu(Prikaz::actMerice_Novy, [h] { h->novyZaznam<TFormMericePrehled>(UMeric::OtevriNovy); });
    p.nastavObsluhu(Prikaz::actOdecty_Prehled, [h] { h->otevriPrehled<TFormOdectyPrehled>(); });
    p.nastavObsluhu(Prikaz::actOdecet_Novy, [h] { h->novyZaznam<TFormOdectyPrehled>(UOdecet::OtevriNovy); });
}
