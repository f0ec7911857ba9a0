#include "tests/fuzz/VypisyFuzzEntry.h"

#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/CteniVypisu.h"
#include "statements/GpcVypis.h"
#include "statements/OfxVypis.h"

namespace {

const QString fileName = QStringLiteral("fuzz.dat");

// A mapping from two bytes: separator, decimal comma, encoding, one amount or debit/credit.
MapovaniCsv MappingFrom(std::uint8_t first, std::uint8_t second)
{
    static const char separators[] = {';', ',', '\t', '|'};
    MapovaniCsv m;
    m.oddelovac = separators[first % 4];
    m.desetinnaCarka = first & 4;
    m.kodovani = (first & 8) ? MapovaniCsv::Kodovani::Win1250 : MapovaniCsv::Kodovani::Utf8;
    m.radkuHlavicky = (first >> 4) % 3;
    m.formatData = (second & 1) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("d.M.yyyy");
    m.sloupecDatum = 0;
    if (second & 2) {
        m.sloupecVydaj = 1;
        m.sloupecPrijem = 2;
    } else {
        m.sloupecCastka = 1;
    }
    m.sloupecProtiucet = 3;
    m.sloupecVs = (second & 4) ? 4 : -1;
    m.sloupecZprava = 5;
    m.sloupecMena = (second & 8) ? 6 : -1;
    return m;
}

QString Check(const Vypis &vypis)
{
    if (!vypis.chyba.isEmpty()) {
        if (!vypis.pohyby.isEmpty())
            return QStringLiteral("a message and movements at once: ") + vypis.chyba;
        if (!vypis.chyba.startsWith(QStringLiteral("Soubor ")))
            return QStringLiteral("a message not naming the file: ") + vypis.chyba;
        return {};
    }
    for (const Pohyb &p : vypis.pohyby) {
        if (!p.datum.isValid())
            return QStringLiteral("a movement without a valid day on line %1").arg(p.radek);
        for (const QChar c : p.vs)
            if (!c.isDigit())
                return QStringLiteral("a variable symbol with more than digits: ") + p.vs;
        if (p.vs.size() > 10)
            return QStringLiteral("a variable symbol longer than ten digits: ") + p.vs;
    }
    return {};
}

} // namespace

QString FuzzStatementReaders(const std::uint8_t *data, std::size_t size, bool withOfx)
{
    if (size < 3)
        return {};
    const QByteArray rest(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    switch (data[0] % 5) {
    case 0:
        return Check(CamtVypis::zDat(rest, fileName));
    case 1:
        return Check(GpcVypis::zDat(rest, fileName));
    case 2:
        return Check(CsvVypis::zDat(rest, fileName, MappingFrom(data[1], data[2])));
    case 3:
        if (!withOfx && CteniVypisu::rozpoznej(rest) == FormatVypisu::Ofx)
            return {};
        return Check(CteniVypisu::zDat(rest, fileName, MappingFrom(data[1], data[2])));
    default:
        return withOfx ? Check(OfxVypis::zDat(rest, fileName)) : QString();
    }
}
