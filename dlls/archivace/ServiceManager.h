// The services manager of Firebird: a logical backup (gbak format) of a database and its
// restore, either by the embedded engine in this process on files of this computer, or by a
// server of the network with the backup streamed between the server and this computer.
#pragma once

#include "dlls/archivace/ChybaServeru.h"
#include "dlls/archivace/ServerFirebirdu.h"

#include <QString>

class QIODevice;

class ServiceManager
{
public:
    // Embedded: each returns false and puts the engine's message into `error` when the work failed.
    static bool backup(const QString &databaseFile, const QString &backupFile, QString *error);
    // Creates `databaseFile`, which must not exist yet.
    static bool restore(const QString &backupFile, const QString &databaseFile, QString *error);

    // On a server: the backup of `databasePath` arrives through the network and goes to `out`.
    static ChybaServeru backup(const ServerFirebirdu &server, const QString &databasePath, QIODevice &out);
    // The backup read from `in` is sent to the server and restored as `databasePath`. With
    // `replace` an existing database is dropped first, which the server refuses while another
    // program is attached to it; without, an existing database stops the restore.
    static ChybaServeru restore(const ServerFirebirdu &server, QIODevice &in, const QString &databasePath,
                                bool replace);
    // Backup and restore with the backup file on the server itself (a path on the server).
    static ChybaServeru backupOnServer(const ServerFirebirdu &server, const QString &databasePath,
                                       const QString &backupPath);
    static ChybaServeru restoreOnServer(const ServerFirebirdu &server, const QString &backupPath,
                                        const QString &databasePath);
};
