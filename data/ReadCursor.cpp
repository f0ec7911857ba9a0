/*
 * Reads query results one row at a time straight through the Firebird client API. A ReadConnection
 * attaches once and is shared by cursors; each ReadCursor starts its own transaction in its
 * constructor, then prepares, describes the columns, binds the parameters and executes. next()
 * lets the client overwrite one fixed set of column buffers, so toCents(), bytes(), value() and
 * the like speak of the row last fetched and have a meaning only after next() returned true.
 * Failures while opening or fetching end in ReadConnection::selhani(), which marks a lost
 * attachment and throws.
 */
#include "data/ReadCursor.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/SpojeniServer.h"
#include "data/Sqlda.h"
#include "data/StavEnginu.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

namespace {

// One attach item is a tag, a length byte and the value: "abc" goes as tag, 3, a, b, c. The length
// has a single byte, so value and length are both cut at 255; if they disagreed, the items behind
// would be misread.
void appendItem(QByteArray &dpb, char item, const QByteArray &value)
{
    dpb.append(item);
    dpb.append(char(qMin<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

// Gives 1 for n of zero or less. The result fits in 64 bits up to n = 18.
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A scaled whole number as whole cents, rounded half away from zero.
qint64 scaledToCents(qint64 value, int scale)
{
    if (scale == -2)
        return value;
    // Fewer than two decimal places: 7 with scale 0 becomes 700 cents.
    if (scale > -2)
        return value * powerOfTen(scale + 2);
    // More than two decimal places: 12345 with scale -4 (1.2345) has divisor 100 and half 50, so
    // (12345 + 50) / 100 gives 123 cents.
    const qint64 divisor = powerOfTen(-2 - scale);
    const qint64 half = divisor / 2;
    // Integer division cuts towards zero, so a negative value is rounded by its magnitude: -12350
    // with divisor 100 gives -124, where adding the half directly would give -123.
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

} // namespace

ReadConnection::ReadConnection(const Connection &connection)
    : m_database(connection.nazevProKlienta()),
      m_server(connection.naServeru() ? connection.umisteni().popisServeru() : QString())
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, connection.userName().toUtf8());
    appendItem(dpb, isc_dpb_password, connection.password().toUtf8());
    appendItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    // An item without a value, hence the zero length. It tells the client that the database name
    // is in UTF-8, as the path below is encoded.
    dpb.append(char(isc_dpb_utf8_filename));
    dpb.append(char(0));
    if (!m_server.isEmpty()) {
        // A server that does not answer is given up after the same time as the program's own
        // attach.
        dpb.append(char(isc_dpb_connect_timeout));
        // The length of the number that follows, lowest byte first: a limit of 300 would go as 44,
        // 1, 0, 0.
        dpb.append(char(4));
        const qint32 limit = SpojeniServer::CasovyLimit;
        for (int i = 0; i < 4; ++i)
            dpb.append(char((limit >> (8 * i)) & 0xff));
    }
    const QByteArray path = m_database.toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_attach_database(status, short(path.size()), path.constData(), &m_handle, short(dpb.size()), dpb.constData());
    // The buffer holds the password, so it is overwritten as soon as the attach returns, before
    // the status is looked at and an exception can leave the constructor.
    dpb.fill('\0');
    if (StavEnginu::selhal(status)) {
        m_handle = 0;
        selhani(status);
    }
}

// With the embedded file, where m_server is empty, every failure is a plain DbError. On a server
// the attachment counts as lost when the watcher stepped in or the status itself says so; the
// flags are set before the throw, so that others sharing this connection can see that it is dead.
void ReadConnection::selhani(const intptr_t *status)
{
    const QString zprava = StavEnginu::text(status);
    const bool zasahl = !m_server.isEmpty() && m_hlidac.zasahl();
    if (zasahl || (!m_server.isEmpty() && PreruseniSpojeni::jeVeStavu(status))) {
        m_preruseno = true;
        m_neodpovidal = zasahl;
        throw PreruseniSpojeni(zprava, m_server, zasahl);
    }
    throw DbError(zprava);
}

ReadConnection::~ReadConnection()
{
    if (m_handle) {
        // The detach is watched too, as it also talks to the server. Its status is ignored, since
        // nothing can be reported from a destructor.
        const HlidacOdpovedi::Hlidka hlidka = hlidej();
        ISC_STATUS_ARRAY status = {};
        isc_detach_database(status, &m_handle);
    }
}

// Owns the memory behind the raw descriptors given to the client. The descriptors keep pointers
// into these vectors, so none may be resized between setting the pointers and the call that uses
// them.
struct ReadCursor::Native
{
    explicit Native(ReadConnection &spojeni) : connection(spojeni) { }
    ReadConnection &connection;
    ISC_STATUS_ARRAY status = {};
    std::vector<char> outputBuffer;
    std::vector<char> inputBuffer;
    std::vector<QByteArray> parameterData;
    std::vector<short> parameterIndicators;

    XSQLDA *output() { return reinterpret_cast<XSQLDA *>(outputBuffer.data()); }
    XSQLDA *input() { return reinterpret_cast<XSQLDA *>(inputBuffer.data()); }

    void check()
    {
        if (StavEnginu::selhal(status))
            connection.selhani(status);
    }
};

// Native is built from the member, as the argument has already been moved from; this relies on
// m_connection being declared before m_native.
ReadCursor::ReadCursor(std::shared_ptr<ReadConnection> connection, const Query &query)
    : m_connection(std::move(connection)), m_native(std::make_unique<Native>(*m_connection))
{
    open(query.text(), parametersOf(query));
}

ReadCursor::ReadCursor(std::shared_ptr<ReadConnection> connection, const QString &text, const QVariantHash &params)
    : m_connection(std::move(connection)), m_native(std::make_unique<Native>(*m_connection))
{
    open(text, params);
}

// Takes the names from toPositional(), as open() does for the same text, so the keys match when
// bindParameters() looks them up. A name used more than once is kept once.
QVariantHash ReadCursor::parametersOf(const Query &query)
{
    QVariantHash params;
    for (const QString &name : Query::toPositional(query.text()).names)
        params.insert(name, query.param(name));
    return params;
}

void ReadCursor::open(const QString &text, const QVariantHash &params)
{
    Native &n = *m_native;
    const HlidacOdpovedi::Hlidka hlidka = m_connection->hlidej();
    try {
        // Read-only read committed: sees each commit of the program as it happens, blocks no
        // writer and no garbage collection, and lives exactly as long as this cursor.
        static const char tpb[]
                = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        isc_start_transaction(n.status, &m_transaction, 1, m_connection->handle(), short(sizeof tpb), tpb);
        n.check();
        isc_dsql_allocate_statement(n.status, m_connection->handle(), &m_statement);
        n.check();

        const Query::Positional positional = Query::toPositional(text);
        const QByteArray sql = positional.text.toUtf8();
        // Room for 20 columns at first. A query with 25 reports sqld 25 against sqln 20, and is
        // described again into a descriptor of the right size.
        XSQLDA *out = allocateSqlda(n.outputBuffer, 20);
        // Length 0 means the text ends with a zero byte; 3 is the SQL dialect.
        isc_dsql_prepare(n.status, &m_transaction, &m_statement, 0, sql.constData(), 3, out);
        n.check();
        if (out->sqld > out->sqln) {
            out = allocateSqlda(n.outputBuffer, out->sqld);
            isc_dsql_describe(n.status, &m_statement, 1, out);
            n.check();
        }

        // Sized once before the loop: the descriptor keeps pointers to each column's buffer and
        // indicator.
        m_columns.resize(out->sqld);
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR &var = out->sqlvar[i];
            Column &c = m_columns[i];
            // The lowest bit of sqltype only says that the column may be NULL. It is stripped for
            // comparing types and set again below, so that NULL is reported through the indicator.
            c.type = short(var.sqltype & ~1);
            c.scale = var.sqlscale;
            c.length = var.sqllen;
            // Varying text is preceded by a two-byte length: a VARCHAR(10) in UTF8 has sqllen 40
            // and needs 42 bytes.
            c.data.assign(size_t(var.sqllen) + (c.type == SQL_VARYING ? 2 : 0), 0);
            var.sqldata = c.data.data();
            var.sqlind = &c.indicator;
            var.sqltype = short(c.type | 1);
            m_names.append(QString::fromUtf8(var.aliasname, var.aliasname_length).toUpper());
        }

        bindParameters(params, positional.names);
        isc_dsql_execute(n.status, &m_transaction, &m_statement, 1, n.input()->sqld > 0 ? n.input() : nullptr);
        n.check();
    } catch (...) {
        // open() runs inside the constructor, so the destructor would not follow an exception;
        // what was already started is ended here.
        close();
        throw;
    }
}

ReadCursor::~ReadCursor()
{
    close();
}

void ReadCursor::bindParameters(const QVariantHash &params, const QStringList &names)
{
    Native &n = *m_native;
    XSQLDA *in = allocateSqlda(n.inputBuffer, int(names.size()));
    isc_dsql_describe_bind(n.status, &m_statement, 1, in);
    n.check();
    if (in->sqld > in->sqln) {
        in = allocateSqlda(n.inputBuffer, in->sqld);
        isc_dsql_describe_bind(n.status, &m_statement, 1, in);
        n.check();
    }
    // Both lists get their final size before the loop, because the descriptor points at their
    // elements.
    n.parameterData.assign(in->sqld, QByteArray());
    n.parameterIndicators.assign(in->sqld, 0);
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &var = in->sqlvar[i];
        // The i-th "?" takes the i-th name. A name without a value gives an invalid QVariant and
        // is sent as NULL.
        const QVariant value = i < names.size() ? params.value(names.at(i)) : QVariant();
        QByteArray &data = n.parameterData[i];
        short &indicator = n.parameterIndicators[i];
        var.sqlind = &indicator;
        const short type = short(var.sqltype & ~1);
        if (value.isNull() || !value.isValid()) {
            // A typed NULL: the engine's own type, with an empty buffer of its size.
            indicator = -1;
            data = QByteArray(var.sqllen + (type == SQL_VARYING ? 2 : 0), 0);
            var.sqltype = short(type | 1);
            var.sqldata = data.data();
            continue;
        }
        const int id = value.metaType().id();
        if (id == QMetaType::QDate) {
            const ISC_DATE day = ReadCursor::dayNumberOf(value.toDate());
            data = QByteArray(reinterpret_cast<const char *>(&day), sizeof day);
            var.sqltype = SQL_TYPE_DATE | 1;
            var.sqllen = sizeof day;
            var.sqlscale = 0;
        } else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Double
                   || id == QMetaType::Float) {
            // Numbers go over as they are: whole numbers as 64-bit, others as doubles; the
            // engine converts them to the column's type.
            if (id == QMetaType::Double || id == QMetaType::Float) {
                const double d = value.toDouble();
                data = QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
                var.sqltype = SQL_DOUBLE | 1;
                var.sqllen = sizeof d;
            } else {
                const ISC_INT64 v = value.toLongLong();
                data = QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
                var.sqltype = SQL_INT64 | 1;
                var.sqllen = sizeof v;
            }
            // The describe call filled in the target's scale. If -2 were left there, a whole 5
            // would be read as 0.05.
            var.sqlscale = 0;
        } else {
            data = value.toString().toUtf8();
            var.sqltype = SQL_TEXT | 1;
            var.sqllen = short(data.size());
            var.sqlscale = 0;
            var.sqlsubtype = 0;
        }
        indicator = 0;
        var.sqldata = data.data();
    }
}

