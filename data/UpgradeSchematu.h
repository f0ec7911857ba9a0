// The schema versions after the first: each adds tables only, so that an older program still
// opens a newer book. An upgrade runs every statement and records the new version in one
// transaction, so that it either happens whole or not at all.
#pragma once

#include <QString>
#include <QStringList>

class Databaze;

namespace UpgradeSchematu {

// The newest schema version this program knows and works with.
constexpr int ZnamaVerze = 2;

enum class Stav {
    aktualni, // the book has the version this program knows
    prevest, // an older book: it has to be upgraded before use
    novejsi, // a book of a newer program: it must not be used
};
Stav Posud(int verze);

// The statements of version 2, in order: the bank numbers of accounts and companies, the
// imported statements with their movements, and the tokens of dialog writes.
const QStringList &PrikazyVerze2();
// The tables version 2 adds, in their order.
const QStringList &TabulkyVerze2();

// Upgrades a book of version `odVerze` to ZnamaVerze in one transaction on the program's
// connection: every statement, then one `verze` row for each new version, then one commit.
// On failure everything is rolled back and the DbError is passed on; the book stays as it was.
void Proved(Databaze &databaze, int odVerze);

} // namespace UpgradeSchematu
