// The commands of accounts, categories and companies: their overviews and new rows.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"
#include "UUcet.h"
#include "UUctyPrehled.h"

void pripojPrikazyCiselniku(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    TFormHlavni *h = &hlavni;
    p.nastavObsluhu(Prikaz::actUcty_Prehled, [h] { h->otevriPrehled<TFormUctyPrehled>(); });
    p.nastavObsluhu(Prikaz::actUcty_Novy, [h] { h->novyZaznam<TFormUctyPrehled>(UUcet::OtevriNovy); });
}
