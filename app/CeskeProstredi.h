// Czech whatever the machine is set to: Qt's own words (file dialogs, standard buttons) from
// Qt's Czech translation, and Czech as the default for every number and date Qt formats.
#pragma once

namespace CeskeProstredi {

// Safe to call more than once; the translation is loaded once per process.
void nastav();

} // namespace CeskeProstredi
