#include "dlls/archivace/ServiceManager.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <ibase.h>

namespace {

// Seconds the client waits for a server before it gives up.
constexpr quint32 connectTimeout = 4;
// A part of a backup sent in one query; the send block of a query holds at most 64 KiB.
constexpr qint64 largestChunk = 32000;

// The two-byte length of an item of a query's result, low byte first (up to 64 KiB, so
// not isc_vax_integer, which reads it as signed).
int itemLength(const char *p)
{
    return int(quint8(p[0]) | quint8(p[1]) << 8);
}

// Builds a service parameter buffer: items of the attach carry one-byte lengths,
// items of a started action two-byte lengths (low byte first).
class ParameterBuffer
{
public:
    ~ParameterBuffer() { m_data.fill('\0'); } // it may have held a password
    void tag(char item) { m_data.append(item); }
    // An attach item without a value.
    void flag(char item)
    {
        m_data.append(item);
        m_data.append(char(0));
    }
    void shortText(char item, const QByteArray &text)
    {
        m_data.append(item);
        m_data.append(char(qMin<qsizetype>(text.size(), 255)));
        m_data.append(text.left(255));
    }
    void shortNumber(char item, quint32 value)
    {
        m_data.append(item);
        m_data.append(char(4));
        appendNumber(value);
    }
    void text(char item, const QByteArray &text)
    {
        m_data.append(item);
        m_data.append(char(text.size() & 0xff));
        m_data.append(char((text.size() >> 8) & 0xff));
        m_data.append(text);
    }
    void number(char item, quint32 value)
    {
        m_data.append(item);
        appendNumber(value);
    }
    const QByteArray &data() const { return m_data; }

private:
    void appendNumber(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            m_data.append(char((value >> (8 * i)) & 0xff));
    }
    QByteArray m_data;
};

// One attachment to a services manager, detached when it goes.
class Service
{
public:
    ~Service()
    {
        if (m_handle) {
            ISC_STATUS_ARRAY status = {};
            isc_service_detach(status, &m_handle);
        }
    }

    // The engine's own services manager in this process.
    ChybaServeru attachEmbedded()
    {
        ParameterBuffer spb;
        spb.tag(isc_spb_version);
        spb.tag(isc_spb_current_version);
        spb.shortText(isc_spb_user_name, QByteArrayLiteral("SYSDBA"));
        spb.flag(isc_spb_utf8_filename);
        return attach(QByteArrayLiteral("service_mgr"), spb);
    }

    ChybaServeru attachServer(const ServerFirebirdu &server)
    {
        ParameterBuffer spb;
        spb.tag(isc_spb_version);
        spb.tag(isc_spb_current_version);
        spb.shortText(isc_spb_user_name, server.uzivatel.toUtf8());
        spb.shortText(isc_spb_password, server.heslo.toUtf8());
        spb.shortNumber(isc_spb_connect_timeout, connectTimeout);
        spb.flag(isc_spb_utf8_filename);
        return attach(server.jmeno(QStringLiteral("service_mgr")), spb);
    }

    ChybaServeru start(const ParameterBuffer &action)
    {
        ISC_STATUS_ARRAY status = {};
        isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(action.data().size()),
                          action.data().constData());
        return ChybaServeru::ze(status);
    }

    // Reads the output lines until the action ends; an error of the action shows in the
    // status of a query.
    ChybaServeru waitForEnd()
    {
        const char items[] = {isc_info_svc_line};
        for (;;) {
            ChybaServeru chyba = query(QByteArray(), items, sizeof items);
            if (chyba.je())
                return chyba;
            if (m_result[0] != isc_info_svc_line || itemLength(m_result + 1) == 0)
                return ChybaServeru::zVystupu(m_lines);
            m_lines.append(QString::fromUtf8(m_result + 3, itemLength(m_result + 1)));
        }
    }

