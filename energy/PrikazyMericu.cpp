// The commands of energy meters: their overview and new meters.
#include "PrikazySubsystemu.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"

void pripojPrikazyMericu(TFormHlavni &hlavni)
{
    Q_UNUSED(hlavni);
}
