// The settings of where the database is, kept through uloziste beside the other settings:
// "db_server", "db_port", "db_cesta", and the login "db_uzivatel" and "db_heslo".
#pragma once

#include "data/UmisteniDatabaze.h"

#include <QString>

class SluzbyKnihoven;

struct NastaveniDatabaze
{
    UmisteniDatabaze umisteni;
    QString uzivatel;
    QString heslo;

    static NastaveniDatabaze cti(const SluzbyKnihoven &knihovny);
    // False when a value could not be written.
    bool zapis(const SluzbyKnihoven &knihovny) const;
};
