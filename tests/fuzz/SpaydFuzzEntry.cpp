/*
 * Sends arbitrary bytes through the reader, then writes what was read and reads it again;
 * descriptors are compared, not texts, so the writer may spell one differently from the input.
 */
#include "tests/fuzz/SpaydFuzzEntry.h"

#include "qrplatba/Spayd.h"

QString FuzzSpayd(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(text);
    // Equal sides mean both present (true == true) or both absent (false == false).
    if (c.platba.has_value() == !c.chyba.isEmpty())
        return QStringLiteral("a descriptor and a reason at once, or neither: ") + c.chyba;
    if (!c.platba)
        return {};
    const QString zapsany = QrPlatba::Zapis(*c.platba);
    const QrPlatba::CteniSpayd znovu = QrPlatba::Precti(zapsany);
    if (!znovu.platba)
        return QStringLiteral("the written descriptor is refused: ") + znovu.chyba + QStringLiteral(" in ") + zapsany;
    if (!(*znovu.platba == *c.platba))
        return QStringLiteral("the written descriptor reads back differently: ") + zapsany;
    return {};
}
