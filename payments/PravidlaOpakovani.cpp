/*
 * Works out the dates and the row of one occurrence from plain values, without widgets or
 * database. VyskytOpakovani copies the source payment and sends its two dates through PosunDatum,
 * which answers with a null date instead of failing, so a caller has to look at the dates it gets
 * back. No state is kept, and occurrences may be computed in any order.
 */
#include "payments/PravidlaOpakovani.h"

#include "payments/PravidlaPlatby.h"

#include <cstdlib>

namespace Platby {

namespace {

// The range of the database's DATE type.
const QDate PrvniDen(1, 1, 1);
const QDate PosledniDen(9999, 12, 31);

QDate vRozsahu(const QDate &datum)
{
    return datum.isValid() && datum >= PrvniDen && datum <= PosledniDen ? datum : QDate();
}

} // namespace

Obdobi ObdobiZPolozky(int polozka)
{
    switch (polozka) {
    case 1:
        return Obdobi::Mesicne;
    case 2:
        return Obdobi::Rocne;
    default:
        return Obdobi::Tydne;
    }
}

QString JednotkaObdobi(Obdobi obdobi)
{
    switch (obdobi) {
    case Obdobi::Mesicne:
        return QStringLiteral("měsíc.");
    case Obdobi::Rocne:
        return QStringLiteral("rok.");
    case Obdobi::Tydne:
        break;
    }
    return QStringLiteral("týden.");
}

QDate PosunDatum(const QDate &zdroj, Obdobi obdobi, int krok, int i)
{
    if (!zdroj.isValid())
        return QDate();
    // Multiplied in 64 bits, as the product of two ints can exceed int.
    const qint64 kroku = qint64(krok) * qint64(i);
    // Beyond these the result is outside years 1 to 9999 anyway; stopping here keeps the
    // arithmetic inside the range of int.
    if (obdobi == Obdobi::Tydne) {
        // 600 000 weeks are about 11 500 years, more than the whole range of DATE.
        if (std::llabs(kroku) > 600'000)
            return QDate();
        return vRozsahu(zdroj.addDays(7 * kroku));
    }
    // Step 2 yearly with i = 3 gives 72 months: 29 February 2024 becomes 28 February 2030.
    const qint64 mesicu = (obdobi == Obdobi::Rocne ? 12 : 1) * kroku;
    if (std::llabs(mesicu) > 130'000)
        return QDate();
    return vRozsahu(zdroj.addMonths(int(mesicu)));
}

Platba VyskytOpakovani(const Platba &zdroj, Obdobi obdobi, int krok, int i)
{
    Platba p;
    p.vyslo_z_platby = VysloZPlatby(Vznik::Opakovani, zdroj);
    p.id_kategorie = zdroj.id_kategorie;
    p.id_ucet = zdroj.id_ucet;
    p.poznamka = zdroj.poznamka.isNull() ? QStringLiteral("") : zdroj.poznamka;
    p.id_firma = zdroj.id_firma.value_or(0);
    p.datum_vystaveni = PosunDatum(zdroj.datum_vystaveni, obdobi, krok, i);
    p.datum_splatnosti = PosunDatum(zdroj.datum_splatnosti, obdobi, krok, i);
    p.castka_k_uhrade = zdroj.castka_k_uhrade.value_or(Castka());
    return p;
}

} // namespace Platby
