// The services manager of the embedded Firebird engine: a logical backup (gbak format) of a
// database file and its restore into a new file, run in this process without a server.
#pragma once

#include <QString>

class ServiceManager
{
public:
    // Each returns false and puts the engine's message into `error` when the work failed.
    static bool backup(const QString &databaseFile, const QString &backupFile, QString *error);
    // Creates `databaseFile`, which must not exist yet.
    static bool restore(const QString &backupFile, const QString &databaseFile, QString *error);
};
