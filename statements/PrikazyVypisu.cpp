// The command "Import výpisu": the import window; after an import an open payments overview
// shows the period the statement covered.
#include "statements/PrikazyVypisu.h"

#include "controls/DatumEdit.h"
#include "frames/HlavniOkno.h"
#include "payments/UPlatbyPrehled.h"
#include "statements/UImportVypisu.h"

namespace {

void importVypisu(HlavniOkno &hlavni)
{
    HlavniOkno *h = &hlavni;
    TFormImportVypisu *okno = UImportVypisu::Otevri(hlavni);
    okno->poImportu = [h](const QDate &od, const QDate &doDne) {
        TFormPlatbyPrehled *platby = h->JizVytvorenoMDIOkno<TFormPlatbyPrehled>();
        if (!platby)
            return;
        platby->datum_od->SetDate(od);
        platby->datum_do->SetDate(doDne);
        platby->SQL_Refresh(-1);
    };
}

} // namespace

void registrujPrikazyVypisu(RegistrPrikazu &registr)
{
    // After the payments' own commands in their group.
    registr.pridej({.id = PrikazyVypisu::actImport_Vypisu,
                    .popisek = "&Import výpisu",
                    .zkratka = "Ctrl+I",
                    .skupina = "Platby",
                    .poradi = 70,
                    .keyTip = "I",
                    .obrazek = QStyle::SP_DialogOpenButton,
                    .obsluha = importVypisu});
}
