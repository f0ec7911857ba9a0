/*
 * Reads and writes what the import needs from the database: the active accounts, each account's
 * remembered CSV mapping and the book that movements are matched against. The methods share the
 * query objects of m_data, so each clears its query before use and copies the results out before
 * returning. A DbError closes the query and goes on to the caller, except in mapovani.
 */
#include "statements/KnihaProImport.h"

#include "data/Databaze.h"
#include "data/DbError.h"

namespace {

// Drops the previous user's result, SQL text and parameters; add appends to the text, so leftovers
// would mix into the new statement.
Query &zacni(Query &q)
{
    q.close();
    q.clearText();
    q.clearParams();
    return q;
}

} // namespace

QList<UcetProImport> KnihaProImport::aktivniUcty() const
{
    Query &q = zacni(m_data.QPom1);
    QList<UcetProImport> ucty;
    try {
        q.add(QStringLiteral("SELECT id_ucet, nazev FROM ucet WHERE aktivni = 'A' ORDER BY nazev"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            ucty.append({q.field(QStringLiteral("id_ucet")).toInt(), q.field(QStringLiteral("nazev")).toString()});
        q.close();
    } catch (const DbError &) {
        q.close();
        throw;
    }
    return ucty;
}

std::optional<MapovaniCsv> KnihaProImport::mapovani(int id_ucet) const
{
    Query &q = m_data.QPom1;
    try {
        zacni(q);
        q.add(QStringLiteral("SELECT csv_mapovani FROM ucet_banka WHERE id_ucet = :PUcet"));
        q.setParam(QStringLiteral("PUcet"), id_ucet);
        q.open();
        const QString text = q.isEmpty() ? QString() : q.field(QStringLiteral("csv_mapovani")).toString();
        q.close();
        // An account with no row, an empty mapping and a failed query all come out as no mapping,
        // so the user is simply asked to set the columns.
        return text.isEmpty() ? std::nullopt : MapovaniCsv::fromString(text);
    } catch (const DbError &) {
        q.close();
        return std::nullopt;
    }
}

void KnihaProImport::ulozMapovani(int id_ucet, const MapovaniCsv &mapovani) const
{
    Query &q = m_data.QInsUpd1;
    try {
        zacni(q);
        // One statement covers both the first mapping of an account and a later change of it.
        q.add(QStringLiteral("UPDATE OR INSERT INTO ucet_banka (id_ucet, csv_mapovani) VALUES (:PUcet, :PMapovani) "
                             "MATCHING (id_ucet)"));
        q.setParam(QStringLiteral("PUcet"), id_ucet);
        q.setParam(QStringLiteral("PMapovani"), mapovani.toString());
        q.exec();
        m_data.DBConnection.commit();
    } catch (const DbError &) {
        q.close();
        try {
            m_data.DBConnection.rollback();
        } catch (const DbError &) {
            // A lost connection has no transaction left to undo.
        }
        // Passes on the original error, even when the rollback failed as well.
        throw;
    }
}

Vypisy::KnihaUctu KnihaProImport::knihaUctu(int id_ucet, const QString &otisk, const QDate &od,
                                            const QDate &doDne) const
{
    try {
        Vypisy::KnihaUctu kniha = Vypisy::NactiKnihu(m_data, id_ucet, otisk, od, doDne);
        // Ends the transaction the reading ran in, so it does not stay open while the user goes
        // through the import.
        m_data.DBConnection.commit();
        return kniha;
    } catch (const DbError &) {
        m_data.QPom1.close();
        throw;
    }
}
