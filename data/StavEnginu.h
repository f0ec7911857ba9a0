// Reading the client library's status vector: whether it holds a failure, the engine's message
// in words, and the engine's error codes and the system's error numbers in order. Header-only,
// so that the backup library, which does not link the data layer, reads it the same way.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <ibase.h>

namespace StavEnginu {

struct KodyStavu
{
    QList<ISC_STATUS> kody;
    // The system's error numbers (errno) that the engine passed on: a full disk, a missing file.
    QList<ISC_STATUS> chybySystemu;

    bool ma(ISC_STATUS kod) const { return kody.contains(kod); }
};

inline bool selhal(const ISC_STATUS *status)
{
    return status[0] == isc_arg_gds && status[1] != 0;
}

// One line for each message of the vector, as the engine words it (file names in UTF-8, as
// the program asks for them).
inline QString text(const ISC_STATUS *status)
{
    QStringList casti;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        casti.append(QString::fromUtf8(buffer));
    return casti.join(QLatin1Char('\n'));
}

inline KodyStavu kody(const ISC_STATUS *status)
{
    KodyStavu result;
    // Every argument is a kind and a value, a counted string a kind, a length and a pointer;
    // a vector filled to its end has no terminator, so no pair may reach past it. Code 0 is
    // the success that starts a vector without an error.
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && status[i] != isc_arg_end;) {
        const ISC_STATUS druh = status[i];
        if (druh == isc_arg_gds && status[i + 1] != 0)
            result.kody.append(status[i + 1]);
        else if (druh == isc_arg_unix)
            result.chybySystemu.append(status[i + 1]);
        i += druh == isc_arg_cstring ? 3 : 2;
    }
    return result;
}

} // namespace StavEnginu
