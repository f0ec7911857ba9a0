#include "ChybaServeru.h"

#include <QList>
#include <QStringList>

namespace {

QString zpravaStavu(const ISC_STATUS *status)
{
    QStringList casti;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        casti.append(QString::fromLocal8Bit(buffer));
    return casti.join(QLatin1Char(' '));
}

QList<ISC_STATUS> kody(const ISC_STATUS *status)
{
    QList<ISC_STATUS> result;
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        const ISC_STATUS druh = status[i];
        if (druh == isc_arg_gds)
            result.append(status[i + 1]);
        i += druh == isc_arg_cstring ? 3 : 2;
    }
    return result;
}

ChybaServeru::Druh druhChyby(const QList<ISC_STATUS> &kody)
{
    using D = ChybaServeru::Druh;
    for (ISC_STATUS kod : kody) {
        switch (kod) {
        case isc_login:
            return D::prihlaseni;
        case isc_network_error:
        case isc_connect_reject:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_net_connect_err:
        case isc_unavailable:
            return D::nedostupny;
        // The server will not drop or replace a database another program is attached to.
        case isc_obj_in_use:
        case isc_gbak_db_in_use:
        case isc_lock_timeout:
            return D::pouzivana;
        case isc_io_error:
            return D::chybiDatabaze;
        default:
            break;
        }
    }
    return D::jina;
}

} // namespace

ChybaServeru ChybaServeru::ze(const ISC_STATUS *status)
{
    if (!(status[0] == 1 && status[1] != 0))
        return {};
    const QList<ISC_STATUS> k = kody(status);
    return {druhChyby(k), zpravaStavu(status)};
}

QString ChybaServeru::text(const QString &server, const QString &databaze) const
{
    switch (druh) {
    case Druh::zadna:
        return QString();
    case Druh::prihlaseni:
        return QStringLiteral("Server %1 odmítl přihlášení: jméno uživatele nebo heslo databáze není správné.")
                .arg(server);
    case Druh::nedostupny:
        return QStringLiteral("Server %1 neodpovídá. Zkontrolujte, že počítač se serverem je zapnutý a v síti "
                              "a že na něm běží Firebird.")
                .arg(server);
    case Druh::chybiDatabaze:
        return QStringLiteral("Na serveru %1 není databáze %2.").arg(server, databaze);
    case Druh::pouzivana:
        return QStringLiteral("Databázi %2 na serveru %1 právě používá jiný program. Zavřete ho (i na ostatních "
                              "počítačích) a zkuste to znovu.")
                .arg(server, databaze);
    case Druh::jina:
        break;
    }
    return QStringLiteral("Server %1 ohlásil chybu: %2").arg(server, zprava);
}
