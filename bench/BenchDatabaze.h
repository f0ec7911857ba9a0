// The set-up the database benchmarks share: a fresh database made by the program's own creation
// code in the benchmark's folder, filled by a generator, and the bare baseline most of them
// measure against, a statement read to its end through a plain QSqlQuery.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <functional>

class BenchProstredi;
class Connection;
class Databaze;
class Query;

// Where the program keeps its database, below the benchmark's own data folder.
QString souborDatabaze(const BenchProstredi &prostredi);

// Makes `soubor` (and its folder) a new database with the program's creation steps, sets it as
// the current instance and lets `naplnit` fill it; a failure ends the benchmark. Returns the
// seconds it took.
double vytvorDatabazi(Databaze &databaze, const QString &soubor, const std::function<void()> &naplnit = {});

// The statement of `dotaz` with its parameters bound, executed forward-only through QSqlQuery
// on the connection's transaction; a failure ends the benchmark.
QSqlQuery otevriHolyPrikaz(Connection &c, const Query &dotaz);

// The statement of `dotaz` with its parameters, read forward-only through QSqlQuery, every
// value of every row, up to `nejvic` rows (all when negative). The number of rows read; the
// transaction is left open.
int holyPrikaz(Connection &c, const Query &dotaz, int nejvic = -1);

// Runs a statement and commits it; a failure ends the benchmark.
void provedAPotvrd(Databaze &databaze, const QString &sql);
