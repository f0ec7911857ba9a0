/*
 * Splits a script into statements and runs them in order, committing after each one sent through
 * Query. validate() fills the statement list and run() calls it when the list is still empty;
 * runStatement() then sorts out the SET commands and database creation from ordinary SQL.
 */
#include "data/ScriptRunner.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/StavEnginu.h"

#include <QFile>
#include <QRegularExpression>

#include <ibase.h>

namespace {

// These patterns are anchored and expect a trimmed statement without its terminator, as validate()
// stores it.
const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                 QRegularExpression::CaseInsensitiveOption);
const QRegularExpression setDialect(QStringLiteral("^SET\\s+SQL\\s+DIALECT\\s+(\\d+)\\s*$"),
                                    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression setNames(QStringLiteral("^SET\\s+NAMES\\s+\\S+\\s*$"),
                                  QRegularExpression::CaseInsensitiveOption);
const QRegularExpression createDatabaseRe(QStringLiteral("^CREATE\\s+(DATABASE|SCHEMA)\\s"),
                                          QRegularExpression::CaseInsensitiveOption);

} // namespace

ScriptRunner::ScriptRunner(Connection &connection) : m_connection(connection) { }

// Dropping the old statements makes run() split the new script.
void ScriptRunner::setScript(const QString &script)
{
    m_script = script;
    m_statements.clear();
    m_error.clear();
}

void ScriptRunner::clear()
{
    setScript(QString());
}

bool ScriptRunner::validate()
{
    m_statements.clear();
    m_error.clear();
    QString terminator = QStringLiteral(";");
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < m_script.size(); ++i) {
        const QChar c = m_script.at(i);
        // Inside quotes a terminator is plain text. A doubled quote closes and reopens at once, so
        // 'it''s; ok' stays whole.
        if (!quote.isNull()) {
            current.append(c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current.append(c);
            continue;
        }
        if (QStringView(m_script).mid(i).startsWith(terminator)) {
            const QString statement = current.trimmed();
            current.clear();
            // The loop adds one itself, so a terminator of two characters advances by one here.
            i += terminator.size() - 1;
            if (statement.isEmpty())
                continue;
            const QRegularExpressionMatch term = setTerm.match(statement);
            // In "SET TERM ^ ;" the old ";" ends the command and "^" counts from there on. The
            // command stays in the list and runStatement() passes over it.
            if (term.hasMatch())
                terminator = term.captured(1);
            m_statements.append(statement);
            continue;
        }
        current.append(c);
    }
    // Text behind the last terminator or an open quote rejects the whole script, so no part of it
    // runs.
    if (!current.trimmed().isEmpty() || !quote.isNull()) {
        m_error = QStringLiteral("Neukončený příkaz skriptu: %1").arg(current.trimmed());
        m_statements.clear();
        return false;
    }
    return true;
}

// A failure leaves the statements before it committed.
void ScriptRunner::run()
{
    if (m_statements.isEmpty() && !validate())
        throw DbError(m_error);
    for (const QString &statement : std::as_const(m_statements))
        runStatement(statement);
}

void ScriptRunner::runStatement(const QString &statement)
{
    if (setTerm.match(statement).hasMatch() || setNames.match(statement).hasMatch())
        return;
    const QRegularExpressionMatch dialect = setDialect.match(statement);
    if (dialect.hasMatch()) {
        // Used only by createDatabase().
        m_dialect = dialect.captured(1).toInt();
        return;
    }
    if (createDatabaseRe.match(statement).hasMatch()) {
        createDatabase(statement);
        return;
    }
    Query query(m_connection);
    query.setText(statement);
    query.exec();
    // Firebird carries out changes of structure at commit, so a later statement can use a table
    // created earlier.
    m_connection.commit();
}

// The statement runs with empty handles and the engine returns an attachment to the new database
// in db, which is detached before the connection reopens. After a failure the connection stays
// closed.
void ScriptRunner::createDatabase(const QString &statement)
{
    m_connection.close();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray sql = statement.toUtf8();
    isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), static_cast<unsigned short>(m_dialect), nullptr);
    if (StavEnginu::selhal(status))
        throw DbError(StavEnginu::text(status));
    isc_detach_database(status, &db);
    m_connection.open();
}
