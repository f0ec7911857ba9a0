// What went wrong on a Firebird server, sorted from the engine's status vector into the few
// kinds a user can act on, with the engine's own words kept for the rest.
#pragma once

#include <QString>
#include <ibase.h>

struct ChybaServeru
{
    enum class Druh { zadna, prihlaseni, nedostupny, chybiDatabaze, pouzivana, jina };

    Druh druh = Druh::zadna;
    QString zprava;

    bool je() const { return druh != Druh::zadna; }

    // Zadna when the status vector holds no error.
    static ChybaServeru ze(const ISC_STATUS *status);
    static ChybaServeru jina(const QString &zprava) { return {Druh::jina, zprava}; }

    // The plain Czech sentence for the user, naming the server and the database.
    QString text(const QString &server, const QString &databaze) const;
};
