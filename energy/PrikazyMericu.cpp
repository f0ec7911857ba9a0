// The commands of energy meters and their readings: the overviews and new rows. "Editovat
// odečet" is lent by the readings overview while it is open.
#include "energy/PrikazyMericu.h"

#include "energy/UMeric.h"
#include "energy/UMericePrehled.h"
#include "energy/UOdecet.h"
#include "energy/UOdectyPrehled.h"
#include "frames/HlavniOkno.h"

// Fills the registry with two command groups, one for readings on the main tab and one for meters
// on the settings tab. The handlers are lambdas without captures: each gets the main window as its
// argument when the command runs, so registration needs no window and keeps no pointer to one.
void registrujPrikazyMericu(RegistrPrikazu &registr)
{
    using namespace PrikazyMericu;
    // The commands below name their group by this same text, so the caption and each skupina must
    // be changed together.
    registr.pridejSkupinu({.nazev = "Odečty", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 50, .potrebujeData = true});
    registr.pridej({.id = actOdecty_Prehled,
                    .popisek = "&Přehled odečtů",
                    .skupina = "Odečty",
                    .poradi = 10,
                    .velikost = VelikostTlacitka::velke,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormOdectyPrehled>();
                    }});
    registr.pridej({.id = actOdecet_Novy,
                    .popisek = "&Nový odečet",
                    .skupina = "Odečty",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // novyZaznam gets two things: the overview type the new row belongs to,
                        // and the dialog function, which reports success as a bool and hands the
                        // new key back through its int reference.
                        h.novyZaznam<TFormOdectyPrehled>(UOdecet::OtevriNovy);
                    }});
    // No obsluha is given, unlike for the two commands above; azNaPovoleni leaves the command
    // waiting to be enabled from elsewhere.
    registr.pridej({.id = actOdecty_Editovat,
                    .popisek = "&Editovat odečet",
                    .skupina = "Odečty",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});

    // The order value 50 is used again because this group sits on another tab. The positions
    // inside it also restart at 10, and the steps of ten leave room for later commands.
    registr.pridejSkupinu(
            {.nazev = "Měřiče energií", .zalozka = ZalozkaRibbonu::nastaveni, .poradi = 50, .potrebujeData = true});
    registr.pridej({.id = actMerice_Prehled,
                    .popisek = "&Přehled měřičů",
                    .skupina = "Měřiče energií",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormMericePrehled>();
                    }});
    registr.pridej({.id = actMerice_Novy,
                    .popisek = "&Nový měřič",
                    .skupina = "Měřiče energií",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        h.novyZaznam<TFormMericePrehled>(UMeric::OtevriNovy);
                    }});
    // Meters are never edited: the command stays disabled.
    registr.pridej({.id = actMerice_Editovat,
                    .popisek = "&Editovat měřič",
                    .skupina = "Měřiče energií",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});
}
