#pragma once
// Reading a statement file whole, with the size refused before a byte is read, so that a
// gigabyte file picked by mistake costs nothing.

#include <QByteArray>
#include <QString>

struct ObsahSouboru
{
    enum class Chyba { zadna, otevreni, velikost, cteni, obsah };

    QByteArray data;
    QString chyba; // empty when the file was read
    Chyba druh = Chyba::zadna;
    // The system's words when the file could not be opened (no such file, no permission).
    QString duvod;
};

namespace SouborVypisu {

// The largest statement file read: a year of a busy account in camt.053 is a few megabytes.
constexpr qint64 nejvetsiVelikost = 200LL * 1024 * 1024;

ObsahSouboru nacti(const QString &cesta);
// The file's name without its folder, as messages name it.
QString nazev(const QString &cesta);

} // namespace SouborVypisu
