#include "tests/common/TestDatabase.h"

#include "data/VytvoreniDatabaze.h"

#include <QDir>
#include <QFile>

namespace {

// The engine keeps its lock tables in FIREBIRD_LOCK, shared by every process that names the same
// folder. A test killed by its timeout can die holding a lock there, and every later test would
// then wait for it for ever; so each test program gets a folder of its own (CTest names it in
// HOSPODAR_TEST_FIREBIRD_LOCK) and empties it at its start, before the engine runs.
void useOwnEngineLocks()
{
    static bool done = false;
    const QString folder = qEnvironmentVariable("HOSPODAR_TEST_FIREBIRD_LOCK");
    if (done || folder.isEmpty())
        return;
    done = true;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

} // namespace

void useTestFolders(const QString &folder)
{
    useOwnEngineLocks();
    qputenv("APPDATA", QFile::encodeName(folder + QStringLiteral("/appdata")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    const QString runtime = folder + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

TestDatabase::TestDatabase(bool create)
{
    useTestFolders(m_dir.path());
    QDir().mkpath(QFileInfo(databasePath()).path());
    static int counter = 0;
    m_db = std::make_unique<Databaze>(QStringLiteral("hospodar-test-%1").arg(++counter));
    m_db->DBConnection.setDatabase(databasePath());
    if (create) {
        VytvoreniDatabaze::VytvorSoubor(*m_db);
        VytvoreniDatabaze::ProvedKroky(*m_db);
    }
}

TestDatabase::~TestDatabase()
{
    m_db->DBConnection.close();
}

QString TestDatabase::databasePath() const
{
    return m_dir.path() + QStringLiteral("/appdata/Hospodar/Data/hospodar.fdb");
}

QVariant TestDatabase::scalar(const QString &sql)
{
    Query q(m_db->DBConnection);
    q.setText(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.result().rows.first().first();
}
