// The commands "Záloha databáze" and "Obnovení databáze": the main window closes its windows
// and its connection, and archivace.so does the backup or the restore.
#pragma once

#include <QString>

class HlavniOkno;

namespace Zalohovani {

void actDatabaze_ZalohaExecute(HlavniOkno &hlavni);
void actDatabaze_ObnoveniExecute(HlavniOkno &hlavni);

// The copy taken before the program changes the book on its own (an upgrade of its schema):
// no dialog, into the "Zalohy" folder of the data folder, named as the copy before the upgrade.
// The connection must be closed. `zaloha` receives the backup's path, `chyba` the reason.
bool ZalohaPredPrevodem(HlavniOkno &hlavni, QString *zaloha, QString *chyba);

} // namespace Zalohovani
