#pragma once
// How the columns of one bank's CSV export map to a movement. The user sets it once per
// account; toString() and fromString() keep it in the settings store.

#include <QByteArray>
#include <QString>

#include <optional>

struct MapovaniCsv
{
    enum class Kodovani { Utf8, Win1250 };

    // Columns counted from 0; -1 where the export has no such column.
    int sloupecDatum = -1;
    int sloupecCastka = -1; // a signed amount; or the two below
    int sloupecVydaj = -1; // debits (read as going out whatever their sign)
    int sloupecPrijem = -1; // credits
    int sloupecMena = -1; // else every row is in `mena`
    int sloupecProtiucet = -1;
    int sloupecKodBanky = -1; // when the export keeps the counterparty's bank code apart
    int sloupecNazev = -1;
    int sloupecVs = -1;
    int sloupecZprava = -1;
    int sloupecReference = -1;

    char oddelovac = ';';
    bool desetinnaCarka = true;
    Kodovani kodovani = Kodovani::Utf8;
    QString formatData = QStringLiteral("d.M.yyyy"); // as QDate::fromString takes it
    int radkuHlavicky = 1; // lines skipped at the top
    QString mena = QStringLiteral("CZK");
    QString ucet; // the statement's own account, as the user gives it

    // Why the mapping cannot read a file (Czech), or empty when it can.
    QString chyba() const;
    QString toString() const;
    static std::optional<MapovaniCsv> fromString(const QString &text);
    // A first guess for a file with no mapping yet: the separator most used on its first line,
    // WIN1250 when the file is not UTF-8.
    static MapovaniCsv odhad(const QByteArray &obsah);

    bool operator==(const MapovaniCsv &) const = default;
};
