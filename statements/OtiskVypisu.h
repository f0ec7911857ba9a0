// The imports of one statement file, found by its fingerprint (the SHA-256 of its content kept in
// vypis_import.otisk). The fingerprint only tells that a file loaded again was imported before;
// what of it is in the book is decided movement by movement, by the references and content keys
// in vypis_pohyb. A file imported before may still hold movements left out then: importing them
// later is an import of its own, with a row of its own in vypis_import that can be taken back on
// its own.
#pragma once

#include <QDateTime>
#include <QString>

class Connection;

namespace Vypisy {

struct ImportySouboru
{
    int pocet = 0; // imports of the file the book keeps
    int id_ucet = -1; // the account of the latest one
    QDateTime kdy; // and its time
    QString novyOtisk; // the value a new import of the file stores
    bool importovan() const { return pocet > 0; }
};

// The imports of the file with the fingerprint `otisk`, read in the connection's transaction.
// Throws DbError.
ImportySouboru NajdiImportySouboru(Connection &connection, const QString &otisk);

// The stored value of the `cislo`-th import of a file (1 for the first): the fingerprint itself,
// then the fingerprint shortened with "#" and the number. The column is unique and only as long
// as a SHA-256 in hex, so a later import of the same file cannot store the whole fingerprint
// again, nor the whole fingerprint with a suffix; 56 of its 64 hex digits still tell files apart
// beyond any doubt, and every import of a file starts with them.
QString OtiskImportu(const QString &otisk, int cislo);

} // namespace Vypisy
