#pragma once
// The write of a payment as the payment dialog makes it, without its widgets: the statements,
// their parameters from the stored row, and one save (the row and its token in one transaction,
// then the commit). The dialog and the load benchmark write through the same steps.

#include "payments/Platba.h"

#include <QStringList>

class Connection;
class Query;
class TokenZapisu;

namespace Platby {

QStringList SqlVlozeni();
QStringList SqlZmeny();
// The row's values bound to the statement's parameters (not its key).
void NastavParametry(Query &q, const Platba &r);

// Saves `r`: an insert when its key is -1, else an update of that key; the token of the save
// in the same transaction; the commit. Returns the row's key. Throws DbError; the caller tells
// the token of a failure (TokenZapisu::poSelhani) and rolls back.
int UlozPlatbu(Connection &spojeni, Query &q, const Platba &r, TokenZapisu &token);

} // namespace Platby
