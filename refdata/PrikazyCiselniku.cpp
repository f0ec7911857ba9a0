// The commands of accounts, categories and companies: their overviews and new rows; each
// overview lends the edit command of its group while it is open.
#include "refdata/PrikazyCiselniku.h"

#include "frames/HlavniOkno.h"
#include "refdata/UFirma.h"
#include "refdata/UFirmyPrehled.h"
#include "refdata/UKategorie.h"
#include "refdata/UKategoriePrehled.h"
#include "refdata/UUcet.h"
#include "refdata/UUctyPrehled.h"

// Registers three groups on the settings tab, each with an overview, a new-record and an edit
// command. A command is tied to its group by the text in skupina, which has to repeat the group's
// nazev exactly, so renaming a group means changing its three commands too. The poradi values go
// in steps of ten, which leaves room to insert a command without renumbering the rest.
void registrujPrikazyCiselniku(RegistrPrikazu &registr)
{
    using namespace PrikazyCiselniku;
    registr.pridejSkupinu({.nazev = "Účty", .zalozka = ZalozkaRibbonu::nastaveni, .poradi = 10, .potrebujeData = true});
    registr.pridej({.id = actUcty_Prehled,
                    .popisek = "&Přehled účtů",
                    .skupina = "Účty",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        // The overview type is the template argument, so the handler needs no
                        // object of its own and captures nothing.
                        h.otevriPrehled<TFormUctyPrehled>();
                    }});
    registr.pridej({.id = actUcty_Novy,
                    .popisek = "&Nový účet",
                    .skupina = "Účty",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // Takes both the overview type and the function that opens the empty
                        // dialog; UUcet::OtevriNovy hands back an id through its reference
                        // parameter. The two must belong to the same table.
                        h.novyZaznam<TFormUctyPrehled>(UUcet::OtevriNovy);
                    }});
    // There is no obsluha here: the command gets its action from the open overview, which lends it
    // under this id.
    registr.pridej({.id = actUcty_editovat,
                    .popisek = "&Editovat účet",
                    .skupina = "Účty",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});

    registr.pridejSkupinu(
            {.nazev = "Kategorie", .zalozka = ZalozkaRibbonu::nastaveni, .poradi = 20, .potrebujeData = true});
    registr.pridej({.id = actKategorie_Prehled,
                    .popisek = "&Přehled kategorií",
                    .skupina = "Kategorie",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormKategoriePrehled>();
                    }});
    registr.pridej({.id = actKategorie_Nova,
                    .popisek = "&Nová kategorie",
                    .skupina = "Kategorie",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // The category dialog is paired with the categories overview, in the same
                        // way as for accounts.
                        h.novyZaznam<TFormKategoriePrehled>(UKategorie::OtevriNovy);
                    }});
    // TFormKategoriePrehled passes this id to pujcEditaci in its constructor, and the command then
    // follows whether that overview has rows.
    registr.pridej({.id = actKategorie_Editovat,
                    .popisek = "&Editovat kategorii",
                    .skupina = "Kategorie",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});

    // With a poradi of 30 this group is numbered after accounts (10) and categories (20).
    registr.pridejSkupinu(
            {.nazev = "Firmy", .zalozka = ZalozkaRibbonu::nastaveni, .poradi = 30, .potrebujeData = true});
    registr.pridej({.id = actFirmy_Prehled,
                    .popisek = "&Přehled firem",
                    .skupina = "Firmy",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormFirmyPrehled>();
                    }});
    registr.pridej({.id = actFirmy_Nova,
                    .popisek = "&Nová firma",
                    .skupina = "Firmy",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        h.novyZaznam<TFormFirmyPrehled>(UFirma::OtevriNovy);
                    }});
    // Lent by TFormFirmyPrehled through pujcEditaci. Giving it a handler here as well would create
    // a second source for the same action.
    registr.pridej({.id = actFirmy_Editovat,
                    .popisek = "&Editovat firmu",
                    .skupina = "Firmy",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogContentsView,
                    .povoleni = Povoleni::azNaPovoleni});
}
