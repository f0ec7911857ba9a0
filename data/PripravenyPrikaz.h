// A statement prepared once and run many times within the running transaction, for a write of
// many rows in one transaction (a statement import). Parameters are named as in Query (":PName")
// and given in any letter case; a failure throws as Query's does.
#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

class Connection;

class PripravenyPrikaz
{
public:
    PripravenyPrikaz(Connection &connection, const QString &text);

    void setParam(const QString &name, const QVariant &value) { m_params.insert(name.toUpper(), value); }
    // Runs the statement with the parameters set so far.
    void exec();
    // Runs a statement that gives back one row (INSERT ... RETURNING, a single-row SELECT) and
    // returns its values; an empty list when it gave none.
    QVariantList execRadek();
    // The rows the last run changed.
    int zmenenychRadku() const { return m_query.numRowsAffected(); }

private:
    void spust();

    Connection &m_connection;
    QString m_text;
    QStringList m_names;
    QHash<QString, QVariant> m_params;
    QSqlQuery m_query;
    bool m_pripraven = false;
    int m_sloupcu = -1; // columns of a row given back, once known
};
