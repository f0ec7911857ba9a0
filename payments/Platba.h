#pragma once
// One row of the table `platba` as the program carries it: a missing value (SQL NULL) is an
// empty optional or a null date. Amounts are in whole hellers.

#include "data/Castka.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

struct QueryResult;
class Query;

namespace Platby {

struct Platba
{
    int id_platba = -1;
    std::optional<int> vyslo_z_platby;
    int id_kategorie = -1;
    int id_ucet = -1;
    QString poznamka; // a null string is NULL, an empty one an empty text
    std::optional<int> id_firma;
    QDate datum_vystaveni;
    QDate datum_splatnosti;
    std::optional<Castka> castka_k_uhrade;
    QDate datum_uhrazeni;
    std::optional<Castka> uhrazeno;
    std::optional<Castka> rozdil;

    bool operator==(const Platba &) const = default;
};

// The largest amount NUMERIC(8,2) holds, in cents.
inline constexpr qint64 MaxHaleru = 99'999'999;

// Whether an amount fits a NUMERIC(8,2) column (at most 999 999,99 either way).
bool CastkaVRozsahu(Castka castka);

// The row read from a query result (any letter case of the column names); missing columns stay empty.
Platba PlatbaZVysledku(const QueryResult &vysledek, int radek);
// The current row of an open query.
Platba PlatbaZDotazu(const Query &dotaz);

// Values for binding: the value itself or a NULL of the column's type, never an untyped NULL.
QVariant ParametrKlice(const std::optional<int> &klic);
// An amount goes to the driver as a double of its hellers / 100: the one place it becomes one.
QVariant ParametrCastky(const std::optional<Castka> &castka);
QVariant ParametrData(const QDate &datum);

} // namespace Platby
