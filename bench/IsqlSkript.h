// The creation of the database as one isql script: the creation script's CREATE DATABASE,
// then every creation step with its parameters written as literals and a commit after each,
// as the program commits each step.
#pragma once

#include <QString>

class Query;

namespace IsqlSkript {

// The whole script, statements ended by "^" (SET TERM is switched right after CREATE DATABASE).
QString vytvoreni(const QString &cesta, Query &krok);

// The statement of a filled query with each parameter replaced by its SQL literal.
QString sLiteraly(const Query &query);

} // namespace IsqlSkript
