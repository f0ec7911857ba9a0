// An older book opened by this program: a backup copy is taken first, then the schema is
// upgraded in one transaction. A book of a newer program is refused. The messages and the
// backup itself are the caller's: the steps here know no window.
#pragma once

#include <QString>
#include <functional>

class Databaze;

namespace PrevodSchematu {

enum class Vysledek {
    aktualni, // nothing to do
    prevedeno, // backed up and upgraded
    novejsi, // a book of a newer program: not to be used
    zalohaSelhala, // no backup, so nothing was changed
    prevodSelhal, // the upgrade was rolled back: the book is as it was
};

struct Prubeh
{
    // Told before anything happens (the notice that the book will be upgraded).
    std::function<void()> predPrevodem;
    // Makes the backup copy while the connection is closed; the path of the backup or the
    // reason of the failure through the arguments.
    std::function<bool(QString *zaloha, QString *chyba)> zalohuj;
};

// `verze` is the book's version as read at opening. `zaloha` receives the backup's path,
// `chyba` the reason of a failure. The connection is open again afterwards, whatever the result.
Vysledek Proved(Databaze &databaze, int verze, const Prubeh &prubeh, QString *zaloha, QString *chyba);

} // namespace PrevodSchematu
