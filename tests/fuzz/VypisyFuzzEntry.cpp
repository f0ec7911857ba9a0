#include "tests/fuzz/VypisyFuzzEntry.h"

#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/CteniVypisu.h"
#include "statements/GpcVypis.h"
#include "statements/OfxVypis.h"
#include "statements/PoleVypisu.h"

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

// A statement of one transaction whose TRNAMT is the fuzzer's text (up to the first character
// that would end the element): either refused naming TRNAMT, or read to exactly the hellers
// the text writes, never to what a float or a lenient number parser makes of it.
QString CheckOfxAmount(const QByteArray &rest)
{
    QByteArray amount = rest.left(40);
    for (const char end : {'<', '>', '\n', '\r'})
        if (const qsizetype at = amount.indexOf(end); at >= 0)
            amount.truncate(at);
    const QByteArray ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                           "<STMTRS><CURDEF>CZK<BANKACCTFROM><BANKID>0800<ACCTID>192000145399</BANKACCTFROM>\r\n"
                           "<BANKTRANLIST>\r\n<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240305<TRNAMT>"
                           + amount
                           + "<FITID>F-1</STMTTRN>\r\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    const Vypis vypis = OfxVypis::zDat(ofx, fileName);
    if (const QString problem = Check(vypis); !problem.isEmpty())
        return problem;
    if (!vypis.ok())
        return vypis.chyba.contains(QStringLiteral("TRNAMT"))
                       ? QString()
                       : QStringLiteral("a refusal not naming TRNAMT: ") + vypis.chyba;
    const QString text = QString::fromLatin1(amount).trimmed().replace(u',', u'.');
    const std::optional<qint64> expected = PoleVypisu::castkaHalere(text, false);
    if (vypis.pohyby.size() != 1 || !expected || vypis.pohyby.front().castkaHalere != *expected)
        return QStringLiteral("the amount \"%1\" read as something else").arg(QString::fromLatin1(amount));
    for (const QChar c : text)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+')
            return QStringLiteral("the amount \"%1\" accepted with a letter in it").arg(QString::fromLatin1(amount));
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
        if (!withOfx)
            return {};
        // The second byte 1: the rest is one transaction's amount.
        return data[1] == 1 ? CheckOfxAmount(rest) : Check(OfxVypis::zDat(rest, fileName));
    }
}
