// The commands "Záloha databáze" and "Obnovení databáze": the main window closes its windows
// and its connection, and archivace.so does the backup or the restore.
#pragma once

class TFormHlavni;

namespace Zalohovani {

void actDatabaze_ZalohaExecute(TFormHlavni &hlavni);
void actDatabaze_ObnoveniExecute(TFormHlavni &hlavni);

} // namespace Zalohovani