    // The backup file, as the server writes it to "stdout".
    ChybaServeru receive(QIODevice &out)
    {
        const char items[] = {isc_info_svc_to_eof};
        for (;;) {
            ChybaServeru chyba = query(QByteArray(), items, sizeof items);
            if (chyba.je())
                return chyba;
            bool more = false;
            for (const char *p = m_result, *end = m_result + sizeof m_result; p < end && *p != isc_info_end;) {
                const char item = *p++;
                if (item == isc_info_svc_to_eof) {
                    const int length = itemLength(p);
                    p += 2;
                    if (length > end - p)
                        return ChybaServeru::jina(QStringLiteral("Server poslal poškozenou odpověď."));
                    if (length > 0 && out.write(p, length) != length)
                        return ChybaServeru::jina(out.errorString());
                    more = more || length > 0;
                    p += length;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready
                           || item == isc_info_svc_timeout) {
                    more = true;
                } else {
                    return ChybaServeru::jina(QStringLiteral("Server poslal neznámou odpověď (%1).").arg(int(item)));
                }
            }
            if (!more)
                return {};
        }
    }

    // The backup file for a restore from "stdin": the server says how much it can take,
    // and gets no more than that; an empty part tells it the file has ended.
    ChybaServeru send(QIODevice &in)
    {
        const char items[] = {isc_info_svc_stdin, isc_info_svc_line};
        qint64 requested = 0;
        for (;;) {
            QByteArray block;
            if (requested > 0) {
                const QByteArray part = in.read(qMin(requested, largestChunk));
                block.append(char(isc_info_svc_line));
                block.append(char(part.size() & 0xff));
                block.append(char((part.size() >> 8) & 0xff));
                block.append(part);
            }
            ChybaServeru chyba = query(block, items, sizeof items);
            if (chyba.je())
                return chyba;
            requested = 0;
            bool more = false;
            for (const char *p = m_result, *end = m_result + sizeof m_result; p < end && *p != isc_info_end;) {
                const char item = *p++;
                if (item == isc_info_svc_stdin) {
                    requested = quint32(isc_vax_integer(p, 4));
                    p += 4;
                } else if (item == isc_info_svc_line) {
                    const int length = itemLength(p);
                    if (length > end - p - 2)
                        return ChybaServeru::jina(QStringLiteral("Server poslal poškozenou odpověď."));
                    if (length > 0)
                        m_lines.append(QString::fromUtf8(p + 2, length));
                    p += 2 + length;
                    more = more || length > 0;
                } else if (item == isc_info_truncated || item == isc_info_data_not_ready
                           || item == isc_info_svc_timeout) {
                    more = true;
                } else {
                    return ChybaServeru::jina(QStringLiteral("Server poslal neznámou odpověď (%1).").arg(int(item)));
                }
            }
            if (requested == 0 && !more)
                return ChybaServeru::zVystupu(m_lines);
        }
    }

    const QStringList &lines() const { return m_lines; }

private:
    // The file names of every action are UTF-8 (isc_spb_utf8_filename): without the mark the engine
    // reads them in the system's character set, and a folder named with Czech letters fails
    // under a locale that is not Czech.
    ChybaServeru attach(const QByteArray &name, const ParameterBuffer &spb)
    {
        ISC_STATUS_ARRAY status = {};
        isc_service_attach(status, 0, name.constData(), &m_handle, static_cast<unsigned short>(spb.data().size()),
                           spb.data().constData());
        return ChybaServeru::ze(status);
    }

    ChybaServeru query(const QByteArray &send, const char *items, unsigned short itemCount)
    {
        ISC_STATUS_ARRAY status = {};
        m_result[0] = isc_info_end;
        isc_service_query(status, &m_handle, nullptr, static_cast<unsigned short>(send.size()), send.constData(),
                          itemCount, items, sizeof m_result, m_result);
        return ChybaServeru::ze(status);
    }

