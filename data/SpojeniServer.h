// Talking to a Firebird server through the client library: an attach that gives up after a
// few seconds and says in plain Czech why it failed, the database's schema version, and
// dropping a database on the server.
#pragma once

#include "data/DbError.h"
#include "data/UmisteniDatabaze.h"

namespace SpojeniServer {

// Seconds the client waits for a server before it gives up.
constexpr int CasovyLimit = 4;

enum class Stav { vPoradku, nedostupny, spatneHeslo, chybiDatabaze, nespravnaDatabaze, chyba };

struct Vysledek
{
    Stav stav = Stav::chyba;
    // The engine's own message (empty when all is well).
    QString zpravaServeru;
    // The schema version, when it was read.
    int verze = -1;

    bool ok() const { return stav == Stav::vPoradku; }
};

// The plain Czech answer for a result, naming the server and the path.
QString text(const Vysledek &vysledek, const UmisteniDatabaze &umisteni);

// Attaches to the database and detaches again; never waits longer than CasovyLimit seconds
// for the server.
Vysledek pripoj(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo);

// Attaches, then reads the schema version over a connection of its own.
Vysledek zjistiVerzi(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo);

// Drops the database on the server; throws DbError when it cannot.
void smazDatabazi(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo);

} // namespace SpojeniServer

// A failed attach to a server, with its kind, so that start-up and creation can tell a
// missing database from a server that does not answer.
class SpojeniError : public DbError
{
public:
    // `text`: the plain Czech answer; `zpravaServeru`: the engine's own text, when there is one.
    SpojeniError(SpojeniServer::Stav stav, const QString &text, const QString &zpravaServeru = QString())
        : DbError(text), m_stav(stav), m_zpravaServeru(zpravaServeru)
    { }
    SpojeniServer::Stav stav() const { return m_stav; }
    QString zpravaServeru() const { return m_zpravaServeru; }

private:
    SpojeniServer::Stav m_stav;
    QString m_zpravaServeru;
};
