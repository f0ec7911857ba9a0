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

#include <functional>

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
    // Removes the payment with its symbols.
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

// The result of a settlement in a batch.
enum class StavUhrady {
    Uhrazena, // written
    Chybi, // no payment with the key (deleted by another user)
    UzUhrazena, // it has a day of payment already (settled by another user)
};

class DavkaPlateb
{
public:
    explicit DavkaPlateb(Connection &spojeni);

    // Inserts a payment; returns its key.
    int vloz(const Platba &r);
    // Settles an unpaid payment by the settlement rule with `uhrazeno` paid on `den`; reads the row
    // as it is now and locks it, so that nobody settles it meanwhile.
    StavUhrady uhrad(int id_platba, Castka uhrazeno, const QDate &den);

private:
    PripravenyPrikaz m_vlozeni;
    PripravenyPrikaz m_platba;
    PripravenyPrikaz m_uhrada;
};

} // namespace Platby
