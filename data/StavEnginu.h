// Reading the client library's status vector: whether it holds a failure, the engine's
// message in words, and its error codes in order.
#pragma once

#include <QList>
#include <QString>

#include <ibase.h>

namespace StavEnginu {

bool selhal(const ISC_STATUS *status);
QString text(const ISC_STATUS *status);
QList<ISC_STATUS> kody(const ISC_STATUS *status);

} // namespace StavEnginu
