// The way back from a statement import: the imports of an account as the history lists them,
// and taking one back in one transaction. The payments it made are deleted, the settlements it
// made restored, its references, bank numbers and file fingerprint released, so that the same
// file can be imported again; nothing is taken back when something made later depends on it.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Databaze;

namespace Vypisy {

struct ImportVHistorii
{
    int id_importu = -1;
    QDateTime kdy;
    QString soubor;
    int pohybu = 0; // movements written or linked
    int uhrad = 0;
    int novych = 0;
    int prevodu = 0;
    int propojenych = 0; // movements the book had: linked only
};

// The imports of the account, the newest first. Throws DbError.
QList<ImportVHistorii> HistorieImportu(Databaze &databaze, int id_ucet);

struct VysledekVraceni
{
    bool ok = false;
    QString chyba; // why nothing was taken back (Czech)
    QString podrobnosti; // the engine's words, when it was the engine
};

// Takes the import back, all or nothing, and commits.
VysledekVraceni VratImport(Databaze &databaze, int id_importu);

} // namespace Vypisy