// Once the cursor is closed, further calls keep returning false.
bool ReadCursor::next()
{
    if (!m_statement)
        return false;
    Native &n = *m_native;
    ISC_STATUS result = 0;
    {
        const HlidacOdpovedi::Hlidka hlidka = m_connection->hlidej();
        result = isc_dsql_fetch(n.status, &m_statement, 1, n.output());
    }
    if (result == 0)
        return true;
    // 100 is the client's code for no more rows. Closing here ends the transaction without waiting
    // for the destructor.
    if (result == 100) {
        close();
        return false;
    }
    ISC_STATUS_ARRAY status;
    std::memcpy(status, n.status, sizeof status);
    close();
    m_connection->selhani(status);
}

// May be called repeatedly, as handles already cleared are skipped. It also runs from the
// destructor and after failures, so errors of these calls are not reported.
void ReadCursor::close()
{
    if (!m_native)
        return;
    ISC_STATUS_ARRAY status = {};
    // Closing on a dead attachment fails at once; one that stopped answering is not waited for.
    const HlidacOdpovedi::Hlidka hlidka = m_connection->hlidej();
    if (m_statement)
        isc_dsql_free_statement(status, &m_statement, DSQL_drop);
    // Cleared even if the call failed, so isOpen() turns false and the handle is not used again.
    m_statement = 0;
    if (m_transaction) {
        // Nothing was written: a commit only ends the transaction.
        isc_commit_transaction(status, &m_transaction);
        // A successful commit clears the handle; one still set means the commit failed.
        if (m_transaction)
            isc_rollback_transaction(status, &m_transaction);
    }
    m_transaction = 0;
}

