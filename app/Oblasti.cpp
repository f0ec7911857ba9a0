#include "app/Oblasti.h"

#include "energy/PrikazyMericu.h"
#include "payments/PrikazyPlateb.h"
#include "qrplatba/PrikazyQrPlatby.h"
#include "refdata/PrikazyCiselniku.h"
#include "reports/PrikazyReportu.h"
#include "service/PrikazyServisu.h"
#include "statements/PrikazyVypisu.h"
#include "vehicles/PrikazyAut.h"

// A new feature is one more entry here; its commands say themselves where they go on the ribbon.
void registrujOblasti(RegistrPrikazu &registr)
{
    for (auto registruj :
         {registrujPrikazyPlateb, registrujPrikazyQrPlateb, registrujPrikazyVypisu, registrujPrikazyReportu,
          registrujPrikazyAut, registrujPrikazyMericu, registrujPrikazyCiselniku, registrujPrikazyServisu})
        registruj(registr);
}
