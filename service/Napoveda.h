// The group "Nápověda": the user manual (the PDF opened by the desktop's viewer, or its HTML in a
// window of the program's own when the desktop has no PDF viewer), and the about box.
#pragma once

#include <QString>

class HlavniOkno;

namespace Napoveda {

// "Napoveda/Hospodar.pdf" in the working folder, else beside the program ("../Napoveda/"), else
// in Debian's place ("../share/doc/hospodar/"); the first when none exists.
QString souborNapovedy(const QString &adresarProgramu);
void rbn1HelpButtonClick(HlavniOkno &hlavni);
void actNapoveda_AboutExecute(HlavniOkno &hlavni);

} // namespace Napoveda
