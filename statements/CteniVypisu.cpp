#include "statements/CteniVypisu.h"

#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/GpcVypis.h"
#include "statements/KodovaniVypisu.h"
#include "statements/OfxVypis.h"
#include "statements/SouborVypisu.h"

#include <QFile>

namespace {

constexpr qsizetype delkaUkazky = 64 * 1024;

} // namespace

FormatVypisu CteniVypisu::rozpoznej(const QByteArray &data)
{
    const QByteArray zacatek = KodovaniVypisu::bezBom(QByteArrayView(data).first(std::min(data.size(), delkaUkazky)))
                                       .toByteArray()
                                       .trimmed();
    if (OfxVypis::vypadaJakoOfx(zacatek))
        return FormatVypisu::Ofx;
    // Any other XML goes to the camt reader, which says why it is not camt.053.
    if (zacatek.startsWith('<'))
        return FormatVypisu::Camt;
    if (zacatek.startsWith("074"))
        return FormatVypisu::Gpc;
    return FormatVypisu::Csv;
}

std::optional<FormatVypisu> CteniVypisu::rozpoznejSoubor(const QString &cesta, QString *chyba)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly)) {
        if (chyba)
            *chyba = QStringLiteral("Soubor %1 nelze otevřít ke čtení.").arg(SouborVypisu::nazev(cesta));
        return std::nullopt;
    }
    return rozpoznej(soubor.read(delkaUkazky));
}

Vypis CteniVypisu::precti(const QString &cesta, const std::optional<MapovaniCsv> &mapovani)
{
    const ObsahSouboru obsah = SouborVypisu::nacti(cesta);
    if (!obsah.chyba.isEmpty())
        return Vypis{{}, {}, obsah.chyba};
    return zDat(obsah.data, SouborVypisu::nazev(cesta), mapovani);
}

Vypis CteniVypisu::zDat(const QByteArray &data, const QString &nazevSouboru, const std::optional<MapovaniCsv> &mapovani)
{
    switch (rozpoznej(data)) {
    case FormatVypisu::Camt:
        return CamtVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Gpc:
        return GpcVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Ofx:
        return OfxVypis::zDat(data, nazevSouboru);
    case FormatVypisu::Csv:
        break;
    }
    if (!mapovani)
        return Vypis{{},
                     {},
                     QStringLiteral("Soubor %1 není výpis camt.053, GPC ani OFX; jako CSV jej lze přečíst po "
                                    "nastavení mapování sloupců.")
                             .arg(nazevSouboru)};
    return CsvVypis::zDat(data, nazevSouboru, *mapovani);
}
