// The commands of accounts, categories and companies: their overviews and new rows.
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "refdata/UFirma.h"
#include "refdata/UFirmyPrehled.h"
#include "refdata/UKategorie.h"
#include "refdata/UKategoriePrehled.h"
#include "refdata/UUcet.h"
#include "refdata/UUctyPrehled.h"

void pripojPrikazyCiselniku(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actUcty_Prehled, [h] { h->otevriPrehled<TFormUctyPrehled>(); });
    p.nastavObsluhu(Prikaz::actUcty_Novy, [h] { h->novyZaznam<TFormUctyPrehled>(UUcet::OtevriNovy); });
    p.nastavObsluhu(Prikaz::actKategorie_Prehled, [h] { h->otevriPrehled<TFormKategoriePrehled>(); });
    p.nastavObsluhu(Prikaz::actKategorie_Nova, [h] { h->novyZaznam<TFormKategoriePrehled>(UKategorie::OtevriNovy); });
    p.nastavObsluhu(Prikaz::actFirmy_Prehled, [h] { h->otevriPrehled<TFormFirmyPrehled>(); });
    p.nastavObsluhu(Prikaz::actFirmy_Nova, [h] { h->novyZaznam<TFormFirmyPrehled>(UFirma::OtevriNovy); });
}
