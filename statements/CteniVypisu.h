#pragma once
// Picks the reader of a statement file by its content, not its name: XML in the camt.053
// namespace, a first record "074" (GPC), an OFX header or tag, else CSV, which needs the
// user's column mapping.

#include "statements/MapovaniCsv.h"
#include "statements/Pohyb.h"

#include <QByteArray>
#include <QString>

#include <optional>

enum class FormatVypisu { Camt, Gpc, Ofx, Csv };

class CteniVypisu
{
public:
    static FormatVypisu rozpoznej(const QByteArray &data);
    // The format of a file, from its first kilobytes; nullopt when it cannot be read (then
    // chyba says why, in Czech).
    static std::optional<FormatVypisu> rozpoznejSoubor(const QString &cesta, QString *chyba = nullptr);

    // A CSV file without a mapping is not read: the Vypis says a mapping is needed.
    static Vypis precti(const QString &cesta, const std::optional<MapovaniCsv> &mapovani = std::nullopt);
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru,
                      const std::optional<MapovaniCsv> &mapovani = std::nullopt);
};
