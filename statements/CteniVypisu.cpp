/*
 * Loads a statement file, tells its format from its first bytes and hands it to that format's
 * reader. A path goes through loading and then the check that the bytes are text at all; a failure
 * in either becomes the message of the returned Vypis and no reader runs. Callers that already
 * hold the bytes enter at zDat, which does not repeat that check, so chybaObsahu has to be asked
 * beforehand if its message is wanted. Nothing is kept between calls.
 */
#include "statements/CteniVypisu.h"

#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/GpcVypis.h"
#include "statements/KodovaniVypisu.h"
#include "statements/OfxVypis.h"

namespace {

// Bounds the work on a large file: the text check and the recognition look at no more than these
// first bytes.
constexpr qsizetype delkaUkazky = 64 * 1024;

// Whether the bytes cannot be a text: a zero byte, or control characters that no text has
// (a picture, an archive, a document of an office program picked by mistake).
bool neniText(QByteArrayView ukazka)
{
    // UTF-16 has zero bytes in every other place, and an XML reader reads it.
    if (ukazka.startsWith("\xFF\xFE") || ukazka.startsWith("\xFE\xFF"))
        return false;
    qsizetype ridicich = 0;
    for (const char znak : ukazka) {
        const auto bajt = static_cast<unsigned char>(znak);
        if (bajt == 0)
            return true;
        if (bajt < 0x20 && bajt != '\t' && bajt != '\n' && bajt != '\r' && bajt != '\f' && bajt != 0x1A)
            ++ridicich;
    }
    // More than one control character in a hundred bytes means no text: in a sample of 1000 bytes
    // 10 still pass and 11 do not. Multiplying instead of dividing keeps an empty sample harmless.
    return ridicich * 100 > ukazka.size();
}

} // namespace

QString CteniVypisu::chybaObsahu(const QByteArray &data, const QString &nazevSouboru)
{
    // The byte order mark is taken off first, so a file holding only the mark and blanks counts as
    // empty too.
    if (KodovaniVypisu::bezBom(data).trimmed().isEmpty())
        return QStringLiteral("Soubor %1 je prázdný, výpis v něm není.").arg(nazevSouboru);
    if (neniText(QByteArrayView(data).first(std::min(data.size(), delkaUkazky))))
        return QStringLiteral("Soubor %1 není text, a tedy ani výpis z banky (camt.053, GPC, OFX nebo CSV); "
                              "nejde o obrázek nebo dokument?")
                .arg(nazevSouboru);
    return {};
}

FormatVypisu CteniVypisu::rozpoznej(const QByteArray &data)
{
    const QByteArray zacatek = KodovaniVypisu::bezBom(QByteArrayView(data).first(std::min(data.size(), delkaUkazky)))
                                       .toByteArray()
                                       .trimmed();
    // Has to come before the test for "<": OFX may begin with a tag as well and would otherwise
    // end in the camt reader.
    if (OfxVypis::vypadaJakoOfx(zacatek))
        return FormatVypisu::Ofx;
    // Any other XML goes to the camt reader, which says why it is not camt.053.
    if (zacatek.startsWith('<'))
        return FormatVypisu::Camt;
    if (zacatek.startsWith("074"))
        return FormatVypisu::Gpc;
    return FormatVypisu::Csv;
}

SouborVypisuNacteny CteniVypisu::nacti(const QString &cesta)
{
    SouborVypisuNacteny soubor{SouborVypisu::nacti(cesta)};
    if (soubor.ok()) {
        soubor.obsah.chyba = chybaObsahu(soubor.obsah.data, SouborVypisu::nazev(cesta));
        // Marks the failure as one of content, since the loader itself had succeeded.
        if (!soubor.ok())
            soubor.obsah.druh = ObsahSouboru::Chyba::obsah;
    }
    if (soubor.ok())
        soubor.format = rozpoznej(soubor.obsah.data);
    return soubor;
}

Vypis CteniVypisu::precti(const QString &cesta, const std::optional<MapovaniCsv> &mapovani)
{
    const SouborVypisuNacteny soubor = nacti(cesta);
    if (!soubor.ok())
        return Vypis{{}, {}, soubor.obsah.chyba};
    return zDat(soubor.obsah.data, soubor.format, SouborVypisu::nazev(cesta), mapovani);
}

Vypis CteniVypisu::zDat(const QByteArray &data, const QString &nazevSouboru, const std::optional<MapovaniCsv> &mapovani)
{
    return zDat(data, rozpoznej(data), nazevSouboru, mapovani);
}

Vypis CteniVypisu::zDat(const QByteArray &data, FormatVypisu format, const QString &nazevSouboru,
                        const std::optional<MapovaniCsv> &mapovani)
{
    switch (format) {
    case FormatVypisu::Camt:
        return CamtVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Gpc:
        return GpcVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Ofx:
        return OfxVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Csv:
        break;
    }
    // Only CSV gets this far; for the other formats a missing mapping does not matter.
    if (!mapovani)
        return Vypis{{},
                     {},
                     QStringLiteral("Soubor %1 není výpis camt.053, GPC ani OFX; jako CSV jej lze přečíst po "
                                    "nastavení mapování sloupců.")
                             .arg(nazevSouboru)};
    return CsvVypis::zDat(data, nazevSouboru, *mapovani);
}
