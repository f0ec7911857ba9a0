// The commands of the financial reports: each opens its window, or brings the open one forward.
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "reports/UFinanceVyvoj.h"
#include "reports/UStavyUctu.h"
#include "reports/USumarizace.h"

void pripojPrikazyReportu(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actFinance_Stavy_uctu, [h] { h->otevriPrehled<TFormStavyUctuPrehled>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Vyvoj, [h] { h->otevriPrehled<TFormPlatbyVyvoj>(); });
    p.nastavObsluhu(Prikaz::actPlatby_Sumarizace, [h] { h->otevriPrehled<TFormSumarizace>(); });
}
