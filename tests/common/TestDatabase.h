// A fresh database for one test: its own APPDATA in a temporary folder, created by the
// program's own creation code.
#pragma once

#include "data/Databaze.h"

#include <QTemporaryDir>
#include <memory>

class TestDatabase
{
public:
    // Sets APPDATA (and the settings folder) to a new temporary folder; creates the
    // database there when `create` is true.
    explicit TestDatabase(bool create = true);
    ~TestDatabase();

    Databaze &db() { return *m_db; }
    QString appData() const { return m_dir.path(); }
    QString databasePath() const;
    // Runs a scalar query, for checking what was stored.
    QVariant scalar(const QString &sql);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Databaze> m_db;
};

// Points APPDATA, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into `folder`.
void useTestFolders(const QString &folder);
