// The command "Import výpisu": the import window; after an import an open payments overview
// shows the period the statement covered.
#include "controls/DatumEdit.h"
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "payments/UPlatbyPrehled.h"
#include "statements/UImportVypisu.h"

void pripojPrikazyVypisu(HlavniOkno &hlavni)
{
    HlavniOkno *h = &hlavni;
    hlavni.prikazy().nastavObsluhu(Prikaz::actImport_Vypisu, [h] {
        TFormImportVypisu *okno = UImportVypisu::Otevri(*h);
        okno->poImportu = [h](const QDate &od, const QDate &doDne) {
            TFormPlatbyPrehled *platby = h->JizVytvorenoMDIOkno<TFormPlatbyPrehled>();
            if (!platby)
                return;
            platby->datum_od->SetDate(od);
            platby->datum_do->SetDate(doDne);
            platby->SQL_Refresh(-1);
        };
    });
}
