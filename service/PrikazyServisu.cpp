// The commands of the tab "Servis": database creation, backup and restore, the database's
// location, the update group and the help group.
#include "service/PrikazyServisu.h"

#include "frames/HlavniOkno.h"
#include "service/Aktualizace.h"
#include "service/Napoveda.h"
#include "service/UUmisteniDatabaze.h"
#include "service/Zalohovani.h"
#include "service/ZalozeniDatabaze.h"

// Registers the three groups of the tab "Servis" and, after each group, its commands. An entry is
// plain data (id, caption, group, order, icon) with a captureless lambda, so registering runs no
// command and keeps no window: the main window comes in as the lambda's argument. A command refers
// to its group by repeating the group's title, so the title in pridejSkupinu and the .skupina of
// its commands have to be changed together. The work itself lies in the namespaces the lambdas
// call.
void registrujPrikazyServisu(RegistrPrikazu &registr)
{
    using namespace PrikazyServisu;
    // Orders go up in tens here and in the commands, which leaves room between neighbours: an
    // entry with 15 fits between 10 and 20 without renumbering.
    registr.pridejSkupinu({.nazev = "Správa databáze", .zalozka = ZalozkaRibbonu::servis, .poradi = 10});
    // Enabled by the main window when there is no database to use.
    registr.pridej({.id = actDatabaze_Vytvoreni,
                    .popisek = "&Vytvoření databáze",
                    .skupina = "Správa databáze",
                    .poradi = 10,
                    .obrazek = QStyle::SP_DriveHDIcon,
                    .povoleni = Povoleni::azNaPovoleni,
                    .obsluha = [](HlavniOkno &h) {
                        // The called function picks the way itself: on a server the old database
                        // is dropped and created anew, while a local one is built under another
                        // name and then renamed over the old file.
                        ZalozeniDatabaze::actDatabaze_VytvoreniExecute(h);
                    }});
    // .povoleni is left out from here on, so the field keeps the default of its struct. Where it
    // is given it must stand between .obrazek and .obsluha, because designated initializers follow
    // the order of declaration.
    registr.pridej({.id = actDatabaze_Obnoveni,
                    .popisek = "&Obnovení databáze",
                    .skupina = "Správa databáze",
                    .poradi = 20,
                    .obrazek = QStyle::SP_DialogOpenButton,
                    .obsluha = [](HlavniOkno &h) {
                        // This can end in ukonciIhned() when the user agrees to quit after a
                        // restore, so a step added behind the call must not count on the program
                        // going on.
                        Zalohovani::actDatabaze_ObnoveniExecute(h);
                    }});
    registr.pridej({.id = actDatabaze_Zaloha,
                    .popisek = "&Záloha databáze",
                    .skupina = "Správa databáze",
                    .poradi = 30,
                    .obrazek = QStyle::SP_DialogSaveButton,
                    .obsluha = [](HlavniOkno &h) {
                        // With no local database file this returns before any window or the
                        // connection is closed.
                        Zalohovani::actDatabaze_ZalohaExecute(h);
                    }});
    registr.pridej({.id = actDatabaze_Umisteni,
                    .popisek = "&Umístění databáze",
                    .skupina = "Správa databáze",
                    .poradi = 40,
                    .obrazek = QStyle::SP_DriveNetIcon,
                    .obsluha = [](HlavniOkno &h) {
                        // The result is dropped on purpose of the flow: a saved location applies
                        // from the next start, so the open connection needs no change here.
                        UUmisteniDatabaze::Otevri(h.knihovny(), h.okno());
                    }});

    registr.pridejSkupinu({.nazev = "Aktualizace", .zalozka = ZalozkaRibbonu::servis, .poradi = 20});
    registr.pridej({.id = actAktualizace_Nastaveni,
                    .popisek = "&Nastavení",
                    .skupina = "Aktualizace",
                    .poradi = 10,
                    .obrazek = QStyle::SP_FileDialogListView,
                    .obsluha = [](HlavniOkno &h) {
                        Aktualizace::actAktualizace_NastaveniExecute(h);
                    }});
    registr.pridej({.id = actAktualizace_Kontrola_Nove_Verze,
                    .popisek = "&Kontrola nové verze",
                    .skupina = "Aktualizace",
                    .poradi = 20,
                    .obrazek = QStyle::SP_BrowserReload,
                    .obsluha = [](HlavniOkno &h) {
                        Aktualizace::KontrolaNoveVerze(h, true);
                    }});
    registr.pridej({.id = actAktualizace,
                    .popisek = "&Aktualizace",
                    .skupina = "Aktualizace",
                    .poradi = 30,
                    .obrazek = QStyle::SP_ArrowDown,
                    .obsluha = [](HlavniOkno &h) {
                        Aktualizace::actAktualizaceExecute(h);
                    }});

    registr.pridejSkupinu({.nazev = "Nápověda", .zalozka = ZalozkaRibbonu::servis, .poradi = 30});
    registr.pridej({.id = actNapoveda_Help,
                    .popisek = "&Nápověda",
                    .skupina = "Nápověda",
                    .poradi = 10,
                    .obrazek = QStyle::SP_DialogHelpButton,
                    .obsluha = [](HlavniOkno &h) {
                        Napoveda::rbn1HelpButtonClick(h);
                    }});
    registr.pridej({.id = actNapoveda_About,
                    .popisek = "&O programu",
                    .skupina = "Nápověda",
                    .poradi = 20,
                    .obrazek = QStyle::SP_MessageBoxInformation,
                    .obsluha = [](HlavniOkno &h) {
                        Napoveda::actNapoveda_AboutExecute(h);
                    }});
}
