// The token of one dialog's write, stored with the row in the same transaction. When the
// connection breaks during the commit, nobody knows whether the row landed; the next attempt
// looks the token up first and writes again only when it is not there, so a save is never doubled.
#pragma once

#include <QString>
#include <optional>

class DbError;
class Query;

class TokenZapisu
{
public:
    // The token the coming write carries: a new one, unless an attempt with an unknown outcome waits.
    QString token();
    // Within the write's transaction, before its commit: the token with the table and the row's key.
    void zapis(Query &q, const QString &tabulka, int idZaznamu);
    // After a failed write: a lost or silent connection leaves its commit unknown.
    void poSelhani(const DbError &chyba);
    // After a commit that answered.
    void poUlozeni();

    // An attempt waits whose commit is unknown.
    bool nejisty() const { return m_nejisty; }
    // Looks the waiting attempt up: the key of the row it stored when it landed, nothing when it
    // did not (the attempt is then forgotten and the next write goes ahead). Throws DbError while
    // the server is still away.
    std::optional<int> zjisti(Query &q);

private:
    QString m_token;
    bool m_nejisty = false;
};
