// Reading long results a batch at a time on an attachment of their own: each cursor runs in a
// read-only read-committed transaction of its own, which a commit of the program's write
// transaction neither closes nor waits for, and which holds back no garbage collection.
#pragma once

#include "data/PreruseniSpojeni.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Connection;
class Query;

// A second attachment to the program's database (the file, or the database on the server),
// used only for reading.
class ReadConnection
{
public:
    // Attaches with the connection's database, user and password; throws DbError on failure,
    // PreruseniSpojeni when the server is not reachable.
    explicit ReadConnection(const Connection &connection);
    ~ReadConnection();
    ReadConnection(const ReadConnection &) = delete;
    ReadConnection &operator=(const ReadConnection &) = delete;

    // The name the client attached to: the file, or "host/port:path".
    QString database() const { return m_database; }
    unsigned int *handle() { return &m_handle; } // isc_db_handle
    // Whether the attachment was found dead: the next reader attaches anew.
    bool preruseno() const { return m_preruseno; }
    // Whether that was because the server stopped answering (rather than refusing).
    bool neodpovidal() const { return m_neodpovidal; }
    // Watches one call (on a server only), as the program's connection does.
    [[nodiscard]] HlidacOdpovedi::Hlidka hlidej() { return m_hlidac.hlidej(m_server.isEmpty() ? 0u : m_handle); }
    // Throws the error of a failed call: PreruseniSpojeni when the connection is gone.
    [[noreturn]] void selhani(const intptr_t *status);

private:
    QString m_database;
    QString m_server; // "host:port"; empty for the embedded file
    unsigned int m_handle = 0;
    bool m_preruseno = false;
    bool m_neodpovidal = false;
    HlidacOdpovedi m_hlidac;
};

// One opened statement of a Query (its text and its parameters, bound by name) and its rows,
// read forward. Text comes as UTF-8, dates as day numbers, amounts as whole cents.
class ReadCursor
{
public:
    ReadCursor(std::shared_ptr<ReadConnection> connection, const Query &query);
    // The same with the text and the values of its parameters (keyed by name in capitals).
    ReadCursor(std::shared_ptr<ReadConnection> connection, const QString &text, const QVariantHash &params);
    // The parameters a query's text names, with their values, keyed by name in capitals.
    static QVariantHash parametersOf(const Query &query);
    ~ReadCursor();
    ReadCursor(const ReadCursor &) = delete;
    ReadCursor &operator=(const ReadCursor &) = delete;

    int columnCount() const { return int(m_columns.size()); }
    const QStringList &columnNames() const { return m_names; } // in capitals
    // The index of a column named in any letter case, or -1.
    int column(const QString &name) const { return int(m_names.indexOf(name.toUpper())); }

    // Moves to the next row; false at the end of the result, where the cursor closes itself.
    bool next();
    bool isOpen() const { return m_statement != 0; }
    // Ends the statement and its transaction; the rows not read are given up.
    void close();

    bool isNull(int col) const;
    qint32 toInt(int col) const;
    qint64 toCents(int col) const;
    qint32 toDayNumber(int col) const;
    QByteArrayView bytes(int col) const;
    // The value as the data layer gives it elsewhere (int, qlonglong, double, QDate, QString).
    QVariant value(int col) const;

    // Day numbers: days since 17 November 1858, the engine's own count.
    static QDate dateOf(qint32 dayNumber) { return QDate::fromJulianDay(qint64(dayNumber) + 2400001); }
    static qint32 dayNumberOf(const QDate &date) { return qint32(date.toJulianDay() - 2400001); }

private:
    struct Column
    {
        short type = 0; // without the null flag
        short scale = 0;
        short length = 0;
        std::vector<char> data;
        short indicator = 0;
    };

    struct Native;
    void open(const QString &text, const QVariantHash &params);
    void bindParameters(const QVariantHash &params, const QStringList &names);

    std::shared_ptr<ReadConnection> m_connection;
    std::unique_ptr<Native> m_native;
    unsigned int m_transaction = 0;
    unsigned int m_statement = 0;
    std::vector<Column> m_columns;
    QStringList m_names;
};
