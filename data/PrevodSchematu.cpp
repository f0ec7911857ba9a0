#include "data/PrevodSchematu.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/UpgradeSchematu.h"

namespace PrevodSchematu {

Vysledek Proved(Databaze &databaze, int verze, const Prubeh &prubeh, QString *zaloha, QString *chyba)
{
    switch (UpgradeSchematu::Posud(verze)) {
    case UpgradeSchematu::Stav::aktualni:
        return Vysledek::aktualni;
    case UpgradeSchematu::Stav::novejsi:
        return Vysledek::novejsi;
    case UpgradeSchematu::Stav::prevest:
        break;
    }
    if (prubeh.predPrevodem)
        prubeh.predPrevodem();

    Connection &c = databaze.DBConnection;
    // The backup reads a closed book: nothing of this program is half-written in it.
    if (c.inTransaction())
        c.rollback();
    c.close();
    const bool zalohovano = prubeh.zalohuj && prubeh.zalohuj(zaloha, chyba);
    try {
        c.open();
    } catch (const DbError &e) {
        if (chyba)
            *chyba = e.message();
        return zalohovano ? Vysledek::prevodSelhal : Vysledek::zalohaSelhala;
    }
    if (!zalohovano)
        return Vysledek::zalohaSelhala;
    try {
        UpgradeSchematu::Proved(databaze, verze);
    } catch (const DbError &e) {
        if (chyba)
            *chyba = e.message();
        return Vysledek::prevodSelhal;
    }
    return Vysledek::prevedeno;
}

} // namespace PrevodSchematu
