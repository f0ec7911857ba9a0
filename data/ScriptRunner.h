// Runs an SQL script on the connection the way an isql script runs: statements end with the
// current terminator; SET TERM, SET SQL DIALECT and SET NAMES are interpreted here, and
// CREATE DATABASE goes through the client API, since Qt SQL cannot create a database.
#pragma once

#include <QString>
#include <QStringList>

class Connection;

class ScriptRunner
{
public:
    explicit ScriptRunner(Connection &connection);

    void setScript(const QString &script);
    void clear();
    // Splits the script into statements; false (with the reason in error()) when it cannot.
    bool validate();
    // Runs the statements; throws DbError on the first failing one.
    void run();
    QString error() const { return m_error; }
    QStringList statements() const { return m_statements; }

private:
    void runStatement(const QString &statement);
    void createDatabase(const QString &statement);

    Connection &m_connection;
    QString m_script;
    QStringList m_statements;
    QString m_error;
    int m_dialect = 3;
};
