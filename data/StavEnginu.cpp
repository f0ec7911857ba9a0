/*
 * Reads the client's status vector three ways, as a failure test, as messages joined by newlines
 * and as a list of gds codes, without changing the vector.
 */
#include "data/StavEnginu.h"

#include <QStringList>

namespace StavEnginu {

bool selhal(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

QString text(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    // fb_interpret moves this pointer on at each call, so the caller's own stays put.
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts.append(QString::fromLocal8Bit(buffer));
    return parts.join(QLatin1Char('\n'));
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

} // namespace StavEnginu
