/*
 * Encodes the text with ZXing and paints the resulting matrix into an 8-bit grey image, giving a
 * null image instead of an exception when the encoding fails.
 */
#include "qrplatba/KreslenyKod.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <exception>

namespace QrPlatba {

QImage ObrazKodu(const QString &text, int modul)
{
    ZXing::BitMatrix matice;
    try {
        // Level 2 of the writer's 0..8 scale is the error correction M.
        matice = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                         .setEncoding(ZXing::CharacterSet::UTF8)
                         .setEccLevel(2)
                         .setMargin(0)
                         .encode(text.toStdString(), 0, 0);
    } catch (const std::exception &) {
        return {};
    }
    const int okraj = 4;
    const int moduly = matice.width();
    if (moduly <= 0 || modul <= 0)
        return {};
    // The writer's own margin is zero, so the quiet zone is added here on both sides: 21 modules
    // at 8 pixels give (21 + 8) * 8 = 232 pixels.
    const int strana = (moduly + 2 * okraj) * modul;
    QImage obraz(strana, strana, QImage::Format_Grayscale8);
    obraz.fill(255);
    for (int y = 0; y < matice.height(); ++y) {
        for (int x = 0; x < moduly; ++x) {
            if (!matice.get(x, y))
                continue;
            for (int dy = 0; dy < modul; ++dy) {
                // Rows are reached through scanLine because QImage pads them to 32 bits.
                uchar *radek = obraz.scanLine((y + okraj) * modul + dy);
                std::fill_n(radek + (x + okraj) * modul, modul, uchar(0));
            }
        }
    }
    return obraz;
}

} // namespace QrPlatba
