/*
 * Turns result rows into Platba values, and optional fields back into parameters for binding.
 * Reading goes cell by cell: hodnota finds the value by column name, then klic, castka or datum
 * converts it. A NULL, a missing column and a row out of range therefore all end alike, as an
 * empty field or a key of -1, with no error raised here.
 */
#include "payments/Platba.h"

#include "data/Query.h"
#include "data/QueryResult.h"

namespace Platby {

namespace {

QVariant hodnota(const QueryResult &vysledek, int radek, const char *sloupec)
{
    const int i = vysledek.column(QLatin1String(sloupec));
    if (i < 0 || radek < 0 || radek >= vysledek.rows.size())
        return QVariant();
    return vysledek.rows.at(radek).value(i);
}

std::optional<int> klic(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

// NUMERIC comes from the driver as a double; its hellers are exact after rounding.
std::optional<Castka> castka(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Castka::zDouble(v.toDouble());
}

QDate datum(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace

bool CastkaVRozsahu(Castka castka)
{
    // Both ends count: 99 999 999 hellers (999 999,99) fits, 100 000 000 does not.
    return castka.halere() >= -MaxHaleru && castka.halere() <= MaxHaleru;
}

Platba PlatbaZVysledku(const QueryResult &vysledek, int radek)
{
    Platba p;
    p.id_platba = klic(hodnota(vysledek, radek, "id_platba")).value_or(-1);
    p.vyslo_z_platby = klic(hodnota(vysledek, radek, "vyslo_z_platby"));
    p.id_kategorie = klic(hodnota(vysledek, radek, "id_kategorie")).value_or(-1);
    p.id_ucet = klic(hodnota(vysledek, radek, "id_ucet")).value_or(-1);
    // Assigned only when not NULL, so that a NULL note stays a null string, distinct from an empty
    // text.
    const QVariant poznamka = hodnota(vysledek, radek, "poznamka");
    if (!poznamka.isNull())
        p.poznamka = poznamka.toString();
    p.id_firma = klic(hodnota(vysledek, radek, "id_firma"));
    p.datum_vystaveni = datum(hodnota(vysledek, radek, "datum_vystaveni"));
    p.datum_splatnosti = datum(hodnota(vysledek, radek, "datum_splatnosti"));
    p.castka_k_uhrade = castka(hodnota(vysledek, radek, "castka_k_uhrade"));
    p.datum_uhrazeni = datum(hodnota(vysledek, radek, "datum_uhrazeni"));
    p.uhrazeno = castka(hodnota(vysledek, radek, "uhrazeno"));
    p.rozdil = castka(hodnota(vysledek, radek, "rozdil"));
    return p;
}

Platba PlatbaZDotazu(const Query &dotaz)
{
    // Record numbers start at 1, rows at 0: record 1 reads row 0, while record 0 would give row
    // -1, which hodnota turns down, leaving every field at its default.
    return PlatbaZVysledku(dotaz.result(), dotaz.recordNo() - 1);
}

QVariant ParametrKlice(const std::optional<int> &klic)
{
    return klic ? QVariant(*klic) : QVariant(QMetaType::fromType<int>());
}

QVariant ParametrCastky(const std::optional<Castka> &castka)
{
    return castka ? QVariant(castka->naDouble()) : QVariant(QMetaType::fromType<double>());
}

QVariant ParametrData(const QDate &datum)
{
    return datum.isValid() ? QVariant(datum) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace Platby
