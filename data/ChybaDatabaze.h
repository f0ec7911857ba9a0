// The failures of the database that a user meets, told in plain Czech in one place: what
// happened and what to do as the first line, the engine's own (English) text kept apart as
// the details. Also which failures will not go away by themselves, so that a loop of writes
// stops at the first of them instead of failing once per row.
#pragma once

#include <QString>
#include <exception>

class DbError;

namespace ChybaDatabaze {

enum class Druh {
    preruseni, // the connection to the server was closed under the program
    neodpovida, // the server stopped answering or cannot be reached
    plnyDisk, // no space left for the database (or its temporary files)
    jenProCteni, // the database file, or the database itself, refuses writes
    prihlaseni, // the server refused the user name or password
    konflikt, // another user changes or holds the same row
    prilisDlouhy, // a text or a number longer than its column
    znakovaSada, // a character that the database's character set cannot hold
    duplicita, // a unique value already used
    jina, // anything else
};

// The kind from the engine's own text; the only way where no error object exists (the
// services API of backup and restore).
Druh druhZpravy(const QString &zpravaEnginu);
// The kind of a failure of the data layer: a lost connection and a failed attach are told by
// their own types, the rest by the engine's text.
Druh druh(const DbError &chyba);

// The failure stays until someone acts (frees the disk, starts the server, changes the file's
// rights): repeating the next write of a loop would only fail again.
bool jeTrvala(Druh druh);
bool jeTrvala(const DbError &chyba);

// The server is away (closed, silent or unreachable): a read fails until it is back, and
// then succeeds without the user doing anything else.
bool serverChybi(const std::exception &chyba);

// The Czech sentence for a kind: what happened and what to do. `server` ("host:port") names
// the server where there is one.
QString popisDruhu(Druh druh, const QString &server = QString());

// The engine's text (and the context number where it is not 0), for the details part.
QString podrobnosti(const DbError &chyba);

} // namespace ChybaDatabaze

// The Czech first line of a failure report for this error.
QString popisChyby(const DbError &chyba);
// The same for an engine's text alone.
QString popisChyby(const QString &zpravaEnginu);
