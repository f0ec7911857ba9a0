// A statement on the program's connection, built as lines of text with parameters named
// with the prefix "P" (matched without regard to letter case). Opening copies every row into
// memory, so a later commit never disturbs what was read.
#pragma once

#include "data/QueryResult.h"

#include <QMetaType>
#include <QStringList>
#include <QVariant>

class Connection;
class QSqlQuery;

class Query
{
public:
    explicit Query(Connection &connection);

    // The text: lines joined by line breaks. Parameters keep their values while lines are added.
    void clearText();
    void add(const QString &line);
    void setText(const QString &text);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    void clearParams();
    void setParam(const QString &name, const QVariant &value);
    void setNull(const QString &name, QMetaType type);
    QVariant param(const QString &name) const;
    // Every parameter set, by its name in capitals without the colon (for a model that runs
    // the statement on a transaction of its own).
    const QHash<QString, QVariant> &params() const { return m_params; }

    // Reads the whole result; the query is then Active until close().
    void open();
    // Runs a statement that returns no rows.
    void exec();
    // Runs a statement that gives back one row of values (INSERT ... RETURNING) and returns
    // its first value. The driver reports such a row as endless, so only one is read.
    QVariant execVracejici();
    void close();
    bool Active() const { return m_active; }

    // Moving through the rows of an open query.
    int rowCount() const { return int(m_result.rows.size()); }
    bool isEmpty() const { return m_result.rows.isEmpty(); }
    bool eof() const { return m_row >= rowCount(); }
    void first() { m_row = 0; }
    void next() { ++m_row; }
    int recordNo() const { return m_row + 1; }
    // Places the current row on the first one whose field equals `value`; false when none does.
    bool Locate(const QString &field, const QVariant &value);

    // The value of a field of the current row, named in any letter case.
    QVariant field(const QString &name) const;
    bool hasField(const QString &name) const { return m_result.column(name) >= 0; }
    const QueryResult &result() const { return m_result; }
    // Hands the rows over (to a table model) and closes the query.
    QueryResult takeResult();

    // The statement with each ":name" replaced by "?" and the names in order of appearance.
    struct Positional
    {
        QString text;
        QStringList names;
    };
    static Positional toPositional(const QString &sql);

    // The names of an executed statement's columns, as the driver's record() gives them, read
    // from the statement's own description: record() asks the engine's catalogue once for every
    // NUMERIC column each time, a round trip apiece on a server.
    static QStringList columnNames(const QSqlQuery &q);

private:
    void prepare(QSqlQuery &q) const;
    // Runs the statement and hands it to `cti`. A statement that begins its transaction runs
    // once more on a new attachment when the old one was found dead (a server restarted
    // meanwhile): nothing of the transaction is lost by that. Within a running transaction the
    // failure is reported, as the work before it went with the attachment.
    template<class Cteni>
    void spust(Cteni &&cti);
    template<class Cteni>
    void spustJednou(Cteni &cti);

    Connection &m_connection;
    QStringList m_lines;
    QHash<QString, QVariant> m_params; // key: name in capitals, without the colon
    QueryResult m_result;
    int m_row = 0;
    bool m_active = false;
};
