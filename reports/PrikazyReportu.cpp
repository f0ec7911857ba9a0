// The commands of the financial reports: each opens its window, or brings the open one forward.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UFinanceVyvoj.h"
#include "UHlavni.h"
#include "UStavyUctu.h"
#include "USumarizace.h"

void pripojPrikazyReportu(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    TFormHlavni *h = &hlavni;
    p.nastavObsluhu(Prikaz::actFinance_Stavy_uctu, [h] { h->otevriPrehled<TFormStavyUctuPrehled>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Vyvoj, [h] { h->otevriPrehled<TFormPlatbyVyvoj>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Sumarizace, [h] { h->otevriPrehled<TFormSumarizace>(); });
}
