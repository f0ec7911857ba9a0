// The group "Aktualizace": the settings of the check for a new version, the check itself and
// the update, each through novinky.so loaded for the command.
#pragma once

class HlavniOkno;

namespace Aktualizace {

// The program's major and minor version as one number, major * 65536 + minor.
int CisloVerze();

// `rucne` set: the command "Kontrola nové verze"; not set: the unattended check that follows
// the interval in "kontrola_nove_verze" and speaks only about a newer version (the main window
// runs it once a start, after it is shown).
void KontrolaNoveVerze(HlavniOkno &hlavni, bool rucne);
void actAktualizaceExecute(HlavniOkno &hlavni);
void actAktualizace_NastaveniExecute(HlavniOkno &hlavni);

} // namespace Aktualizace
