// "Vytvoření databáze": a new empty database with the program's schema and seed rows, built
// beside the old one (or on the server) and put in its place only when it is whole.
#pragma once

class HlavniOkno;

namespace ZalozeniDatabaze {

void actDatabaze_VytvoreniExecute(HlavniOkno &hlavni);

} // namespace ZalozeniDatabaze
