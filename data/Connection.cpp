#include "Connection.h"

#include "DbError.h"
#include "SpojeniServer.h"

#include <QDir>
#include <QSqlError>

#include <unistd.h>

Connection::Connection(const QString &name) : m_name(name)
{
    prepareEngineEnvironment();
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::prepareEngineEnvironment()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    // The engine reads this once per process, so the folder must outlive every test folder.
    const QString lockDir = QDir::tempPath() + QStringLiteral("/hospodar-firebird-%1").arg(getuid());
    QDir().mkpath(lockDir);
    QFile::setPermissions(lockDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDir));
}

void Connection::setDatabase(const QString &path)
{
    m_database = path;
}

void Connection::setUmisteni(const UmisteniDatabaze &umisteni)
{
    m_umisteni = umisteni;
    if (umisteni.naServeru())
        m_database = umisteni.cesta.trimmed();
}

void Connection::open()
{
    if (isConnected())
        return;
    QSqlDatabase db = handle();
    if (naServeru()) {
        // The driver itself would wait minutes for a server that does not answer: the attach
        // with a time-out comes first and says why it failed.
        const SpojeniServer::Vysledek vysledek = SpojeniServer::pripoj(m_umisteni, m_userName, m_password);
        if (!vysledek.ok())
            throw SpojeniError(vysledek.stav, SpojeniServer::text(vysledek, m_umisteni));
        db.setHostName(m_umisteni.server.trimmed());
        db.setPort(m_umisteni.port);
    } else {
        db.setHostName(QString());
        db.setPort(-1);
    }
    db.setDatabaseName(m_database);
    db.setUserName(m_userName);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + characterSet());
    if (!db.open())
        throw DbError(db.lastError().text());
    m_inTransaction = false;
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = handle();
    if (db.isOpen()) {
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    m_maZmeny = false;
}

bool Connection::isConnected() const
{
    return handle().isOpen();
}

void Connection::ensureTransaction()
{
    open();
    if (m_inTransaction)
        return;
    QSqlDatabase db = handle();
    if (!db.transaction())
        throw DbError(db.lastError().text());
    m_inTransaction = true;
}

void Connection::obnovPohled()
{
    if (m_inTransaction && !m_maZmeny)
        commit();
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = handle();
    m_inTransaction = false;
    m_maZmeny = false;
    if (!db.commit())
        throw DbError(db.lastError().text());
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = handle();
    m_inTransaction = false;
    m_maZmeny = false;
    if (!db.rollback())
        throw DbError(db.lastError().text());
}

QSqlDatabase Connection::handle() const
{
    return QSqlDatabase::database(m_name, false);
}
