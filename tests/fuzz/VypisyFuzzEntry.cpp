#include "tests/fuzz/VypisyFuzzEntry.h"

#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/CteniVypisu.h"
#include "statements/GpcVypis.h"
#include "statements/OfxVypis.h"
#include "statements/ParovaniPohybu.h"
#include "statements/PoleVypisu.h"

#include <QSet>

#include <algorithm>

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

// Movements from the bytes, three bytes a movement, from few days, amounts and texts, so that
// twins, overlapping statements and a reference reused for other content come up often. In the
// order of their days, as a statement lists them.
QList<Pohyb> MovementsFrom(const QByteArray &bytes)
{
    static const qint64 amounts[] = {-100, -250, 100, -100000};
    static const char *const messages[] = {"", "Kavárna", "Nájem"};
    QList<Pohyb> movements;
    for (qsizetype i = 0; i + 2 < bytes.size() && movements.size() < 64; i += 3) {
        const auto b0 = std::uint8_t(bytes.at(i)), b1 = std::uint8_t(bytes.at(i + 1)),
                   b2 = std::uint8_t(bytes.at(i + 2));
        Pohyb p;
        p.ucet = QStringLiteral("19-2000145399/0800");
        p.datum = QDate(2024, 5, 1).addDays(b0 % 6);
        p.castkaHalere = amounts[b1 % 4];
        p.protiucet = (b1 & 4) ? QStringLiteral("2345678/0100") : QString();
        p.vs = (b1 & 8) ? QStringLiteral("77") : QString();
        p.zprava = QString::fromUtf8(messages[b2 % 3]);
        p.mena = QStringLiteral("CZK");
        switch ((b2 / 3) % 4) {
        case 2:
            p.reference = QStringLiteral("R%1").arg(movements.size()); // the bank's own, used once
            break;
        case 3:
            p.reference = QStringLiteral("X"); // one the bank used for several movements
            break;
        default:
            break;
        }
        p.radek = int(movements.size()) + 1;
        movements.append(p);
    }
    std::stable_sort(movements.begin(), movements.end(),
                     [](const Pohyb &a, const Pohyb &b) { return a.datum < b.datum; });
    return movements;
}

bool SameContent(const Pohyb &a, const Pohyb &b)
{
    return a.datum == b.datum && a.castkaHalere == b.castkaHalere && a.protiucet == b.protiucet && a.vs == b.vs
           && a.zprava == b.zprava;
}

// Within one file: twins without a reference are all written, each under the key of its content
// and its order among the twins; a reference is written once for the same content and once more
// for each other content it is used for; no two written movements share a key.
QString CheckOneFile(const QList<Pohyb> &movements, const QList<Vypisy::RadekImportu> &rows)
{
    QSet<QString> keys;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Pohyb &p = movements.at(i);
        const Vypisy::RadekImportu &r = rows.at(i);
        int twin = 0;
        bool seen = false;
        for (qsizetype j = 0; j < i; ++j) {
            const Pohyb &q = movements.at(j);
            if (p.reference.isEmpty() && q.reference.isEmpty() && SameContent(p, q))
                ++twin;
            if (!p.reference.isEmpty() && q.reference == p.reference && SameContent(p, q))
                seen = true;
        }
        if (r.zapise() == seen)
            return QStringLiteral("movement %1 (reference \"%2\") %3 written")
                    .arg(i)
                    .arg(p.reference, seen ? "is" : "is not");
        if (p.reference.isEmpty() && r.klic != Vypisy::KlicObsahu(p, twin))
            return QStringLiteral("movement %1 is not keyed by its content and twin order %2").arg(i).arg(twin);
        if (r.zapise() && keys.contains(r.klic))
            return QStringLiteral("movement %1 shares its key %2 with another written one").arg(i).arg(r.klic);
        keys.insert(r.klic);
    }
    return {};
}

// Two statements of whole days that overlap: what the first one wrote is in the book, and the
// second one writes only its days after the first one's end.
QString CheckOverlap(const QList<Pohyb> &movements, int prvniDen, int posledniDen)
{
    const QDate start = QDate(2024, 5, 1).addDays(prvniDen), end = QDate(2024, 5, 1).addDays(posledniDen);
    QList<Pohyb> first, second;
    for (const Pohyb &p : movements) {
        if (p.datum <= end)
            first.append(p);
        if (p.datum >= start)
            second.append(p);
    }
    Vypisy::KnihaUctu book;
    book.id_ucet = 1;
    for (const Vypisy::RadekImportu &r : Vypisy::Navrhni(first, book))
        if (r.zapise())
            book.reference.insert(r.klic);
    const QList<Vypisy::RadekImportu> rows = Vypisy::Navrhni(second, book);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Pohyb &p = second.at(i);
        // A reference the bank reused may stand for other content in the other file.
        if (p.reference == QLatin1String("X"))
            continue;
        const bool old = p.datum <= end;
        bool repeated = false; // the same movement twice in the file with its reference: once
        for (qsizetype j = 0; j < i; ++j)
            repeated = repeated || (!p.reference.isEmpty() && second.at(j).reference == p.reference);
        if (rows.at(i).zapise() != (!old && !repeated))
            return QStringLiteral("the second statement's movement %1 of %2 is %3 written")
                    .arg(i)
                    .arg(p.datum.toString(Qt::ISODate),
                         old || repeated ? QStringLiteral("again") : QStringLiteral("not"));
    }
    return {};
}

} // namespace

QString FuzzStatementReaders(const std::uint8_t *data, std::size_t size, bool withOfx)
{
    if (size < 3)
        return {};
    const QByteArray rest(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    if (data[0] >= ContentKeysFirstByte) {
        const QList<Pohyb> movements = MovementsFrom(rest);
        if (const QString problem = CheckOneFile(movements, Vypisy::Navrhni(movements, Vypisy::KnihaUctu()));
            !problem.isEmpty())
            return problem;
        return CheckOverlap(movements, data[1] % 6, data[1] % 6 + data[2] % 6);
    }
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
