// The commands of the payments: the overview, a new payment from the ribbon, the commands the
// overview lends, and the dialogs those open.
#include "payments/PrikazyPlateb.h"

#include "frames/HlavniOkno.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbaOpakovat.h"
#include "payments/UPlatbaUhrada.h"
#include "payments/UPlatbyPrehled.h"

// Describes the payments' groups and commands to the registry and connects the dialogs. A command
// with an `obsluha` carries its own action; one without it gets only its look and place here, and
// its action has to come from whoever lends it.
void registrujPrikazyPlateb(RegistrPrikazu &registr)
{
    using namespace PrikazyPlateb;
    using S = QStyle;
    const auto velke = VelikostTlacitka::velke;
    // The dialogs the overview's lent commands open.
    OtviraceDialoguPlateb &otvirace = OtviraceDialoguPlateb::aktualni();
    // Only the addresses of the opening functions are stored, so no dialog is created at
    // registration. An opener left out here would leave its lent command without the dialog to
    // open.
    otvirace.edit = UPlatba::OtevriEdit;
    otvirace.duplikat = UPlatba::OtevriDuplikat;
    otvirace.uhrada = UPlatbaUhrada::OtevriUhradu;
    otvirace.opakovani = UPlatbaOpakovat::OtevriOpakovani;

    // Commands refer to a group by this text, so renaming a group means changing `skupina` in its
    // commands as well. The steps of ten in `poradi` leave room to put something between two
    // entries without renumbering.
    registr.pridejSkupinu({.nazev = "Finance", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 10, .potrebujeData = true});
    registr.pridejSkupinu({.nazev = "Platby", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 20, .potrebujeData = true});
    registr.pridejSkupinu({.nazev = "Součty plateb", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 30});

    // The members are named initializers, which C++ accepts only in the order in which the struct
    // declares them; those left out take their defaults. The handler captures nothing and receives
    // the main window as its argument, so it holds on to no window between calls.
    registr.pridej({.id = actPrehled_Plateb,
                    .popisek = "&Přehled plateb",
                    .skupina = "Finance",
                    .poradi = 10,
                    .velikost = velke,
                    .keyTip = "F",
                    .obrazek = S::SP_FileDialogDetailedView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormPlatbyPrehled>();
                    }});
    // Has no action of its own here, and shares the `azNaPovoleni` setting with the two sums at
    // the end.
    registr.pridej({.id = actPlatby_Do_Excelu,
                    .popisek = "&Export do XLS",
                    .skupina = "Finance",
                    .poradi = 20,
                    .obrazek = S::SP_DialogSaveButton,
                    .povoleni = Povoleni::azNaPovoleni});

    // After a saved payment the overview is shown placed on it, opened if it was not.
    registr.pridej({.id = actPlatba_Nova,
                    .popisek = "&Nová platba",
                    .zkratka = "Ctrl+N",
                    .skupina = "Platby",
                    .poradi = 10,
                    .velikost = velke,
                    .keyTip = "N",
                    .obrazek = S::SP_FileIcon,
                    .obsluha = [](HlavniOkno &h) {
                        h.novyZaznam<TFormPlatbyPrehled>(UPlatba::OtevriNovy);
                    }});
    // Lent by the overview while it is open.
    registr.pridej({.id = actPlatba_Uhradit,
                    .popisek = "&Uhradit platbu",
                    .zkratka = "Ctrl+U",
                    .skupina = "Platby",
                    .poradi = 20,
                    .velikost = velke,
                    .obrazek = S::SP_DialogApplyButton});
    // Unlike settling above, editing leaves `velikost` at its default.
    registr.pridej({.id = actPlatba_Editovat,
                    .popisek = "&Editovat platbu",
                    .zkratka = "Ctrl+E",
                    .skupina = "Platby",
                    .poradi = 30,
                    .keyTip = "E",
                    .obrazek = S::SP_FileDialogContentsView});
    registr.pridej({.id = actPlatba_Opakovat,
                    .popisek = "&Opakovat platbu",
                    .zkratka = "Ctrl+O",
                    .skupina = "Platby",
                    .poradi = 40,
                    .obrazek = S::SP_BrowserReload});
    registr.pridej({.id = actPlatba_Duplikovat,
                    .popisek = "&Duplikovat platbu",
                    .zkratka = "Ctrl+D",
                    .skupina = "Platby",
                    .poradi = 50,
                    .obrazek = S::SP_FileLinkIcon});
    // The only command registered here for "Platby" that has no shortcut.
    registr.pridej({.id = actPlatba_Smazat,
                    .popisek = "&Smazat platbu",
                    .skupina = "Platby",
                    .poradi = 60,
                    .obrazek = S::SP_TrashIcon});

    // The sums stand in a group of their own, so their `poradi` starts again at 10.
    registr.pridej({.id = actPlatba_Secist_Oznacene,
                    .popisek = "&Uhrazené částky",
                    .skupina = "Součty plateb",
                    .poradi = 10,
                    .obrazek = S::SP_DialogYesButton,
                    .povoleni = Povoleni::azNaPovoleni});
    registr.pridej({.id = actSecist_Castky_K_Uhrade,
                    .popisek = "Čá&stky k úhradě",
                    .skupina = "Součty plateb",
                    .poradi = 20,
                    .obrazek = S::SP_DialogNoButton,
                    .povoleni = Povoleni::azNaPovoleni});
}
