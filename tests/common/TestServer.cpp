/*
 * Builds a throwaway Firebird server inside a temporary folder and runs it as a child process. The
 * constructor goes through three steps that depend on each other: the configuration fixes the port
 * and paths, isql creates the security database those paths name, and only then does the server
 * start and get probed on its port. The steps share the folder, the port and the text that
 * explains a failure. Stopping and starting again reuse all three, so clients find the same
 * databases at the same address.
 */
#include "tests/common/TestServer.h"

#include "data/Databaze.h"
#include "data/VytvoreniDatabaze.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString serverProgram = QStringLiteral("/usr/sbin/firebird");
const QString isqlProgram = QStringLiteral("/usr/bin/isql-fb");
const QString firebirdLib = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/");

// Listening on port 0 makes the system pick a free port. The socket closes on return, which leaves
// the number for the server to bind. A result of 0 means failure and is caught by the m_port > 0
// test in pripravKonfiguraci().
int volnyPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

bool zapis(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

} // namespace

TestServer::TestServer()
{
    if (!QFileInfo::exists(serverProgram) || !QFileInfo::exists(isqlProgram)) {
        m_why = QStringLiteral("package firebird3.0-server (and firebird3.0-utils) not installed");
        return;
    }
    // The && chain stops at the first step that fails, and that step has already put its reason
    // into m_why.
    m_bezi = pripravKonfiguraci() && vytvorBezpecnostniDatabazi() && spust();
}

TestServer::~TestServer()
{
    zastav();
}

bool TestServer::pripravKonfiguraci()
{
    m_port = volnyPort();
    const QString root = m_dir.path() + QStringLiteral("/root");
    for (const char *d : {"/root", "/lock", "/tmp", "/data"})
        QDir().mkpath(m_dir.path() + QLatin1String(d));
    // The first arg() fills %1 with the port; the second then fills the lowest markers left, %2
    // with the root folder and %3 with the temporary folder.
    const QString conf = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                        "SecurityDatabase = %2/security3.fdb\nAuthServer = Srp\nAuthClient = Srp\n"
                                        "UserManager = Srp\nWireCrypt = Enabled\nServerMode = Super\n"
                                        "TempDirectories = %3/tmp\n")
                                 .arg(m_port)
                                 .arg(root, m_dir.path());
    const QString databases
            = QStringLiteral("security.db = %1/security3.fdb\n{\n  RemoteAccess = false\n}\n").arg(root);
    bool ok = m_port > 0 && zapis(root + QStringLiteral("/firebird.conf"), conf)
              && zapis(root + QStringLiteral("/databases.conf"), databases)
              && QFile::copy(QStringLiteral("/etc/firebird/3.0/plugins.conf"), root + QStringLiteral("/plugins.conf"));
    // With ok tested first, nothing more is linked or copied once one step has failed.
    for (const char *link : {"firebird.msg", "lib"})
        ok = ok && QFile::link(firebirdLib + QLatin1String(link), root + QLatin1Char('/') + QLatin1String(link));
    // The character sets: through a linked folder the server loads the module but finds no
    // character set in it ("CHARACTER SET WIN1250 is not installed"); copies work.
    ok = ok && QDir().mkpath(root + QStringLiteral("/intl"))
         && QFile::copy(firebirdLib + QStringLiteral("intl/libfbintl.so"), root + QStringLiteral("/intl/libfbintl.so"))
         && QFile::copy(QStringLiteral("/etc/firebird/3.0/fbintl.conf"), root + QStringLiteral("/intl/fbintl.conf"));
    if (!ok)
        m_why = QStringLiteral("cannot write the server's configuration");
    return ok;
}

// Shared by isql and the server, so both read the private configuration and not the one installed
// on the machine.
static QProcessEnvironment serverEnvironment(const QString &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir + QStringLiteral("/root"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir + QStringLiteral("/tmp"));
    return env;
}

// No server runs yet: the path has no host in front, so isql opens the file itself. SYSDBA is
// created with the Srp plugin, the one the configuration names for logging in.
bool TestServer::vytvorBezpecnostniDatabazi()
{
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(m_dir.path()));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlProgram, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(QStringLiteral("create database '%1/root/security3.fdb';\n"
                              "create or alter user SYSDBA password '%2' using plugin Srp;\ncommit;\n")
                       .arg(m_dir.path(), QLatin1String(Heslo))
                       .toUtf8());
    // End of input is what makes isql finish; with the channel open the wait below would run its
    // full 30 seconds.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_why = QStringLiteral("cannot create the security database: ") + QString::fromLocal8Bit(isql.readAll());
        return false;
    }
    return true;
}

bool TestServer::spust()
{
    m_server.setProcessEnvironment(serverEnvironment(m_dir.path()));
    m_server.setWorkingDirectory(m_dir.path());
    // Appending keeps the output from before a restart by spustZnovu().
    m_server.setStandardOutputFile(m_dir.path() + QStringLiteral("/server.log"), QIODevice::Append);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // The server dies with the test, however the test ends.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_server.start(serverProgram, {});
    if (!m_server.waitForStarted(5000)) {
        m_why = QStringLiteral("the server did not start");
        return false;
    }
    // A started process is not yet a listening one, so the port is tried until it accepts. A
    // refused connection returns at once, and the short sleep keeps the loop from spinning.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(20);
    }
    m_why = QStringLiteral("the server does not listen on its port");
    return false;
}

void TestServer::zmraz(bool zmrazit)
{
    // Without a running process processId() is 0, and kill() with 0 would signal the test's own
    // process group.
    if (m_server.state() != QProcess::NotRunning)
        ::kill(pid_t(m_server.processId()), zmrazit ? SIGSTOP : SIGCONT);
}

void TestServer::zastav()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // SIGCONT goes first because a server frozen by zmraz() would not act on SIGTERM while
    // stopped.
    const pid_t pid = pid_t(m_server.processId());
    ::kill(pid, SIGCONT);
    // Some 3.0 servers ignore TERM: KILL follows after two seconds.
    ::kill(pid, SIGTERM);
    if (!m_server.waitForFinished(2000)) {
        ::kill(pid, SIGKILL);
        m_server.waitForFinished(5000);
    }
    m_bezi = false;
}

bool TestServer::spustZnovu()
{
    // A running server is left alone; a second start on the same port is not attempted.
    if (m_server.state() != QProcess::NotRunning)
        return m_bezi;
    m_bezi = spust();
    return m_bezi;
}

QString TestServer::cesta(const QString &soubor) const
{
    return m_dir.path() + QStringLiteral("/data/") + soubor;
}

UmisteniDatabaze TestServer::umisteni(const QString &soubor) const
{
    UmisteniDatabaze u;
    u.server = QStringLiteral("127.0.0.1");
    u.port = m_port;
    u.cesta = cesta(soubor);
    return u;
}

// Location and password must be set before the file is created, and the file must exist before the
// schema steps run. The connection is closed so that the test opens the book on its own.
UmisteniDatabaze TestServer::novaKniha(const QString &soubor) const
{
    const UmisteniDatabaze u = umisteni(soubor);
    Databaze db(QStringLiteral("server-vytvoreni"));
    db.DBConnection.setUmisteni(u);
    db.DBConnection.setPassword(QLatin1String(Heslo));
    VytvoreniDatabaze::VytvorSoubor(db);
    VytvoreniDatabaze::ProvedKroky(db);
    db.DBConnection.close();
    return u;
}
