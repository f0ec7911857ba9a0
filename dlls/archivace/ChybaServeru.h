// What went wrong in the engine or on a Firebird server, sorted from the engine's status vector
// into the few kinds a user can act on, with the engine's own words kept beside the Czech reason.
#pragma once

#include <QString>
#include <QStringList>
#include <ibase.h>

struct ChybaServeru
{
    enum class Druh {
        zadna,
        prihlaseni,
        nedostupny,
        chybiDatabaze,
        pouzivana,
        plnyDisk,
        neniZaloha,
        neuplnaZaloha,
        chybiSoubor,
        jina,
        // An error the program itself found, told in Czech in zprava.
        vlastni
    };

    Druh druh = Druh::zadna;
    // The engine's own words (English), or the program's Czech text for an error of its own.
    QString zprava;

    bool je() const { return druh != Druh::zadna; }

    // Zadna when the status vector holds no error.
    static ChybaServeru ze(const ISC_STATUS *status);
    static ChybaServeru jina(const QString &zprava) { return {Druh::vlastni, zprava}; }
    // An error that the backup tool wrote into its output ("ERROR: Backup incomplete") while the
    // service itself reported none; zadna when the output holds no error.
    static ChybaServeru zVystupu(const QStringList &radky);

    // The plain Czech sentence for the user, naming the server and the database, followed by
    // the engine's words (see sEnginem).
    QString text(const QString &server, const QString &databaze) const;
    // The same for the embedded engine and files of this computer.
    QString text() const;

    // Joins the Czech reason and the engine's words into one error text; zobrazeni splits it
    // again, so that the engine's words come as a notice of their own.
    static QString sEnginem(const QString &duvod, const QString &zpravaEnginu);
    static const QString &oddelovacEnginu();
};
