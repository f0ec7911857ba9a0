/*
 * Runs a real main window on a temporary data folder with scripted messages. The constructor's
 * order matters: the folders are redirected before the window exists, and the messages are hooked
 * before the database creation can ask anything.
 */
#include "tests/common/TestHlavniOkno.h"

#include "tests/common/TestDatabase.h"

TestHlavniOkno::TestHlavniOkno()
{
    useTestFolders(m_dir.path());
    m_messages = std::make_unique<ScriptedMessages>();
    m_hlavni = std::make_unique<TFormHlavni>();
    m_hlavni->actDatabaze_VytvoreniExecute();
    m_hlavni->show();
    m_messages->clear();
}

TestHlavniOkno::~TestHlavniOkno()
{
    // The window goes first, so messages it raises while closing still reach the script.
    m_hlavni.reset();
    m_messages.reset();
}

void TestHlavniOkno::znovuSpust()
{
    // Without this reset, make_unique would build the second window while the first was still
    // alive.
    m_hlavni.reset();
    m_hlavni = std::make_unique<TFormHlavni>();
    m_hlavni->show();
}

void TestHlavniOkno::exec(const QString &sql)
{
    Query q(db().DBConnection);
    q.setText(sql);
    q.exec();
    db().DBConnection.commit();
}

QVariant TestHlavniOkno::scalar(const QString &sql)
{
    Query q(db().DBConnection);
    q.setText(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.result().rows.first().first();
}

int TestHlavniOkno::pridejUcet(const QString &nazev, bool aktivni)
{
    Query q(db().DBConnection);
    q.setText(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES (:PNazev, :PAktivni)"));
    q.setParam(QStringLiteral("PNazev"), nazev);
    q.setParam(QStringLiteral("PAktivni"), aktivni ? QStringLiteral("A") : QStringLiteral("N"));
    q.exec();
    db().DBConnection.commit();
    return db().LastID(QStringLiteral("ucet"));
}
