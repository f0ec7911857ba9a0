// The program's single database connection and its single transaction: the transaction
// starts by itself with the first statement and ends only by an explicit commit or rollback.
// A transaction that has only read is ended before the next read, so that every read sees
// what other programs on a shared server committed meanwhile.
#pragma once

#include "data/PreruseniSpojeni.h"
#include "data/UmisteniDatabaze.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlError;
class QSqlQuery;

class Connection
{
public:
    explicit Connection(const QString &name = QStringLiteral("hospodar"));
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setDatabase(const QString &path);
    QString database() const { return m_database; }
    // A database on a server; without a server the embedded file set by setDatabase.
    void setUmisteni(const UmisteniDatabaze &umisteni);
    const UmisteniDatabaze &umisteni() const { return m_umisteni; }
    bool naServeru() const { return m_umisteni.naServeru(); }
    // The name the client library attaches to: the file, or "host/port:path".
    QString nazevProKlienta() const { return naServeru() ? m_umisteni.nazevProKlienta() : m_database; }
    void setUserName(const QString &userName) { m_userName = userName; }
    QString userName() const { return m_userName; }
    // The password is kept only here and handed to the driver; it is never logged.
    void setPassword(const QString &password) { m_password = password; }
    QString password() const { return m_password; }
    QString characterSet() const { return QStringLiteral("WIN1250"); }

    // Against a server, an unreachable server, a refused login or a missing database throws
    // SpojeniError within a few seconds. An attachment found dead is given up and attached anew;
    // a server that still does not answer then throws PreruseniSpojeni.
    void open();
    void close();
    bool isConnected() const;

    // Opens a closed connection and starts the transaction when none is running.
    void ensureTransaction();
    bool inTransaction() const { return m_inTransaction; }
    // The running transaction holds changes or row locks: no read may end it early.
    void oznacZmeny() { m_maZmeny = m_inTransaction; }
    // Before a read: a transaction that has only read is committed, so that the read starts
    // a new one and sees the latest committed rows.
    void obnovPohled();
    void commit();
    void rollback();

    QSqlDatabase handle() const;
    QString name() const { return m_name; }

    // The error of a failed call on this connection, thrown: a connection to the server that
    // is gone becomes PreruseniSpojeni, and the next open() attaches anew.
    [[noreturn]] void selhani(const QSqlError &chyba);
    // Whether the attachment was found dead and waits to be attached anew.
    bool preruseno() const { return m_preruseno; }
    // Whether it was found dead because the server stopped answering (rather than refusing).
    bool neodpovidal() const { return m_neodpovidal; }
    // Watches one call to the server (nothing for an embedded database): a server that does
    // not answer within HlidacOdpovedi::Limit fails the call as a lost connection.
    [[nodiscard]] HlidacOdpovedi::Hlidka hlidej();

    // Runs a prepared statement on the running transaction, watched, and `cti` (when given)
    // reads its rows (false when the read failed); a failure throws as selhani() does. While
    // a wait is set (setPriCekani), a statement held up by rows that another transaction holds
    // is cancelled after CekaniNaZamky and run again as long as the wait's function says
    // (false: CekaniNaZamek is thrown), so that a long wait is told and can be stopped
    // instead of being cut off as a server that does not answer.
    void proved(QSqlQuery &q, const std::function<bool(QSqlQuery &)> &cti = {});
    static constexpr std::chrono::milliseconds CekaniNaZamky{1000};
    // Called each time a statement of proved() was held up for CekaniNaZamky; an empty function
    // ends the wait. Only on a server: an embedded database has no other computer.
    using PriCekani = std::function<bool()>;
    void setPriCekani(PriCekani priCekani) { m_priCekani = std::move(priCekani); }

    // A test's hook around every commit: called just before the engine's commit and just after
    // it succeeded. True from the second call reports the commit as lost although it landed
    // (the answer that never came back from a server that died at that moment).
    enum class FazeCommitu { pred, po };
    using HookCommitu = std::function<bool(FazeCommitu)>;
    static void nastavHookCommitu(HookCommitu hook);
    // A test's hook before every statement run by proved(): a text it gives fails the statement
    // with these words of the engine (a disk that fills under a write, which no test can make).
    using HookPrikazu = std::function<QString()>;
    static void nastavHookPrikazu(HookPrikazu hook);

    // The embedded engine keeps lock files; a folder of the user's own keeps them apart
    // from one made by another user. Must run before the first database call.
    static void prepareEngineEnvironment();
    // Once the program holds the lock of its data folder, no live process can use lock tables
    // kept for that folder: a program killed while it held one of the engine's locks left them
    // blocked, and the next start would wait in the engine for ever. So the lock tables move to
    // a folder of the data folder's own, emptied here. Only where the program chose the lock
    // folder itself, and only before the engine's first use in this process.
    static void useEngineLocksOf(const QString &dataFolder);

private:
    static void useUtf8FileNames();
    // The client library's handle of the attachment; 0 when none.
    unsigned int spojeni() const;

    QString m_name;
    QString m_database;
    UmisteniDatabaze m_umisteni{QString(), UmisteniDatabaze::VychoziPort, QString()};
    QString m_userName = QStringLiteral("SYSDBA");
    QString m_password;
    bool m_inTransaction = false;
    bool m_maZmeny = false;
    bool m_preruseno = false;
    bool m_neodpovidal = false;
    HlidacOdpovedi m_hlidac;
    PriCekani m_priCekani;
};
