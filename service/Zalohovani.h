// The commands "Záloha databáze" and "Obnovení databáze": the main window closes its windows
// and its connection, and archivace.so does the backup or the restore.
#pragma once

class HlavniOkno;

namespace Zalohovani {

void actDatabaze_ZalohaExecute(HlavniOkno &hlavni);
void actDatabaze_ObnoveniExecute(HlavniOkno &hlavni);

} // namespace Zalohovani
