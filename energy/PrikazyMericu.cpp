// The commands of energy meters and their readings: the overviews and new rows. Meters are
// never edited, so "Editovat měřič" gets no routine and stays disabled; "Editovat odečet" is
// lent by the readings overview while it is open.
#include "HlavniOkno.h"
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UMeric.h"
#include "UMericePrehled.h"
#include "UOdecet.h"
#include "UOdectyPrehled.h"

void pripojPrikazyMericu(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actMerice_Prehled, [h] { h->otevriPrehled<TFormMericePrehled>(); });
    p.nastavObsluhu(Prikaz::actMerice_Novy, [h] { h->novyZaznam<TFormMericePrehled>(UMeric::OtevriNovy); });
    p.nastavObsluhu(Prikaz::actOdecty_Prehled, [h] { h->otevriPrehled<TFormOdectyPrehled>(); });
    p.nastavObsluhu(Prikaz::actOdecet_Novy, [h] { h->novyZaznam<TFormOdectyPrehled>(UOdecet::OtevriNovy); });
}
