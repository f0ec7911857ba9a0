// The commands of vehicles and their refuellings: the overviews and new rows. The edit
// commands are lent by the overviews while they are open.
#include "vehicles/PrikazyAut.h"

#include "frames/HlavniOkno.h"
#include "vehicles/UAutaPrehled.h"
#include "vehicles/UAuto.h"
#include "vehicles/UTankovani.h"
#include "vehicles/UTankovaniPrehled.h"

// Adds two groups and then their commands. A command finds its group by the text in .skupina,
// which has to equal the .nazev given to pridejSkupinu, so a group must be renamed in both places.
// Within a group .poradi rises in steps of 10, which leaves room for commands in between.
void registrujPrikazyAut(RegistrPrikazu &registr)
{
    using namespace PrikazyAut;
    registr.pridejSkupinu({.nazev = "Auta", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 40, .potrebujeData = true});
    registr.pridej({.id = actPhm_Prehled,
                    .popisek = "&Přehled tankování",
                    .skupina = "Auta",
                    .poradi = 10,
                    .velikost = VelikostTlacitka::velke,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormTankovaniPrehled>();
                    }});
    // Also what a new payment in the category "PHM" runs.
    registr.pridej({.id = actTankovani_Nove,
                    .popisek = "&Nové tankování",
                    .skupina = "Auta",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // OtevriNovy runs first and hands back the key of the stored row, on which
                        // the overview is then placed. If the dialog is left without saving, it
                        // returns false and no overview opens.
                        h.novyZaznam<TFormTankovaniPrehled>(UTankovani::OtevriNovy);
                    }});
    // Lent by the overview while it is open.
    registr.pridej({.id = actTankovani_Editovat,
                    .popisek = "&Editovat tankování",
                    .skupina = "Auta",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView});

    // A separate group on the settings tab keeps the vehicles themselves apart from the daily
    // refuelling commands.
    registr.pridejSkupinu(
            {.nazev = "Auto / Moto", .zalozka = ZalozkaRibbonu::nastaveni, .poradi = 40, .potrebujeData = true});
    registr.pridej({.id = actAuta_Prehled,
                    .popisek = "&Přehled vozidel",
                    .skupina = "Auto / Moto",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormAutaPrehled>();
                    }});
    registr.pridej({.id = actAuta_Nove,
                    .popisek = "&Vozidlo nové",
                    .skupina = "Auto / Moto",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // Works like a new refuelling, with the vehicle dialog and the vehicle
                        // overview.
                        h.novyZaznam<TFormAutaPrehled>(UAuto::OtevriNovy);
                    }});
    // Has no .obsluha here: TFormAutaPrehled supplies the edit through pujcEditaci.
    registr.pridej({.id = actAuta_editovat,
                    .popisek = "&Editovat vozidlo",
                    .skupina = "Auto / Moto",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});
}
