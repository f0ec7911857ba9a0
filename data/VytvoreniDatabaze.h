// Building a new database: the creation script and the numbered creation steps with the
// schema and the seed rows. Each step is committed by itself.
#pragma once

#include "data/DbError.h"

#include <QString>
#include <QStringList>

class Databaze;
class Query;

// A creation step that failed: its number and the database's error.
class KrokError : public DbError
{
public:
    KrokError(int krok, const DbError &error) : DbError(error.message(), error.context()), m_krok(krok) { }
    int krok() const { return m_krok; }

private:
    int m_krok;
};

namespace VytvoreniDatabaze {

constexpr int PocetKroku = 100;

QString SQLSekvence(const QString &tabulka);
QString SQLTrigger(const QString &tabulka);

// The script that creates the empty file; texts in it are quoted as SQL string literals.
QString Skript(const QString &cesta, const QString &uzivatel, const QString &heslo);

// Puts the statement and parameters of a creation step into the query; false when the step
// has no statement.
bool KrokSQL(int krok, Query &query);

// Runs the creation script, which leaves the connection on the new database.
void VytvorSoubor(Databaze &databaze);

// The creation step that brings a new book from version 1 to the newest schema version: the
// same statements as the upgrade of an existing book, in one transaction.
constexpr int KrokPrevodu = PocetKroku + 1;

// Runs the creation steps 1 to 100 (a book of version 1) and then the upgrade to the newest
// version; throws KrokError for the first step that fails.
void ProvedKroky(Databaze &databaze);
// Only the creation steps 1 to 100: a book of version 1, as the first program made it.
void ProvedKrokyVerze1(Databaze &databaze);

// The tables of a book of version 1, in the order of creation.
const QStringList &Tabulky();
// The tables of the program that the open database lacks; throws DbError when it cannot tell.
QStringList ChybejiciTabulky(Databaze &databaze);

// True when a database engine has the file open (it holds an exclusive lock on it meanwhile).
bool SouborPouzivan(const QString &cesta);

} // namespace VytvoreniDatabaze
