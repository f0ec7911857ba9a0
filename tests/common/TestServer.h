// A private Firebird 3 server for one test: its own port on 127.0.0.1, configuration, lock
// folder and security database with a known SYSDBA password. It runs as a child process of
// the test and is stopped by its process id when the object goes.
#pragma once

#include "data/UmisteniDatabaze.h"

#include <QProcess>
#include <QTemporaryDir>

class TestServer
{
public:
    static constexpr const char *Heslo = "Tajne-Heslo-1";

    TestServer();
    ~TestServer();

    // False when the server package is missing or the server did not start; why() says why.
    bool bezi() const { return m_bezi; }
    QString why() const { return m_why; }
    int port() const { return m_port; }
    // A database path in the server's folder.
    QString cesta(const QString &soubor) const;
    UmisteniDatabaze umisteni(const QString &soubor) const;
    // A new book in the server's folder with the schema and seed rows, made by the program's
    // own creation code; its location.
    UmisteniDatabaze novaKniha(const QString &soubor = QStringLiteral("hospodar.fdb")) const;
    // Freezes the server (it keeps its port but answers nothing) or lets it go on.
    void zmraz(bool zmrazit);
    // Stops the server at once (the server that goes away under its clients).
    void zastav();
    // Starts the stopped server again: the same folder, port and databases.
    bool spustZnovu();

private:
    bool pripravKonfiguraci();
    bool vytvorBezpecnostniDatabazi();
    bool spust();

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    bool m_bezi = false;
    QString m_why;
};

// Skips the calling test when no server could be started.
#define REQUIRE_SERVER(server) \
    do { \
        if (!(server).bezi()) \
            QSKIP(qPrintable(QStringLiteral("Firebird server not available: ") + (server).why())); \
    } while (false)
