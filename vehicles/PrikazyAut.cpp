// The commands of vehicles: their overview and new rows.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"

void pripojPrikazyAut(TFormHlavni &hlavni)
{
    Q_UNUSED(hlavni);
}
