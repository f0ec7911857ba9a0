#include "ServiceManager.h"

#include <QByteArray>
#include <QFile>
#include <ibase.h>

namespace {

// Builds a service parameter buffer: items of the attach carry one-byte lengths,
// items of a started action two-byte lengths (low byte first).
class ParameterBuffer
{
public:
    void tag(char item) { m_data.append(item); }
    void shortText(char item, const QByteArray &text)
    {
        m_data.append(item);
        m_data.append(char(text.size()));
        m_data.append(text);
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
        for (int i = 0; i < 4; ++i)
            m_data.append(char((value >> (8 * i)) & 0xff));
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

QString message(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof(buffer), &vector)) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

bool failed(const ISC_STATUS *status, QString *error)
{
    if (status[0] == 1 && status[1] != 0) {
        if (error)
            *error = message(status);
        return true;
    }
    return false;
}

// Attaches to the engine's own services manager, starts the action and reads its output
// until the engine reports the end; an error of the action shows in the status of a query.
bool runAction(const ParameterBuffer &action, QString *error)
{
    ISC_STATUS_ARRAY status = {};
    isc_svc_handle service = 0;

    ParameterBuffer attach;
    attach.tag(isc_spb_version);
    attach.tag(isc_spb_current_version);
    attach.shortText(isc_spb_user_name, QByteArrayLiteral("SYSDBA"));
    char serviceName[] = "service_mgr";
    isc_service_attach(status, 0, serviceName, &service, static_cast<unsigned short>(attach.data().size()),
                       attach.data().constData());
    if (failed(status, error))
        return false;

    bool ok = true;
    isc_service_start(status, &service, nullptr, static_cast<unsigned short>(action.data().size()),
                      action.data().constData());
    if (failed(status, error))
        ok = false;

    const char items[] = {isc_info_svc_line};
    char result[2048];
    while (ok) {
        isc_service_query(status, &service, nullptr, 0, nullptr, sizeof(items), items, sizeof(result), result);
        if (failed(status, error)) {
            ok = false;
            break;
        }
        if (result[0] != isc_info_svc_line)
            break;
        const int length = isc_vax_integer(result + 1, 2);
        if (length == 0)
            break;
    }

    ISC_STATUS_ARRAY detachStatus = {};
    isc_service_detach(detachStatus, &service);
    return ok;
}

} // namespace

bool ServiceManager::backup(const QString &databaseFile, const QString &backupFile, QString *error)
{
    ParameterBuffer action;
    action.tag(isc_action_svc_backup);
    action.text(isc_spb_dbname, QFile::encodeName(databaseFile));
    action.text(isc_spb_bkp_file, QFile::encodeName(backupFile));
    action.tag(isc_spb_verbose);
    return runAction(action, error);
}

bool ServiceManager::restore(const QString &backupFile, const QString &databaseFile, QString *error)
{
    ParameterBuffer action;
    action.tag(isc_action_svc_restore);
    action.text(isc_spb_bkp_file, QFile::encodeName(backupFile));
    action.text(isc_spb_dbname, QFile::encodeName(databaseFile));
    action.number(isc_spb_options, isc_spb_res_create);
    action.tag(isc_spb_verbose);
    return runAction(action, error);
}
