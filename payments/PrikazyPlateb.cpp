// The commands of the payments: a new payment from the ribbon.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"
#include "UPlatba.h"

void pripojPrikazyPlateb(TFormHlavni &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    // After a saved payment the payments overview is to be placed on it; until that overview
    // is part of the program, the save alone.
    p.nastavObsluhu(Prikaz::actPlatba_Nova, [] {
        int id = -1;
        UPlatba::OtevriNovy(id);
    });
}