    isc_svc_handle m_handle = 0;
    char m_result[65000];
    // The tool's output, where it tells errors the service's status does not carry.
    QStringList m_lines;
};

ParameterBuffer backupAction(const QByteArray &database, const QByteArray &file)
{
    ParameterBuffer action;
    action.tag(isc_action_svc_backup);
    action.text(isc_spb_dbname, database);
    action.text(isc_spb_bkp_file, file);
    return action;
}

ParameterBuffer restoreAction(const QByteArray &file, const QByteArray &database, bool replace)
{
    ParameterBuffer action;
    action.tag(isc_action_svc_restore);
    action.text(isc_spb_bkp_file, file);
    action.text(isc_spb_dbname, database);
    action.number(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    return action;
}

// A backup cut short ends the restore at the end of its file without an error in the service's
// status (the tool only prints "Backup incomplete" to the terminal): a complete restore is known
// by its closing line, which a verbose restore always writes.
ChybaServeru overKonecObnovy(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("finishing, closing, and going home")))
            return {};
    }
    return {ChybaServeru::Druh::neuplnaZaloha,
            QStringLiteral("ERROR: Backup incomplete (%1)").arg(lines.isEmpty() ? QString() : lines.last().trimmed())};
}

bool embedded(ParameterBuffer action, QString *error, bool restore)
{
    action.tag(isc_spb_verbose);
    Service service;
    ChybaServeru chyba = service.attachEmbedded();
    if (!chyba.je())
        chyba = service.start(action);
    if (!chyba.je())
        chyba = service.waitForEnd();
    if (!chyba.je() && restore)
        chyba = overKonecObnovy(service.lines());
    if (chyba.je() && error)
        *error = chyba.text();
    return !chyba.je();
}

ChybaServeru onServer(const ServerFirebirdu &server, const ParameterBuffer &action)
{
    Service service;
    ChybaServeru chyba = service.attachServer(server);
    if (!chyba.je())
        chyba = service.start(action);
    if (!chyba.je())
        chyba = service.waitForEnd();
    return chyba;
}

} // namespace

bool ServiceManager::backup(const QString &databaseFile, const QString &backupFile, QString *error)
{
    return embedded(backupAction(databaseFile.toUtf8(), backupFile.toUtf8()), error, false);
}

bool ServiceManager::restore(const QString &backupFile, const QString &databaseFile, QString *error)
{
    return embedded(restoreAction(backupFile.toUtf8(), databaseFile.toUtf8(), false), error, true);
}

ChybaServeru ServiceManager::backup(const ServerFirebirdu &server, const QString &databasePath, QIODevice &out)
{
    // The output channel carries the backup itself: no progress lines ("verbose") with it.
    Service service;
    ChybaServeru chyba = service.attachServer(server);
    if (!chyba.je())
        chyba = service.start(backupAction(databasePath.toUtf8(), QByteArrayLiteral("stdout")));
    if (!chyba.je())
        chyba = service.receive(out);
    return chyba;
}

ChybaServeru ServiceManager::restore(const ServerFirebirdu &server, QIODevice &in, const QString &databasePath,
                                     bool replace)
{
    Service service;
    ChybaServeru chyba = service.attachServer(server);
    if (!chyba.je())
        chyba = service.start(restoreAction(QByteArrayLiteral("stdin"), databasePath.toUtf8(), replace));
    if (!chyba.je())
        chyba = service.send(in);
    return chyba;
}

ChybaServeru ServiceManager::backupOnServer(const ServerFirebirdu &server, const QString &databasePath,
                                            const QString &backupPath)
{
    return onServer(server, backupAction(databasePath.toUtf8(), backupPath.toUtf8()));
}

ChybaServeru ServiceManager::restoreOnServer(const ServerFirebirdu &server, const QString &backupPath,
                                             const QString &databasePath)
{
    return onServer(server, restoreAction(backupPath.toUtf8(), databasePath.toUtf8(), true));
}