bool ReadCursor::isNull(int col) const
{
    return m_columns[col].indicator < 0;
}

// The integer cases take the stored number without its scale and do not look at the NULL
// indicator; value() sends scaled columns to toCents() instead. The default case cannot loop,
// since value() calls back only for integer types.
qint32 ReadCursor::toInt(int col) const
{
    const Column &c = m_columns[col];
    const char *p = c.data.data();
    switch (c.type) {
    case SQL_SHORT: {
        short v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, p, sizeof v);
        return qint32(v);
    }
    default:
        return value(col).toInt();
    }
}

// Does not look at the NULL indicator, so ask isNull() first. Types that are not numbers give 0.
qint64 ReadCursor::toCents(int col) const
{
    const Column &c = m_columns[col];
    const char *p = c.data.data();
    switch (c.type) {
    case SQL_SHORT: {
        short v;
        std::memcpy(&v, p, sizeof v);
        return scaledToCents(v, c.scale);
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, p, sizeof v);
        return scaledToCents(v, c.scale);
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, p, sizeof v);
        return scaledToCents(v, c.scale);
    }
    case SQL_DOUBLE: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return std::llround(v * 100.0);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return std::llround(double(v) * 100.0);
    }
    default:
        return 0;
    }
}

// A timestamp loses its time of day. Other types give 0, which is itself a valid day, 17 November
// 1858.
qint32 ReadCursor::toDayNumber(int col) const
{
    const Column &c = m_columns[col];
    if (c.type == SQL_TYPE_DATE) {
        ISC_DATE v;
        std::memcpy(&v, c.data.data(), sizeof v);
        return v;
    }
    if (c.type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP v;
        std::memcpy(&v, c.data.data(), sizeof v);
        return v.timestamp_date;
    }
    return 0;
}

