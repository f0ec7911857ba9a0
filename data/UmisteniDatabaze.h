// Where the database is: the embedded file of this computer (no server given), or a database
// on a Firebird server of the home network, named to the client as "host/port:path".
#pragma once

#include <QString>

struct UmisteniDatabaze
{
    static constexpr int VychoziPort = 3050;
    // Where a Debian Firebird 3 server keeps its databases by default.
    static QString vychoziCesta() { return QStringLiteral("/var/lib/firebird/3.0/data/hospodar.fdb"); }

    QString server;
    int port = VychoziPort;
    QString cesta = vychoziCesta();

    bool naServeru() const { return !server.trimmed().isEmpty(); }
    // The name the client library attaches to: "host/port:path".
    QString nazevProKlienta() const;
    // For messages: "host:port".
    QString popisServeru() const;
};
