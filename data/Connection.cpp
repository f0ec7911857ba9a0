#include "data/Connection.h"

#include "data/CekaniNaZamek.h"
#include "data/DbError.h"
#include "data/SpojeniServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <clocale>
#include <langinfo.h>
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

namespace {

// Whether FIREBIRD_LOCK is the program's own choice (not given from outside), and whether the
// engine's lock folder was already settled in this process.
bool g_ownLockFolder = false;
bool g_lockFolderSettled = false;

QString userLockFolder()
{
    return QDir::tempPath() + QStringLiteral("/hospodar-firebird-%1").arg(getuid());
}

} // namespace

void Connection::useEngineLocksOf(const QString &dataFolder)
{
    if (!g_ownLockFolder || g_lockFolderSettled)
        return;
    g_lockFolderSettled = true;
    const QByteArray key
            = QCryptographicHash::hash(QDir(dataFolder).absolutePath().toUtf8(), QCryptographicHash::Sha256)
                      .toHex()
                      .left(16);
    const QString folder = userLockFolder() + QLatin1Char('/') + QString::fromLatin1(key);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

void Connection::prepareEngineEnvironment()
{
    useUtf8FileNames();
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    g_ownLockFolder = true;
    // The engine reads this once per process, so the folder must outlive every test folder.
    const QString lockDir = userLockFolder();
    QDir().mkpath(lockDir);
    QFile::setPermissions(lockDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDir));
}

// The engine converts file names between UTF-8 and the C library's character set, which it reads
// once, at its first file name. Under LANG=C (or a locale the machine lacks) that set is ASCII and
// a folder named with Czech letters cannot be opened, backed up or restored into; the program's
// texts are UTF-8 anyway, so the character classes become UTF-8 before the engine starts.
void Connection::useUtf8FileNames()
{
    if (QByteArray(nl_langinfo(CODESET)) == "UTF-8")
        return;
    for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (setlocale(LC_CTYPE, name))
            return;
    }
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
    if (m_preruseno)
        close();
    if (isConnected())
        return;
    QSqlDatabase db = handle();
    if (naServeru()) {
        // The driver itself would wait minutes for a server that does not answer: the attach
        // with a time-out comes first and says why it failed.
        const SpojeniServer::Vysledek vysledek = SpojeniServer::pripoj(m_umisteni, m_userName, m_password);
        if (m_preruseno && vysledek.stav == SpojeniServer::Stav::nedostupny)
            throw PreruseniSpojeni(vysledek.zpravaServeru, m_umisteni.popisServeru(), true);
        if (!vysledek.ok())
            throw SpojeniError(vysledek.stav, SpojeniServer::text(vysledek, m_umisteni), vysledek.zpravaServeru);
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
    m_preruseno = false;
    m_neodpovidal = false;
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = handle();
    if (db.isOpen()) {
        // A dead attachment answers at once; a server that stopped answering is not waited for.
        const HlidacOdpovedi::Hlidka hlidka = hlidej();
        // Also after a lost connection: the driver forgets its transaction only by a rollback,
        // and would refuse to start one on the next attachment.
        if (m_inTransaction || m_preruseno)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    m_maZmeny = false;
}

unsigned int Connection::spojeni() const
{
    const QVariant h = handle().driver() ? handle().driver()->handle() : QVariant();
    return h.isValid() && h.data() ? *static_cast<const unsigned int *>(h.data()) : 0u;
}

HlidacOdpovedi::Hlidka Connection::hlidej()
{
    return m_hlidac.hlidej(naServeru() ? spojeni() : 0u);
}

namespace {
Connection::HookPrikazu g_hookPrikazu;
}

void Connection::nastavHookPrikazu(HookPrikazu hook)
{
    g_hookPrikazu = std::move(hook);
}

void Connection::proved(QSqlQuery &q, const std::function<bool(QSqlQuery &)> &cti)
{
    if (g_hookPrikazu) {
        if (const QString chyba = g_hookPrikazu(); !chyba.isEmpty())
            selhani(QSqlError(QString(), chyba, QSqlError::StatementError));
    }
    for (;;) {
        bool ok = false;
        {
            const HlidacOdpovedi::Hlidka hlidka = m_hlidac.hlidej(
                    naServeru() ? spojeni() : 0u, m_priCekani ? CekaniNaZamky : std::chrono::milliseconds::zero());
            ok = q.exec() && (!cti || cti(q));
        }
        const bool zruseno = m_hlidac.zrusil();
        if (ok) {
            oznacZmeny();
            return;
        }
        // Cancelled by the watch and answered: the server is there, the statement waited.
        if (!zruseno || !m_priCekani || m_hlidac.zasahlo())
            selhani(q.lastError());
        if (!m_priCekani())
            throw CekaniNaZamek(q.lastError().text());
    }
}

void Connection::selhani(const QSqlError &chyba)
{
    const QString zprava = chyba.text();
    if (naServeru() && !m_preruseno) {
        const bool zasahl = m_hlidac.zasahl();
        const unsigned int id = spojeni();
        bool odpojeno = zasahl;
        if (!odpojeno && id) {
            const HlidacOdpovedi::Hlidka hlidka = m_hlidac.hlidej(id);
            odpojeno = PreruseniSpojeni::jeOdpojeno(id) || m_hlidac.zasahl();
        }
        if (odpojeno) {
            m_preruseno = true;
            m_neodpovidal = zasahl;
            m_inTransaction = false;
        }
    }
    if (m_preruseno)
        throw PreruseniSpojeni(zprava, m_umisteni.popisServeru(), m_neodpovidal);
    throw DbError(zprava);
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
    const HlidacOdpovedi::Hlidka hlidka = hlidej();
    if (!db.transaction())
        selhani(db.lastError());
    m_inTransaction = true;
}

void Connection::obnovPohled()
{
    if (!m_inTransaction || m_maZmeny)
        return;
    try {
        commit();
    } catch (const PreruseniSpojeni &) {
        // Nothing was written in it: the read that follows reconnects and says what is wrong.
    }
}

namespace {
Connection::HookCommitu g_hookCommitu;
}

void Connection::nastavHookCommitu(HookCommitu hook)
{
    g_hookCommitu = std::move(hook);
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = handle();
    m_inTransaction = false;
    m_maZmeny = false;
    const HlidacOdpovedi::Hlidka hlidka = hlidej();
    if (g_hookCommitu)
        g_hookCommitu(FazeCommitu::pred);
    if (!db.commit())
        selhani(db.lastError());
    if (g_hookCommitu && g_hookCommitu(FazeCommitu::po)) {
        m_preruseno = true;
        throw PreruseniSpojeni(QStringLiteral("Error reading data from the connection."), m_umisteni.popisServeru());
    }
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = handle();
    m_inTransaction = false;
    m_maZmeny = false;
    const HlidacOdpovedi::Hlidka hlidka = hlidej();
    if (!db.rollback())
        selhani(db.lastError());
}

QSqlDatabase Connection::handle() const
{
    return QSqlDatabase::database(m_name, false);
}
