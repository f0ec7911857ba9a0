// The schema versions after the first: each adds tables only, so that an older program still
// opens a newer book. An upgrade runs every statement and records the new version in one
// transaction, so that it either happens whole or not at all.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Databaze;

namespace UpgradeSchematu {

// The newest schema version this program knows and works with.
constexpr int ZnamaVerze = 5;

enum class Stav {
    aktualni, // the book has the version this program knows
    prevest, // an older book: it has to be upgraded before use
    novejsi, // a book of a newer program: it must not be used
};
Stav Posud(int verze);

// One version's step: the statements that make it, in order, and the tables it adds (a test
// looks for them). The steps are applied in order of their version, each version once.
struct Krok
{
    int verze;
    QStringList prikazy;
    QStringList tabulky;
};

// Every step after the first version, in order; the last one's version is ZnamaVerze.
const std::vector<Krok> &Kroky();
// The step that makes version `verze` (2 .. ZnamaVerze).
const Krok &KrokVerze(int verze);

// Upgrades a book of version `odVerze` to ZnamaVerze in one transaction on the program's
// connection: each newer step's statements and its `verze` row, in order, then one commit.
// On failure everything is rolled back and the DbError is passed on; the book stays as it was.
void Proved(Databaze &databaze, int odVerze);

} // namespace UpgradeSchematu
