// One database on a Firebird server as the backup library needs it: whether it is there,
// its schema version, how many other programs are attached to it, and dropping it.
// Every attach gives up after a few seconds when the server does not answer.
#pragma once

#include "dlls/archivace/ChybaServeru.h"
#include "dlls/archivace/ServerFirebirdu.h"

class DatabazeNaServeru
{
public:
    DatabazeNaServeru(const ServerFirebirdu &server, const QString &cesta);
    ~DatabazeNaServeru();
    DatabazeNaServeru(const DatabazeNaServeru &) = delete;
    DatabazeNaServeru &operator=(const DatabazeNaServeru &) = delete;

    ChybaServeru pripoj();
    void odpoj();

    // Each attaches first when not attached yet.
    ChybaServeru ctiVerzi(int *verze);
    // Attachments of users other than this one (the server's own workers are not counted).
    ChybaServeru ostatniPripojeni(int *pocet);
    // Drops the database; the server refuses while another program is attached.
    ChybaServeru smaz();

private:
    ChybaServeru cisloDotazem(const char *sql, qint64 *cislo, bool *prazdne);

    ServerFirebirdu m_server;
    QString m_cesta;
    isc_db_handle m_db = 0;
};
