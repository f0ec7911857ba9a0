// Backup and restore of a database on a Firebird server through the server's services
// manager, with the backup file on this computer: the backup streams from the server into
// the backup folder, a restore streams the picked file to the server.
#pragma once

#include "dlls/archivace/ChybaServeru.h"
#include "dlls/archivace/ServerFirebirdu.h"

#include <QString>

class ArchivaceNaServeru
{
public:
    ArchivaceNaServeru(const ServerFirebirdu &server, const QString &cesta);

    // A backup under the usual name (with the tag, when given) in `adresar` (created when
    // missing), with its header checked.
    bool zalohuj(const QString &adresar, QString *soubor, QString *chyba, const QString &znacka = {}) const;

    // False (with `chyba` empty) when the server answers that the database is not there.
    bool existuje(QString *chyba) const;

    // Restores `zaloha` in the place of the database. The old database stays as it was on
    // every failure: the backup is first restored beside it and read, another program
    // attached to it stops the restore, and a copy of it kept on the server comes back if
    // the final restore fails.
    bool obnov(const QString &zaloha, QString *chyba) const;

    // The database restored and read before the old one is touched.
    QString docasna() const { return m_cesta + QStringLiteral(".obnova"); }
    // The copy of the old database on the server, from the last restore.
    QString puvodni() const { return m_cesta + QStringLiteral(".pred-obnovou.fbk"); }

private:
    ChybaServeru obnovZeSouboru(const QString &zaloha, const QString &cil, bool nahradit) const;
    bool over(const QString &cesta, QString *chyba) const;
    bool vratPuvodni(QString *chyba) const;
    QString text(const ChybaServeru &chyba) const;

    ServerFirebirdu m_server;
    QString m_cesta;
};
