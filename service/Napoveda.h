// The group "Nápověda": the user manual opened by the system, and the about box.
#pragma once

#include <QString>

class HlavniOkno;

namespace Napoveda {

// "Napoveda/Hospodar.pdf" in the working folder, or else beside the installed program;
// the first of the two when neither exists.
QString souborNapovedy(const QString &adresarProgramu);
void rbn1HelpButtonClick(HlavniOkno &hlavni);
void actNapoveda_AboutExecute(HlavniOkno &hlavni);

} // namespace Napoveda
