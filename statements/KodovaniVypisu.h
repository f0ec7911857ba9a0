#pragma once
// The two encodings Czech banks write statements in: UTF-8 and WIN1250 (Windows-1250).
// The WIN1250 table is the program's own, so reading does not depend on which codecs the
// Qt build carries.

#include <QByteArrayView>
#include <QString>

namespace KodovaniVypisu {

// Every byte to its character; the five bytes WIN1250 leaves undefined become U+FFFD.
QString zWin1250(QByteArrayView bajty);
// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool jeUtf8(QByteArrayView bajty);
// Whether any byte is above ASCII.
bool maNeAscii(QByteArrayView bajty);
// The bytes without a leading UTF-8 byte order mark.
QByteArrayView bezBom(QByteArrayView bajty);

} // namespace KodovaniVypisu
