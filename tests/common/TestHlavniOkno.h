// The main window on a fresh database in its own temporary folder, with scripted messages:
// the starting point of every test of a window.
#pragma once

#include "app/UHlavni.h"
#include "tests/common/ScriptedMessages.h"

#include <QTemporaryDir>
#include <memory>

class TestHlavniOkno
{
public:
    TestHlavniOkno();
    ~TestHlavniOkno();

    TFormHlavni &hlavni() { return *m_hlavni; }
    // Ends the program and starts it again on the same folders, its settings and database kept.
    void znovuSpust();
    ScriptedMessages &messages() { return *m_messages; }
    Databaze &db() { return m_hlavni->data(); }
    // Runs a statement and commits it.
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);
    // A new account, committed; its key.
    int pridejUcet(const QString &nazev, bool aktivni = true);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<TFormHlavni> m_hlavni;
};
