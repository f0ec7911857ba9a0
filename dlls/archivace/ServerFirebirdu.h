// A Firebird server of the home network and the login the library uses on it. The password
// is handed only to the client library, never shown or logged.
#pragma once

#include <QByteArray>
#include <QString>

struct ServerFirebirdu
{
    QString host;
    int port = 3050;
    QString uzivatel;
    QString heslo;

    // "host/port:what" for the client library: a database path or "service_mgr".
    QByteArray jmeno(const QString &co) const
    {
        return QStringLiteral("%1/%2:%3").arg(host.trimmed()).arg(port).arg(co).toUtf8();
    }
    // For messages: "host:port".
    QString popis() const { return QStringLiteral("%1:%2").arg(host.trimmed()).arg(port); }
};
