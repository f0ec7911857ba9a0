/*
 * Talks to the Firebird client library through one attachment handle, `m_db`, where zero means not
 * attached. The queries and the drop go through `pripoj`, which attaches on first use and returns
 * at once while attached, so callers need no set order. Both number queries share `cisloDotazem`,
 * which runs each in its own transaction, and the destructor detaches.
 */
#include "dlls/archivace/DatabazeNaServeru.h"

#include <QByteArray>

namespace {

constexpr qint32 casovyLimit = 4;

// An item is a tag byte, a length byte and the value. One byte counts to 255, so a value of 300
// bytes is cut to its first 255 and the length still matches.
void pridej(QByteArray &dpb, char polozka, const QByteArray &hodnota)
{
    dpb.append(polozka);
    dpb.append(char(qMin<qsizetype>(hodnota.size(), 255)));
    dpb.append(hodnota.left(255));
}

} // namespace

DatabazeNaServeru::DatabazeNaServeru(const ServerFirebirdu &server, const QString &cesta)
    : m_server(server), m_cesta(cesta)
{ }

DatabazeNaServeru::~DatabazeNaServeru()
{
    odpoj();
}

ChybaServeru DatabazeNaServeru::pripoj()
{
    if (m_db)
        return {};
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    pridej(dpb, isc_dpb_user_name, m_server.uzivatel.toUtf8());
    pridej(dpb, isc_dpb_password, m_server.heslo.toUtf8());
    dpb.append(char(isc_dpb_connect_timeout));
    dpb.append(char(4));
    // Low byte first: a limit of 4 goes out as 4, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        dpb.append(char((casovyLimit >> (8 * i)) & 0xff));
    const QByteArray jmeno = m_server.jmeno(m_cesta);
    ISC_STATUS_ARRAY status = {};
    isc_attach_database(status, 0, jmeno.constData(), &m_db, short(dpb.size()), dpb.constData());
    // The buffer held the password, so it is overwritten once the attach has returned.
    dpb.fill('\0');
    const ChybaServeru chyba = ChybaServeru::ze(status);
    if (chyba.je())
        m_db = 0;
    return chyba;
}

void DatabazeNaServeru::odpoj()
{
    if (!m_db)
        return;
    ISC_STATUS_ARRAY status = {};
    isc_detach_database(status, &m_db);
    m_db = 0;
}

ChybaServeru DatabazeNaServeru::ctiVerzi(int *verze)
{
    qint64 cislo = 0;
    bool prazdne = true;
    ChybaServeru chyba = cisloDotazem("SELECT max(verze) FROM verze", &cislo, &prazdne);
    // max() over an empty table still gives one row, holding NULL, so a missing version shows here
    // and not as an SQL error.
    if (!chyba.je() && prazdne)
        chyba = ChybaServeru::jina(QStringLiteral("Databáze nemá verzi."));
    if (!chyba.je())
        *verze = int(cislo);
    return chyba;
}

ChybaServeru DatabazeNaServeru::ostatniPripojeni(int *pocet)
{
    qint64 cislo = 0;
    bool prazdne = true;
    const ChybaServeru chyba = cisloDotazem("SELECT count(*) FROM mon$attachments "
                                            "WHERE mon$attachment_id <> current_connection AND mon$system_flag = 0",
                                            &cislo, &prazdne);
    if (!chyba.je())
        *pocet = int(cislo);
    return chyba;
}

ChybaServeru DatabazeNaServeru::smaz()
{
    ChybaServeru chyba = pripoj();
    if (chyba.je())
        return chyba;
    ISC_STATUS_ARRAY status = {};
    isc_drop_database(status, &m_db);
    chyba = ChybaServeru::ze(status);
    if (!chyba.je())
        m_db = 0; // the drop has detached too
    return chyba;
}

// One number from a statement that gives one row, in a read-only transaction of its own.
ChybaServeru DatabazeNaServeru::cisloDotazem(const char *sql, qint64 *cislo, bool *prazdne)
{
    ChybaServeru chyba = pripoj();
    if (chyba.je())
        return chyba;
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    static const char tpb[]
            = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(status, &tr, 1, &m_db, short(sizeof tpb), tpb);
    chyba = ChybaServeru::ze(status);
    if (chyba.je())
        return chyba;

    XSQLDA vystup{};
    vystup.version = SQLDA_VERSION1;
    vystup.sqln = 1;
    vystup.sqld = 1;
    ISC_INT64 hodnota = 0;
    short indikator = 0;
    XSQLVAR &pole = vystup.sqlvar[0];
    // The added 1 marks the column as nullable, so the library reports NULL through `indikator`.
    pole.sqltype = SQL_INT64 + 1;
    pole.sqlscale = 0;
    pole.sqllen = sizeof hodnota;
    pole.sqldata = reinterpret_cast<ISC_SCHAR *>(&hodnota);
    pole.sqlind = &indikator;
    isc_dsql_exec_immed2(status, &m_db, &tr, 0, sql, SQL_DIALECT_V6, nullptr, &vystup);
    chyba = ChybaServeru::ze(status);
    // The rollback follows a failed statement too; `chyba` is already taken, so the outcome of the
    // rollback does not change the result.
    ISC_STATUS_ARRAY konec = {};
    isc_rollback_transaction(konec, &tr);
    if (!chyba.je()) {
        *prazdne = indikator < 0;
        *cislo = hodnota;
    }
    return chyba;
}
