// The work of the backup library without its dialogs: a backup of the database into a folder,
// the check of a backup's header, and a restore that replaces the database only once the
// restored copy has been opened and its schema version read.
#pragma once

#include <QDateTime>
#include <QString>

class Archivace
{
public:
    // "hospodar_2024-05-31_142501.fbk" for the database "hospodar.fdb"; a tag goes before the
    // time: "hospodar_pred-prevodem_2024-05-31_142501.fbk".
    static QString nazevZalohy(const QString &databaseFile, const QDateTime &kdy, const QString &znacka = {});
    // The "Zalohy" folder beside the folder of the database file.
    static QString vychoziAdresar(const QString &databaseFile);

    // Writes a new backup of `databaseFile` into `adresar` (created when missing) and checks it.
    static bool zalohuj(const QString &databaseFile, const QString &adresar, QString *soubor, QString *chyba,
                        const QString &znacka = {});
    // True when the file begins with the header of a logical backup.
    static bool jeZaloha(const QString &soubor);

    // Restores `zaloha` into a new file beside `cil`, opens it and reads its schema version,
    // and only then puts it in the place of `cil`. On failure `cil` is left as it was.
    static bool obnov(const QString &zaloha, const QString &cil, QString *chyba);
    // Opens the database and reads its schema version; false when it cannot.
    static bool ctiVerzi(const QString &databaseFile, int *verze, QString *chyba);

    // The newest schema version the program knows (0: unknown, no check), and why a restored
    // database of `verze` must not replace the book (empty when it may).
    static void nastavVerziProgramu(int verze);
    static QString chybaVerze(int verze);
};
