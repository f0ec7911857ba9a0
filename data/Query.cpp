#include "data/Query.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/PreruseniSpojeni.h"
#include "data/Sqlda.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The statement's output description into `buffer`; null when the client refuses it.
XSQLDA *popisVystupu(isc_stmt_handle statement, std::vector<char> &buffer, int sloupcu)
{
    XSQLDA *sqlda = allocateSqlda(buffer, sloupcu);
    ISC_STATUS_ARRAY status;
    if (isc_dsql_describe(status, &statement, 1, sqlda))
        return nullptr;
    return sqlda;
}

} // namespace

Query::Query(Connection &connection) : m_connection(connection) { }

void Query::clearText()
{
    m_lines.clear();
}

void Query::add(const QString &line)
{
    m_lines.append(line);
}

void Query::setText(const QString &text)
{
    m_lines = text.split(QLatin1Char('\n'));
}

void Query::clearParams()
{
    m_params.clear();
}

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.toUpper(), value);
}

void Query::setNull(const QString &name, QMetaType type)
{
    m_params.insert(name.toUpper(), QVariant(type));
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

Query::Positional Query::toPositional(const QString &sql)
{
    Positional out;
    out.text.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out.text.append(c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.text.append(c);
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out.text.append(sql.mid(i, stop - i));
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < sql.size() && isNameChar(sql.at(j)))
                ++j;
            out.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out.text.append(QLatin1Char('?'));
            i = j - 1;
            continue;
        }
        out.text.append(c);
    }
    return out;
}

void Query::prepare(QSqlQuery &q) const
{
    const Positional statement = toPositional(text());
    q.setForwardOnly(true);
    if (!q.prepare(statement.text))
        m_connection.selhani(q.lastError());
    for (const QString &name : statement.names)
        q.addBindValue(m_params.value(name));
}

template<class Cteni>
void Query::spustJednou(Cteni &cti)
{
    m_connection.ensureTransaction();
    const HlidacOdpovedi::Hlidka hlidka = m_connection.hlidej();
    QSqlQuery q(m_connection.handle());
    prepare(q);
    if (!q.exec())
        m_connection.selhani(q.lastError());
    cti(q);
}

template<class Cteni>
void Query::spust(Cteni &&cti)
{
    // Only an attachment that was alive so far is tried again, and only once: a server still
    // down, or one that stopped answering, is not asked twice; the user is told instead.
    const bool opakovatelne = !m_connection.inTransaction() && !m_connection.preruseno();
    try {
        spustJednou(cti);
    } catch (const PreruseniSpojeni &) {
        if (!opakovatelne || m_connection.neodpovidal())
            throw;
        spustJednou(cti);
    }
}

QStringList Query::columnNames(const QSqlQuery &q)
{
    QStringList names;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.metaType() == QMetaType::fromType<isc_stmt_handle>() && h.constData()) {
        const isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(h.constData());
        std::vector<char> buffer;
        XSQLDA *sqlda = statement ? popisVystupu(statement, buffer, 16) : nullptr;
        if (sqlda && sqlda->sqld > sqlda->sqln)
            sqlda = popisVystupu(statement, buffer, sqlda->sqld);
        if (sqlda) {
            names.reserve(sqlda->sqld);
            for (int i = 0; i < sqlda->sqld; ++i) {
                const XSQLVAR &v = sqlda->sqlvar[i];
                names.append(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified());
            }
            return names;
        }
    }
    // Another driver's statement: its record.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

void Query::open()
{
    close();
    m_connection.obnovPohled();
    spust([this](QSqlQuery &q) {
        m_result = QueryResult();
        const QStringList names = columnNames(q);
        const int count = int(names.size());
        m_result.setColumns(names);
        while (q.next()) {
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row.append(q.value(i));
            m_result.rows.append(std::move(row));
        }
        if (q.lastError().isValid())
            m_connection.selhani(q.lastError());
    });
    m_row = 0;
    m_active = true;
}

void Query::exec()
{
    close();
    // Marked once it ran: a read that follows must not commit the change behind the caller's back.
    spust([this](QSqlQuery &) { m_connection.oznacZmeny(); });
}

QVariant Query::execVracejici()
{
    close();
    QVariant hodnota;
    spust([this, &hodnota](QSqlQuery &q) {
        m_connection.oznacZmeny();
        if (!q.next())
            throw DbError(QStringLiteral("Příkaz nevrátil žádnou hodnotu."));
        hodnota = q.value(0);
    });
    return hodnota;
}

void Query::close()
{
    m_active = false;
    m_result = QueryResult();
    m_row = 0;
}

bool Query::Locate(const QString &field, const QVariant &value)
{
    const int col = m_result.column(field);
    if (col < 0)
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        if (m_result.rows.at(r).at(col) == value) {
            m_row = r;
            return true;
        }
    }
    return false;
}

QVariant Query::field(const QString &name) const
{
    const int col = m_result.column(name);
    if (col < 0)
        throw DbError(QStringLiteral("Pole '%1' nebylo nalezeno").arg(name));
    if (eof())
        throw DbError(QStringLiteral("Dotaz nemá žádný aktuální záznam"));
    return m_result.rows.at(m_row).at(col);
}

QueryResult Query::takeResult()
{
    QueryResult taken = std::move(m_result);
    close();
    return taken;
}
