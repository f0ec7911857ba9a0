/*
 * Decides at opening whether the database can be used with this program, converting it when
 * needed. The work is done by PrevodSchematu; here it gets two callbacks, one to tell the user and
 * one to make the backup, and its result is turned into a message. True is returned for a database
 * that is current or has just been converted, false in the other cases.
 */
#include "service/PrevodPriOtevreni.h"

#include "data/PrevodSchematu.h"
#include "data/UpgradeSchematu.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "service/Zalohovani.h"

#include <QDir>

namespace {

// Ends each of the three messages of failure, which is why their own texts close with a space.
const QString bezDatabaze = QStringLiteral("Do té doby jsou příkazy pro práci s daty vypnuté.");

} // namespace

bool PrevodPriOtevreni::Proved(HlavniOkno &hlavni, int verze)
{
    PrevodSchematu::Prubeh prubeh;
    prubeh.predPrevodem = [&hlavni] {
        Hlasky::Informace(QStringLiteral("Databázi je potřeba převést na novou verzi. Nejdříve se udělá záloha "
                                         "databáze do složky Zalohy, potom se databáze převede."),
                          hlavni.okno());
    };
    // The busy cursor belongs to the backup alone; `busy` goes at the return. The parameters hide
    // the outer variables of the same names.
    prubeh.zalohuj = [&hlavni](QString *zaloha, QString *chyba) {
        BusyCursor busy;
        return Zalohovani::ZalohaPredPrevodem(hlavni, zaloha, chyba);
    };
    // Filled during the conversion: the backup's path for the messages that name the file, the
    // error text for the two failures.
    QString zaloha;
    QString chyba;
    const PrevodSchematu::Vysledek vysledek = PrevodSchematu::Proved(hlavni.data(), verze, prubeh, &zaloha, &chyba);
    using V = PrevodSchematu::Vysledek;
    // There is no default branch, so a compiler can warn when a new result is not handled here;
    // the return after the switch covers any other value by refusing the database.
    switch (vysledek) {
    case V::aktualni:
        return true;
    case V::prevedeno:
        Hlasky::Informace(QStringLiteral("Databáze byla převedena na verzi %1. Záloha původní databáze je v souboru "
                                         "%2.")
                                  .arg(UpgradeSchematu::ZnamaVerze)
                                  .arg(QDir::toNativeSeparators(zaloha)),
                          hlavni.okno());
        return true;
    case V::novejsi:
        Hlasky::Upozorneni(QStringLiteral("Databáze má verzi %1, kterou tento program nezná (zná nejvýše verzi %2). "
                                          "Databázi otevřete novější verzí programu. ")
                                           .arg(verze)
                                           .arg(UpgradeSchematu::ZnamaVerze)
                                   + bezDatabaze,
                           hlavni.okno());
        return false;
    // No file is named, because without a finished backup there is none to offer; the failed
    // conversion below does name it.
    case V::zalohaSelhala:
        Hlasky::ChybaOperace(QStringLiteral("Zálohu databáze se nepodařilo udělat, proto databáze nebyla převedena "
                                            "a zůstala beze změny. ")
                                     + bezDatabaze,
                             chyba, 0, hlavni.okno());
        return false;
    case V::prevodSelhal:
        Hlasky::ChybaOperace(QStringLiteral("Databázi se nepodařilo převést na novou verzi; zůstala beze změny. "
                                            "Záloha je v souboru %1. ")
                                             .arg(QDir::toNativeSeparators(zaloha))
                                     + bezDatabaze,
                             chyba, 0, hlavni.okno());
        return false;
    }
    return false;
}
