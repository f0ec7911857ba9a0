/*
 * Reads a statement file whole into memory, up to a size limit. The result of nacti carries either
 * the data or a Czech message with the kind of failure, and no partial data comes with a failure.
 */
#include "statements/SouborVypisu.h"

#include <QFile>
#include <QFileInfo>

namespace SouborVypisu {

QString nazev(const QString &cesta)
{
    // A path ending in a slash has no file name; the whole path is then shown.
    const QString jmeno = QFileInfo(cesta).fileName();
    return jmeno.isEmpty() ? cesta : jmeno;
}

ObsahSouboru nacti(const QString &cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("Soubor %1 nelze otevřít ke čtení.").arg(nazev(cesta)),
                ObsahSouboru::Chyba::otevreni,
                soubor.errorString()};
    const qint64 velikost = soubor.size();
    // Checked before reading, so that an oversized file is not loaded at all.
    if (velikost > nejvetsiVelikost)
        return {{},
                QStringLiteral("Soubor %1 je příliš velký (%2 MB); výpis smí mít nejvýše %3 MB.")
                        .arg(nazev(cesta))
                        .arg(velikost / (1024 * 1024))
                        .arg(nejvetsiVelikost / (1024 * 1024)),
                ObsahSouboru::Chyba::velikost};
    // A device without a size (a pipe) is read only up to the limit, one byte past it telling.
    QByteArray data = soubor.read(nejvetsiVelikost + 1);
    if (data.size() > nejvetsiVelikost)
        return {{},
                QStringLiteral("Soubor %1 je příliš velký; výpis smí mít nejvýše %2 MB.")
                        .arg(nazev(cesta))
                        .arg(nejvetsiVelikost / (1024 * 1024)),
                ObsahSouboru::Chyba::velikost};
    // A read that breaks off may still return the bytes it got, so only the device's error state
    // tells that the statement is incomplete.
    if (soubor.error() != QFileDevice::NoError)
        return {{},
                QStringLiteral("Soubor %1 se nepodařilo přečíst celý.").arg(nazev(cesta)),
                ObsahSouboru::Chyba::cteni};
    return {data, {}};
}

} // namespace SouborVypisu
