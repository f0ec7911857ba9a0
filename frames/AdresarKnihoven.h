// Where the maker's libraries are, seen from the program's folder: "../Dlls/" beside it (a build
// tree, or an install of that shape), else "../lib/hospodar/" (Debian's places: /usr/bin with
// /usr/lib/hospodar).
#pragma once

#include <QString>

namespace AdresarKnihoven {

// The folder, with a trailing "/". When neither exists, the first: messages then name both.
QString slozka(const QString &adresarProgramu);
// "Knihovny programu se hledají ve složkách … a …": the folders searched, for the messages
// about a missing library.
QString hledaneSlozky(const QString &adresarProgramu);

} // namespace AdresarKnihoven
