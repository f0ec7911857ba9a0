// The commands of the financial reports: each opens its window, or brings the open one forward.
#include "HlavniOkno.h"
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UFinanceVyvoj.h"
#include "UStavyUctu.h"
#include "USumarizace.h"

void pripojPrikazyReportu(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actFinance_Stavy_uctu, [h] { h->otevriPrehled<TFormStavyUctuPrehled>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Vyvoj, [h] { h->otevriPrehled<TFormPlatbyVyvoj>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Sumarizace, [h] { h->otevriPrehled<TFormSumarizace>(); });
}
