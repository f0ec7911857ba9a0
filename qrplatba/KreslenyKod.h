// A QR code drawn as a picture: black modules on white with the quiet zone of four modules
// that readers need. No widgets.
#pragma once

#include <QImage>
#include <QString>

namespace QrPlatba {

// The code of the text (UTF-8, error correction M) with each module `modul` pixels wide; a null
// image when the text does not fit a QR code.
QImage ObrazKodu(const QString &text, int modul = 8);

} // namespace QrPlatba
