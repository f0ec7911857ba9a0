#include "tests/common/TestDatabase.h"

#include "data/VytvoreniDatabaze.h"

#include <QDir>
#include <QFile>

void useTestFolders(const QString &folder)
{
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
    Databaze::setInstance(m_db.get());
    m_db->DBConnection.setDatabase(databasePath());
    if (create) {
        VytvoreniDatabaze::VytvorSoubor(*m_db);
        VytvoreniDatabaze::ProvedKroky(*m_db);
    }
}

TestDatabase::~TestDatabase()
{
    if (Databaze::instance() == m_db.get())
        Databaze::setInstance(nullptr);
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
