/*
 * Joins trimmed server and path with the port: " nas ", 3050 and "/a.fdb" give nas/3050:/a.fdb.
 */
#include "data/UmisteniDatabaze.h"

QString UmisteniDatabaze::nazevProKlienta() const
{
    return QStringLiteral("%1/%2:%3").arg(server.trimmed()).arg(port).arg(cesta.trimmed());
}

QString UmisteniDatabaze::popisServeru() const
{
    return QStringLiteral("%1:%2").arg(server.trimmed()).arg(port);
}
