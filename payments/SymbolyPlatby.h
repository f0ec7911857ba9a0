#pragma once
// What a payment's bank code carries beside the payment itself: the variable, specific and
// constant symbols and the recipient's account, kept in `platba_symboly` (one row per payment
// that has any). ZapisPlatby writes them with the payment; the statement import settles a
// planned payment by its variable symbol.

#include <QHash>
#include <QString>

#include <optional>

class Connection;
class Query;

namespace Platby {

struct SymbolyPlatby
{
    QString vs;
    QString ss;
    QString ks;
    QString protiucet; // normalised as CisloUctu::Normalizuj gives it
    bool prazdne() const { return vs.isEmpty() && ss.isEmpty() && ks.isEmpty() && protiucet.isEmpty(); }
    bool operator==(const SymbolyPlatby &) const = default;
};

// The symbols of a payment; empty ones when it has none.
SymbolyPlatby NactiSymboly(Query &dotaz, int id_platba);

// Writes (or, when empty, removes) the symbols of a payment within the running transaction.
void ZapisSymboly(Query &dotaz, int id_platba, const SymbolyPlatby &symboly);

// The variable symbol of the payment with the key, empty when it has none.
QString VariabilniSymbol(Connection &spojeni, int id_platba);

// The unpaid payments that have a variable symbol, key by symbol (leading zeros dropped, as a
// bank may give "0012345" for "12345"); a symbol that two unpaid payments share is left out, as
// it settles neither of them for certain. For the statement import's matching.
QHash<QString, int> NeuhrazenePodleVs(Connection &spojeni);

// A variable symbol as the import compares it: digits without leading zeros.
QString NormalizujVs(const QString &vs);

} // namespace Platby
