#pragma once
// The one place that writes the table `platba`. ZapisPlatby makes the saves of the windows: a new
// payment (the dialog, a duplicate, the receiving half of a transfer), an edit, a settlement and
// a deletion, each in one transaction with the token of the save, then the commit; and each
// occurrence of a repetition plan, committed on its own. DavkaPlateb writes many payments within the running
// transaction (a statement import, the example book), its statements prepared once for the whole batch; its caller
// commits.

#include "data/PripravenyPrikaz.h"
#include "payments/Platba.h"
#include "payments/PravidlaUhrady.h"
#include "payments/SymbolyPlatby.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>
#include <memory>

class Connection;
class Databaze;
class TokenZapisu;

namespace Platby {

class ZapisPlatby
{
public:
    explicit ZapisPlatby(Databaze &databaze) : m_databaze(databaze) { }

    // Inserts `r` when its key is -1, else updates the row of its key. Returns the row's key.
    int uloz(const Platba &r, TokenZapisu &token);
    // The same with the payment's symbols and recipient's account, written in its transaction
    // (empty ones remove those the payment had).
    int uloz(const Platba &r, const SymbolyPlatby &symboly, TokenZapisu &token);
    // Settles a payment by the settlement rule (UlozeneHodnoty): `uhrazeno` paid now on `den`,
    // over what was paid before and the amount due as the settlement dialog showed them.
    void uhrad(int id_platba, Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka, const QDate &den,
               TokenZapisu &token);
    // Deletes the payment with its symbols; a payment that came from a statement releases the
    // movement's reference with it, so that the movement can be imported again.
    void smaz(int id_platba, TokenZapisu &token);
    // An occurrence of a repetition plan: inserted and committed without a token. Nothing would
    // look one up: the plan stops at a failure whose outcome is unknown and tells the user to
    // check what was stored, and a token would cost each occurrence a statement.
    int vlozVyskyt(const Platba &r);

    // Each operation throws DbError after it has told the token of the failure and rolled back.

private:
    // `zapis` runs the statement and gives the row's key; the token (when given) follows, then the commit.
    int ulozeni(TokenZapisu *token, const std::function<int()> &zapis);
    int vlozeni(const Platba &r);

    Databaze &m_databaze;
};

// Called after every committed write of ZapisPlatby (a dialog's save, a settlement, a deletion,
// an occurrence of a plan), so that what the program computes from the payments elsewhere (the
// warning of an account running short) is computed anew. One listener; empty for none.
void nastavPoZapisu(std::function<void()> poZapisu);

// The result of a settlement in a batch.
enum class StavUhrady {
    Uhrazena, // written
    Chybi, // no payment with the key (deleted by another user)
    UzUhrazena, // its paid total is no longer the one the settlement was proposed against
};

// A settlement an import makes, with the record of the movement that pays it.
struct UhradaPohybu
{
    int id_platba = -1;
    Castka uhrazeno; // paid now, on the movement's day
    Castka drivePlaceno; // the paid total the settlement was proposed against (see DavkaPlateb::uhrad)
    QString klic; // the movement's reference or content key
    QString protiucet;
    Castka castka; // the movement's amount, signed
    QDate datum;
};

// The first settlement of a batch that could not be made and why; `chybna` is -1 when all were.
struct StavUhradImportu
{
    qsizetype chybna = -1;
    StavUhrady stav = StavUhrady::Uhrazena;
};

// The record of a movement an import links to a payment without writing one: `druh` is 'K' (the
// book had it), 'D' (the other half of a transfer in the book) or 'P' (a transfer the import made).
struct ZaznamPohybu
{
    int id_platba = -1;
    QChar druh;
    QString klic;
    QString protiucet;
    Castka castka;
    QDate datum;
};

// The settlement values of a payment as they were before a batch settled it, NULLs kept, so
// that taking the batch back restores the row exactly.
struct PuvodniUhrada
{
    std::optional<Castka> uhrazeno;
    std::optional<Castka> rozdil;
    QDate datum_uhrazeni;
};

// A new paid payment an import makes, with the record of the movement it came from.
struct PlatbaPohybu
{
    Platba platba;
    QString klic; // the movement's reference or content key
    QString protiucet;
    Castka castka; // the movement's amount, signed
    QDate datum;
};

class DavkaPlateb
{
public:
    explicit DavkaPlateb(Connection &spojeni);

    // How many payments one statement of vlozPlatbyImportu writes.
    static constexpr int VBloku = 24;
    // Writes the payments with the records of their movements (`vypis_pohyb`, kind 'N') and
    // their place in the import (`vypis_platba`), up to VBloku of them in one statement, so that
    // a server is asked once for a whole block.
    void vlozPlatbyImportu(int id_vypis_import, int id_ucet, const QList<PlatbaPohybu> &platby);
    // Settles the payments of an import as uhrad() does, VBloku at a time: one statement reads
    // and locks a block's payments, and after the checks one more settles them, keeps their
    // former values for the way back (`vypis_uhrada`) and records their movements (kind 'U').
    // Stops before writing the block of the first settlement that cannot be made, and tells
    // which; a payment settled twice in the batch counts as changed meanwhile.
    StavUhradImportu uhradPlatbyImportu(int id_vypis_import, int id_ucet, const QList<UhradaPohybu> &uhrady);
    // Records the linked movements, VBloku in one statement.
    void zaznamenejPohyby(int id_vypis_import, int id_ucet, const QList<ZaznamPohybu> &zaznamy);
    // Moves a planned payment of another account, settled by a movement of the import's account,
    // to that account, keeping where it came from for the way back (`vypis_presun`); false when
    // it is no longer on `puvodniUcet`.
    bool presunNaUcetImportu(int id_vypis_import, int id_platba, int puvodniUcet, int novyUcet);

    // Inserts a payment; returns its key.
    int vloz(const Platba &r);
    // Settles a payment by the settlement rule with `uhrazeno` paid on `den`; reads the row as it
    // is now and locks it, so that nobody settles it meanwhile. `drivePlaceno` is the paid total
    // the settlement was proposed against (0 for an unpaid payment, the first instalment for a
    // payment settled in part). `puvodne` and `nove` receive the row's values before and after.
    StavUhrady uhrad(int id_platba, Castka uhrazeno, const QDate &den, Castka drivePlaceno = Castka(),
                     PuvodniUhrada *puvodne = nullptr, UlozeniUhrady *nove = nullptr);
    // Takes a statement import back, whatever its size in three statements: the settlements it
    // made restored to the values kept in `vypis_uhrada`, the payments it moved back to their
    // accounts (`vypis_presun`), the payments it made (`vypis_platba`) deleted.
    void vratImport(int id_vypis_import);

private:
    using Bloky = QHash<int, std::shared_ptr<QSqlQuery>>; // prepared statements by their number of rows
    // The statement for `n` rows, prepared on its first use.
    QSqlQuery &blok(Bloky &bloky, int n, const std::function<QString(int)> &text);
    void spust(QSqlQuery &q);

    PripravenyPrikaz m_vlozeni;
    PripravenyPrikaz m_platba;
    PripravenyPrikaz m_uhrada;
    Connection &m_spojeni;
    Bloky m_bloky;
    Bloky m_cteniUhrad;
    Bloky m_blokyUhrad;
    Bloky m_blokyZaznamu;
};

} // namespace Platby
