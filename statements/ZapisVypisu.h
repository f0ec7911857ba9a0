// Writing an imported statement: every chosen proposal in one transaction on the program's
// connection, all or nothing. A settlement stores what the settlement dialog stores, a new
// payment what the payment dialog's NULL rules give; each movement is recorded with its bank
// reference (or content key), so that nothing is imported twice, and the file with its
// fingerprint, which tells a file loaded again that it was imported before; the payments made
// and the settlements replaced are kept so that the import can be taken back.
#pragma once

#include "statements/ParovaniPohybu.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

class Databaze;

namespace Vypisy {

struct VysledekImportu
{
    bool ok = false;
    bool uzImportovan = false; // nothing was left to write of a file imported before
    int zapsano = 0; // movements written
    int uhrad = 0;
    int novych = 0;
    int prevodu = 0; // transfers written and other halves linked
    int propojenych = 0; // movements the book had already: only linked to their payments
    int id_importu = -1; // the import's row, when written
    QDate od; // the first and last booking day of the written movements
    QDate doDne;
    QString chyba; // why nothing was written (Czech): what happened and what to do
    QString podrobnosti; // the engine's own words, for "Podrobnosti"
    bool zapsanPresPreruseni = false; // the commit's answer was lost, but the import is in the book
    bool zruseno = false; // the user stopped it: nothing written
    // Nothing written because the book changed since the proposals were made (a payment settled
    // or deleted, the file imported meanwhile): the proposals are to be made again.
    bool knihaZmenena = false;
};

// Told how many of the movements to write are written; false stops the import (rolled back).
using PrubehImportu = std::function<bool(int hotovo, int celkem)>;
// Told, about once a second, that the write waits for rows another computer is writing (its
// import of the same statement, on a server); false stops the import (rolled back).
using CekaniImportu = std::function<bool()>;

// The SHA-256 of a file's content in hex: the file's fingerprint.
QString Otisk(const QByteArray &obsah);

// Writes the rows that RadekImportu::zapise() selects for the account `id_ucet`. The
// statement's own account number `cisloVypisu` is remembered for the account when it has
// none, so that the next statement finds its account by itself. Another computer's import that
// holds the same rows is waited for as long as `cekani` says; when it ends, the clash is told.
VysledekImportu Importuj(Databaze &databaze, int id_ucet, const QString &otisk, const QString &nazevSouboru,
                         const QList<RadekImportu> &radky, const KnihaUctu &kniha,
                         const QString &cisloVypisu = QString(), const PrubehImportu &prubeh = {},
                         const CekaniImportu &cekani = {});

// The note of a new payment made from a movement: the variable symbol and the message (or the
// counterparty's name), cut to the column's 40 characters and to what WIN1250 can hold.
QString PoznamkaPohybu(const Pohyb &pohyb);

} // namespace Vypisy
