#pragma once
// Picks the reader of a statement file by its content, not its name: XML in the camt.053
// namespace, a first record "074" (GPC), an OFX header or tag, else CSV, which needs the
// user's column mapping.

#include "statements/MapovaniCsv.h"
#include "statements/Pohyb.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include "statements/SouborVypisu.h"

enum class FormatVypisu { Camt, Gpc, Ofx, Csv };

// A statement file loaded whole, its format told once from its content.
struct SouborVypisuNacteny
{
    ObsahSouboru obsah;
    FormatVypisu format = FormatVypisu::Csv;

    bool ok() const { return obsah.chyba.isEmpty(); }
};

class CteniVypisu
{
public:
    static FormatVypisu rozpoznej(const QByteArray &data);

    // Why the bytes are no statement of any format (an empty file, a picture), or empty: said
    // before a CSV file's mapping is asked for.
    static QString chybaObsahu(const QByteArray &data, const QString &nazevSouboru);
    // The file through the one loader (its size limit and checks), then its format.
    static SouborVypisuNacteny nacti(const QString &cesta);

    // A CSV file without a mapping is not read: the Vypis says a mapping is needed.
    static Vypis precti(const QString &cesta, const std::optional<MapovaniCsv> &mapovani = std::nullopt);
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru,
                      const std::optional<MapovaniCsv> &mapovani = std::nullopt);
    // The content read by the reader of a format already told.
    static Vypis zDat(const QByteArray &data, FormatVypisu format, const QString &nazevSouboru,
                      const std::optional<MapovaniCsv> &mapovani = std::nullopt);
};