// The view points into the column's buffer: the next fetch overwrites it and it ends with the
// cursor, so copy what must last. Types other than text give an empty view.
QByteArrayView ReadCursor::bytes(int col) const
{
    const Column &c = m_columns[col];
    if (c.type == SQL_VARYING) {
        unsigned short length;
        std::memcpy(&length, c.data.data(), sizeof length);
        return QByteArrayView(c.data.data() + 2, qMin<qsizetype>(length, c.length));
    }
    if (c.type == SQL_TEXT) {
        // Fixed-length text comes padded with blanks.
        qsizetype length = c.length;
        while (length > 0 && c.data[size_t(length) - 1] == ' ')
            --length;
        return QByteArrayView(c.data.data(), length);
    }
    return QByteArrayView();
}

// NULL comes back as a null QVariant of the column's type. Scaled and floating numbers pass
// through whole cents, so 1.2345 in a NUMERIC(18,4) is given as 1.23. Types not listed give an
// invalid QVariant.
QVariant ReadCursor::value(int col) const
{
    const Column &c = m_columns[col];
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale < 0) {
            const double cents = double(toCents(col));
            return isNull(col) ? QVariant(QMetaType::fromType<double>()) : QVariant(cents / 100.0);
        }
        if (c.type == SQL_INT64) {
            ISC_INT64 v;
            std::memcpy(&v, c.data.data(), sizeof v);
            return isNull(col) ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(v));
        }
        return isNull(col) ? QVariant(QMetaType::fromType<int>()) : QVariant(toInt(col));
    case SQL_DOUBLE:
    case SQL_FLOAT:
        return isNull(col) ? QVariant(QMetaType::fromType<double>()) : QVariant(double(toCents(col)) / 100.0);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return isNull(col) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(dateOf(toDayNumber(col)));
    case SQL_VARYING:
    case SQL_TEXT:
        return isNull(col) ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(bytes(col)));
    default:
        return QVariant();
    }
}
