// The commands of the tab "Servis": database creation, backup and restore, the database's
// location, the update group and the help group.
#include "frames/HlavniOkno.h"
#include "frames/PrikazySubsystemu.h"
#include "frames/SadaPrikazu.h"
#include "service/Aktualizace.h"
#include "service/Napoveda.h"
#include "service/UUmisteniDatabaze.h"
#include "service/Zalohovani.h"
#include "service/ZalozeniDatabaze.h"

void pripojPrikazyServisu(HlavniOkno &hlavni)
{
    SadaPrikazu &p = hlavni.prikazy();
    HlavniOkno *h = &hlavni;
    p.nastavObsluhu(Prikaz::actDatabaze_Vytvoreni, [h] { ZalozeniDatabaze::actDatabaze_VytvoreniExecute(*h); });
    p.nastavObsluhu(Prikaz::actDatabaze_Zaloha, [h] { Zalohovani::actDatabaze_ZalohaExecute(*h); });
    p.nastavObsluhu(Prikaz::actDatabaze_Obnoveni, [h] { Zalohovani::actDatabaze_ObnoveniExecute(*h); });
    p.nastavObsluhu(Prikaz::actDatabaze_Umisteni, [h] { UUmisteniDatabaze::Otevri(h->knihovny(), h->okno()); });
    p.nastavObsluhu(Prikaz::actAktualizace_Nastaveni, [h] { Aktualizace::actAktualizace_NastaveniExecute(*h); });
    p.nastavObsluhu(Prikaz::actAktualizace_Kontrola_Nove_Verze, [h] { Aktualizace::KontrolaNoveVerze(*h, true); });
    p.nastavObsluhu(Prikaz::actAktualizace, [h] { Aktualizace::actAktualizaceExecute(*h); });
    p.nastavObsluhu(Prikaz::actNapoveda_Help, [h] { Napoveda::rbn1HelpButtonClick(*h); });
    p.nastavObsluhu(Prikaz::actNapoveda_About, [h] { Napoveda::actNapoveda_AboutExecute(*h); });
}
