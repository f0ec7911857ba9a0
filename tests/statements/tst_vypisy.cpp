// The bank-statement readers over small hand-written statements made from the formats'
// descriptions: the fields read, signs, encodings, and what damaged or hostile files get.
#include "statements/CamtVypis.h"
#include "statements/CsvVypis.h"
#include "statements/CteniVypisu.h"
#include "statements/GpcVypis.h"
#include "statements/MapovaniCsv.h"
#include "statements/OfxVypis.h"
#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks that statement files in GPC, camt.053, OFX and CSV turn into the right movements and
// balances, and that damaged input ends in a precise message instead. Shared byte constants hold
// one good sample per format, and table rows change a copy of a sample in one spot and state what
// must come out. Each row goes through a reader's zDat, the resulting Vypis is flattened to text
// lines by popis, and over compares these or the error. Later tests take the same samples through
// CteniVypisu, which picks the reader itself, and compare balances through zustatky. Mappings
// travel as test table columns, so their type has to be known to Qt's meta-type system before the
// tables use it.
Q_DECLARE_METATYPE(MapovaniCsv)

namespace {

// One movement as one line, every field in it, so a table row states all of them.
QString popis(const Pohyb &p)
{
    // The calls to arg must follow the numbering, since each call fills the lowest placeholders
    // left: two strings, the number, then six strings at once. Passing the six together also keeps
    // a percent sign inside a name or message from being taken for a later placeholder. An empty
    // field still leaves its separators, so expected lines contain "|  |" with two spaces.
    return QStringLiteral("%1 %2 %3 %4 | %5 | %6 | %7 | %8 | %9")
            .arg(p.ucet, p.datum.toString(Qt::ISODate))
            .arg(p.castkaHalere)
            .arg(p.mena, p.protiucet, p.protiucetNazev, p.vs, p.zprava, p.reference);
}

QStringList popisy(const Vypis &vypis)
{
    QStringList vysledek;
    for (const Pohyb &p : vypis.pohyby)
        vysledek.append(popis(p));
    return vysledek;
}

// Either the movements expected, or a piece of the message expected.
void over(const Vypis &vypis, const QStringList &ocekavane, const QString &chybaObsahuje)
{
    // An empty chybaObsahuje means the statement has to succeed. Otherwise the ocekavane list is
    // not looked at, so error rows can pass an empty one.
    if (!chybaObsahuje.isEmpty()) {
        // The whole message is printed on failure, because the row holds only a part of it.
        // QVERIFY2 returns from this helper alone, so the calling test still goes on to its own
        // checks afterwards.
        QVERIFY2(vypis.chyba.contains(chybaObsahuje), qPrintable(vypis.chyba));
        // A refused file must hand over no movements at all, even when the fault comes after good
        // records, as in the cut GPC file whose third line is short.
        QVERIFY(vypis.pohyby.isEmpty());
        return;
    }
    // Success is checked before the lists, so that an unexpected refusal shows the reader's
    // message rather than just a difference in length.
    QVERIFY2(vypis.ok(), qPrintable(vypis.chyba));
    QCOMPARE(popisy(vypis), ocekavane);
}

// GPC records, written field by field as the format's description lists them.
const QByteArray gpcHlavicka = "074"
                               "0000000123456789" // own account
                               "Nov\xE1k Jan           " // account name (20)
                               "010324" // old balance date
                               "00000001000000+" // old balance
                               "00000000900000+" // new balance
                               "00000000123450+" // debits
                               "00000000023450+" // credits
                               "003" // statement number
                               "310324" // statement date
                               "              ";
// Offsets used by the damaged rows: amount 48 to 59, posting code 60, value date 91 to 96, name
// from 97, due date 122 to 127. The literal is split after \xC8 because the next letter e is a
// hexadecimal digit and would otherwise be read as part of the escape. The due date, not the value
// date, becomes the movement's date: 6 March, not 5 March.
const QByteArray gpcVydaj = "075"
                            "0000000123456789" // own account
                            "0000190000123457" // counterparty 19-123457
                            "0000000012345" // transaction number
                            "000000123450" // 1 234,50
                            "1" // debit
                            "0000004567" // VS
                            "0008000308" // bank code 0800, KS 0308
                            "0000000000" // SS
                            "050324" // value date
                            "Elektr\xE1rna \xC8"
                            "echy    " // name (20)
                            "0"
                            "0203" // CZK
                            "060324"; // due date
// With the counterparty account and bank code both zero, the expected counterparty is empty rather
// than "0/0000". A variable symbol of zeros likewise comes out empty, while the transaction number
// keeps its leading zeros as the reference.
const QByteArray gpcPrijem = "075"
                             "0000000123456789"
                             "0000000000000000" // no counterparty account
                             "0000000012346"
                             "000000023450"
                             "2" // credit
                             "0000000000"
                             "0000000000"
                             "0000000000"
                             "070324"
                             "                    "
                             "0"
                             "0978" // EUR
                             "000000"; // no due date: the value date is taken
// The bank code sits behind two filler zeros, so "0001000000" gives 0100 and the counterparty
// reads 1111/0100. Code 4 leaves the amount positive, 100 hellers, although it concerns a debit.
const QByteArray gpcStorno = "075"
                             "0000000123456789"
                             "0000000000001111"
                             "0000000012347"
                             "000000000100"
                             "4" // reversed debit: money back in
                             "0000000099"
                             "0001000000"
                             "0000000000"
                             "080324"
                             "Vr\xE1"
                             "cen\xED             "
                             "0"
                             "0203"
                             "080324";
// The message record belongs to the 075 record before it. Its two 35-character parts are stripped
// of padding and joined by one space, giving "Záloha za elektřinu březen 2024".
const QByteArray gpcZprava = "078"
                             "Z\xE1loha za "
                             "elekt\xF8"
                             "inu                " // 35
                             "b\xF8"
                             "ezen 2024                        "; // 35

QByteArray radky(std::initializer_list<QByteArray> zaznamy)
{
    QByteArray data;
    // Each record, the last one included, gets CRLF. Rows that test other line ends or a cut file
    // build their bytes by hand.
    for (const QByteArray &z : zaznamy)
        data += z + "\r\n";
    return data;
}

// These lines follow the field order of popis. The amount 000000123450 with code 1 becomes -123450
// hellers, and the account number loses its leading zeros.
const QString gpcOcekavanyVydaj = QStringLiteral(
        "123456789 2024-03-06 -123450 CZK | 19-123457/0800 | Elektrárna Čechy | 4567 | Záloha za elektřinu březen 2024 "
        "| 0000000012345");
const QString gpcOcekavanyPrijem = QStringLiteral("123456789 2024-03-07 23450 EUR |  |  |  |  | 0000000012346");
const QString gpcOcekavaneStorno
        = QStringLiteral("123456789 2024-03-08 100 CZK | 1111/0100 | Vrácení | 99 |  | 0000000012347");

// camt.053 documents around a list of entries, in the namespace of a version.
QByteArray camtDokument(const QByteArray &verze, const QByteArray &zaznamy,
                        const QByteArray &ucet = "<IBAN>CZ6508000000192000145399</IBAN>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001."
           + verze
           + "\">\n"
             "<BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr>\n"
             "<Stmt><Id>S1</Id><Acct><Id>"
           + ucet + "</Id><Ccy>CZK</Ccy></Acct>\n" + zaznamy + "</Stmt></BkToCstmrStmt></Document>\n";
}

// For a credit the counterparty is the debtor, so the creditor name "Já" must not appear in the
// result. The booking date 5 March wins over the value date 4 March, the double space in the name
// shrinks to one, and the two Ustrd texts are joined by a space. NOTPROVIDED gives no variable
// symbol, so 12345 has to come from the text "VS:12345".
const QByteArray camtPrijem = "<Ntry><Amt Ccy=\"CZK\">1500.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>\n"
                              "<BookgDt><Dt>2024-03-05</Dt></BookgDt><ValDt><Dt>2024-03-04</Dt></ValDt>\n"
                              "<AcctSvcrRef>R-1</AcctSvcrRef>\n"
                              "<NtryDtls><TxDtls><Refs><EndToEndId>NOTPROVIDED</EndToEndId></Refs>\n"
                              "<RltdPties><Dbtr><Nm>Jan  Nájemník</Nm></Dbtr>"
                              "<DbtrAcct><Id><IBAN>CZ5508000000001234567899</IBAN></Id></DbtrAcct>"
                              "<Cdtr><Nm>Já</Nm></Cdtr></RltdPties>\n"
                              "<RmtInf><Ustrd>Nájem březen</Ustrd><Ustrd>VS:12345</Ustrd></RmtInf>\n"
                              "</TxDtls></NtryDtls></Ntry>\n";
// A debit takes the creditor as counterparty and turns 250.5 into -25050 hellers. There is no
// reference directly under the entry, so TX-2 comes from the transaction details, and with no
// remittance text the message comes from AddtlNtryInf. The bank code 0100 is found under the
// creditor's agent and appended to the account number. The date is the day as written, whatever
// the time and offset.
const QByteArray camtVydaj = "<Ntry><Amt Ccy=\"EUR\">250.5</Amt><CdtDbtInd>DBIT</CdtDbtInd>\n"
                             "<BookgDt><DtTm>2024-03-06T23:30:00+01:00</DtTm></BookgDt>\n"
                             "<NtryDtls><TxDtls><Refs><AcctSvcrRef>TX-2</AcctSvcrRef>"
                             "<EndToEndId>/VS987/SS1/KS0308</EndToEndId></Refs>\n"
                             "<RltdPties><Dbtr><Nm>Já</Nm></Dbtr><Cdtr><Nm>Obchod</Nm></Cdtr>"
                             "<CdtrAcct><Id><Othr><Id>123456789</Id></Othr></Id></CdtrAcct></RltdPties>\n"
                             "<RltdAgts><CdtrAgt><FinInstnId><ClrSysMmbId><MmbId>0100</MmbId></ClrSysMmbId>"
                             "</FinInstnId></CdtrAgt></RltdAgts>\n"
                             "</TxDtls></NtryDtls><AddtlNtryInf>Platba kartou</AddtlNtryInf></Ntry>\n";
// Version 08 wraps the party in Pty; the structured reference holds the variable symbol.
const QByteArray camtVerze8 = "<Ntry><Amt Ccy=\"CZK\">10</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
                              "<BookgDt><Dt>2024-04-01</Dt></BookgDt><AcctSvcrRef>R-3</AcctSvcrRef>\n"
                              "<NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>Nová Firma</Nm></Pty></Dbtr>"
                              "<DbtrAcct><Id><Othr><Id>19-2000145399/0800</Id></Othr></Id></DbtrAcct></RltdPties>"
                              "<RmtInf><Strd><CdtrRefInf><Ref>0000001111</Ref></CdtrRefInf></Strd></RmtInf>"
                              "</TxDtls></NtryDtls></Ntry>\n";

const QString camtOcekavanyPrijem = QStringLiteral(
        "CZ6508000000192000145399 2024-03-05 150000 CZK | CZ5508000000001234567899 | Jan Nájemník | 12345 | Nájem "
        "březen VS:12345 | R-1");
const QString camtOcekavanyVydaj = QStringLiteral(
        "CZ6508000000192000145399 2024-03-06 -25050 EUR | 123456789/0100 | Obchod | 987 | Platba kartou | TX-2");

// Each level repeats the one below ten times, so lol9 would expand to a thousand million copies of
// "lol", about 3 GB of text, from a file of roughly one kilobyte. It has to be refused at the DTD,
// before the entity is used.
const QByteArray miliardaSmichu
        = "<?xml version=\"1.0\"?>\n"
          "<!DOCTYPE lolz [\n"
          " <!ENTITY lol \"lol\">\n"
          " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
          " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
          " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
          " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
          " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
          " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
          " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
          " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
          " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
          "]>\n"
          "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">&lol9;</Document>\n";

// OFX 1 (SGML) with a header, one account, two transactions.
const QByteArray ofxSgml = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                           "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                           "<DTSERVER>20240331120000<LANGUAGE>CES</SONRS></SIGNONMSGSRSV1>\r\n"
                           "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
                           "<STMTRS><CURDEF>CZK<BANKACCTFROM><BANKID>0800<ACCTID>192000145399<ACCTTYPE>CHECKING"
                           "</BANKACCTFROM>\r\n"
                           "<BANKTRANLIST><DTSTART>20240301<DTEND>20240331\r\n"
                           "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240305<TRNAMT>-1234.56<FITID>F-1"
                           "<CHECKNUM>0004567<NAME>Elektrarna<MEMO>Zaloha brezen</STMTTRN>\r\n"
                           "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240307003000[+1:CET]<TRNAMT>0.29<FITID>F-2"
                           "<NAME>Urok</STMTTRN>\r\n"
                           "</BANKTRANLIST><LEDGERBAL><BALAMT>100.00<DTASOF>20240331</LEDGERBAL></STMTRS>"
                           "</STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

MapovaniCsv mapovaniPodpisovane()
{
    // Column numbers count from zero, while messages count from one, so the amount in column 1 is
    // reported as "sloupec 2". The settings not assigned here keep their defaults, and the data
    // read with this mapping uses semicolons, a decimal comma, day-first dates and one header
    // line.
    MapovaniCsv m;
    m.sloupecDatum = 0;
    m.sloupecCastka = 1;
    m.sloupecProtiucet = 2;
    m.sloupecKodBanky = 3;
    m.sloupecNazev = 4;
    m.sloupecVs = 5;
    m.sloupecZprava = 6;
    m.sloupecReference = 7;
    m.ucet = QStringLiteral("192000145399/0800");
    return m;
}

MapovaniCsv mapovaniVydajPrijem()
{
    // Debit and credit have a column each, so both hold unsigned numbers and the column decides
    // the sign: 1,234.50 under debit becomes -123450. No column is set for the variable symbol,
    // the counterparty or the reference, so the symbol can come only from the message text.
    MapovaniCsv m;
    m.sloupecDatum = 0;
    m.sloupecVydaj = 1;
    m.sloupecPrijem = 2;
    m.sloupecMena = 3;
    m.sloupecNazev = 4;
    m.sloupecZprava = 5;
    m.oddelovac = ',';
    m.desetinnaCarka = false;
    m.kodovani = MapovaniCsv::Kodovani::Win1250;
    m.formatData = QStringLiteral("yyyy-MM-dd");
    // The sample has a title line above the line of column names, and both have to be skipped
    // before the first movement.
    m.radkuHlavicky = 2;
    m.ucet = QStringLiteral("19-123/0100");
    return m;
}

// The first movement spans two lines: its quoted message contains a semicolon, doubled quotes and
// a line break, which becomes a space. The second has a time after its date and a currency after
// its amount, "+23,5 CZK", which yields 2350 hellers. The last line holds separators only and must
// add no movement and no error.
const QByteArray csvUtf8 = "Datum;Částka;Protiúčet;Banka;Název;VS;Zpráva;ID\n"
                           "5.3.2024;-1 234,50;123457;0800;Elektrárna Čechy;0000004567;\"Záloha; \"\"březen\"\"\n"
                           "druhý řádek\";A-1\n"
                           "06.03.2024 10:15;+23,5 CZK;;;;;Úrok;A-2\n"
                           ";;;;;;;\n";

// Qt Test finds the tests by name among the private slots. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row, so renaming one of a pair means
// renaming the other.
class TestVypisy : public QObject
{
    Q_OBJECT

private slots:
    void castka_data();
    void castka();
    void vsZTextu_data();
    void vsZTextu();
    void gpc_data();
    void gpc();
    void camt_data();
    void camt();
    void camtMiliardaSmichuOdmitnuta();
    void ofx_data();
    void ofx();
    void csv_data();
    void csv();
    void mapovaniCsvSeUlozi();
    void rozpoznaniFormatu_data();
    void rozpoznaniFormatu();
    void velkySouborOdmitnutPodleVelikosti();
    void zustatkyMenyProtiucty_data();
    void zustatkyMenyProtiucty();
    void castkaVJineMene();
};

void TestVypisy::castka_data()
{
    // The names given to addColumn must match those in QFETCH, and values are streamed in the
    // order in which columns are added. The types have to agree exactly too, hence the explicit
    // qint64 around the numbers.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("desetinnaCarka");
    QTest::addColumn<qint64>("halere"); // ignored when chyba is set
    QTest::addColumn<QString>("chyba");

    QTest::newRow("mezery a čárka") << "-1 234,50" << true << qint64(-123450) << "";
    QTest::newRow("tečka") << "1234.50" << false << qint64(123450) << "";
    QTest::newRow("tečky tisíců a měna") << "1.234,50 CZK" << true << qint64(123450) << "";
    QTest::newRow("jedno desetinné, Kč") << "1 234,5 Kč" << true << qint64(123450) << "";
    // The thousands separator here is a no-break space, which has to be accepted just as the plain
    // space is in the first row.
    QTest::newRow("nezlomitelná mezera") << "12\u00A0345,00" << true << qint64(1234500) << "";
    QTest::newRow("plus") << "+12" << true << qint64(1200) << "";
    QTest::newRow("haléř") << "0,01" << true << qint64(1) << "";
    QTest::newRow("minus za číslem") << "1234,50-" << true << qint64(-123450) << "";
    QTest::newRow("čárky tisíců") << "1,234,567.89" << false << qint64(123456789) << "";
    // Zeros past the second decimal lose no value and are dropped, so 1.500 is 150 hellers. The
    // next row reads the same text with a decimal comma: the dot then groups thousands and the
    // result is 150000, which is why the caller has to state the decimal sign.
    QTest::newRow("nuly navíc") << "1.500" << false << qint64(150) << "";
    QTest::newRow("tečka je tisíce") << "1.500" << true << qint64(150000) << "";
    // The largest amount taken, 9223372036854775799 hellers, lies 8 below the limit of qint64. One
    // more whole unit, 92233720368547758, is refused even without decimals: with .99 it would come
    // to 9223372036854775899 and overflow.
    QTest::newRow("nejvyšší") << "92233720368547757.99" << false << qint64(9223372036854775799) << "";
    QTest::newRow("za hranicí") << "92233720368547758" << false << qint64(0) << "příliš velká";
    QTest::newRow("dvacet číslic") << "99999999999999999999" << true << qint64(0) << "příliš velká";
    // A non-zero third decimal is an error and is not rounded, so a value finer than a heller
    // cannot slip in changed.
    QTest::newRow("tři desetinná") << "0,005" << true << qint64(0) << "víc než dvě desetinná";
    // With a decimal comma a dot can only separate thousands, and "50" is not a group of three
    // digits. Refusing it prevents 12.50 from being read as 1250 crowns.
    QTest::newRow("tečka při čárce") << "12.50" << true << qint64(0) << "není částka";
    QTest::newRow("špatné skupiny") << "1,2,3" << false << qint64(0) << "není částka";
    QTest::newRow("prázdná") << "  " << true << qint64(0) << "chybí částka";
    // Text without a digit counts as a missing amount, the same answer as for blanks, not as a
    // malformed one.
    QTest::newRow("text") << "abc" << true << qint64(0) << "chybí částka";
    QTest::newRow("dvě čárky") << "1,2,3" << true << qint64(0) << "není částka";
}

void TestVypisy::castka()
{
    QFETCH(QString, text);
    QFETCH(bool, desetinnaCarka);
    QFETCH(qint64, halere);
    QFETCH(QString, chyba);
    QString duvod;
    // The result is empty on failure, and only then does duvod have to explain why. It is also
    // printed when a row that should succeed does not.
    const std::optional<qint64> vysledek = PoleVypisu::castkaHalere(text, desetinnaCarka, &duvod);
    if (chyba.isEmpty()) {
        QVERIFY2(vysledek.has_value(), qPrintable(duvod));
        QCOMPARE(*vysledek, halere);
    } else {
        QVERIFY(!vysledek.has_value());
        QVERIFY2(duvod.contains(chyba), qPrintable(duvod));
    }
}

void TestVypisy::vsZTextu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vs");
    // Leading zeros are dropped, so symbols compare equal whichever way a bank pads them.
    QTest::newRow("dvojtečka") << "Nájem VS:0012345 březen"
                               << "12345";
    QTest::newRow("mezera") << "vs 777"
                            << "777";
    QTest::newRow("end-to-end") << "/VS987/SS1/KS0308"
                                << "987";
    QTest::newRow("lomítka") << "/VS/4321"
                             << "4321";
    // The letters VS must start a word of their own, otherwise the end of a longer code would pass
    // for a variable symbol.
    QTest::newRow("uvnitř slova ne") << "ZVS123"
                                     << "";
    // A variable symbol has at most ten digits. A run of eleven gives nothing at all, rather than
    // its first ten.
    QTest::newRow("jedenáct číslic ne") << "VS:12345678901"
                                        << "";
    QTest::newRow("žádný") << "Platba kartou"
                           << "";
}

void TestVypisy::vsZTextu()
{
    QFETCH(QString, text);
    QFETCH(QString, vs);
    QCOMPARE(PoleVypisu::vsZTextu(text), vs);
}

void TestVypisy::gpc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("pohyby");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("WIN1250, výdaj se zprávou, příjem v EUR, storno")
            << radky({gpcHlavicka, gpcVydaj, gpcZprava, gpcPrijem, gpcStorno})
            << QStringList{gpcOcekavanyVydaj, gpcOcekavanyPrijem, gpcOcekavaneStorno} << "";
    const QByteArray utf8 = QString::fromUtf8("Elektrárna Čechy").toUtf8();
    // The name takes 16 characters but 18 bytes in UTF-8, so this record is 130 bytes long and
    // still has 128 characters. The reader has to decode first and cut the fields afterwards, or
    // everything behind the name would shift by two. The copy is needed because replace changes
    // the array it is called on.
    const QByteArray vydajUtf8 = QByteArray(gpcVydaj).replace(97, 16, utf8);
    const QByteArray hlavickaUtf8 = QByteArray(gpcHlavicka).replace(22, 1, QString::fromUtf8("á").toUtf8());
    // Cutting the expected line before "Záloha" leaves "| 4567 | ", and the appended part supplies
    // the empty message and the reference, as no 078 record follows here.
    QTest::newRow("převedený do UTF-8") << radky({hlavickaUtf8, vydajUtf8})
                                        << QStringList{gpcOcekavanyVydaj.section(QStringLiteral("Záloha"), 0, 0)
                                                       + QStringLiteral(" | 0000000012345")}
                                        << "";
    // The header may be shorter than 128 characters when only its closing spaces are gone, and
    // bare LF is accepted as a line end. A movement one character short is refused in the next
    // rows.
    QTest::newRow("hlavička bez mezer na konci, bez CR")
            << (gpcHlavicka.trimmed() + "\n" + gpcPrijem) << QStringList{gpcOcekavanyPrijem} << "";
    QTest::newRow("prázdný") << QByteArray("\r\n") << QStringList{} << "soubor je prázdný";
    QTest::newRow("bez hlavičky") << radky({gpcVydaj}) << QStringList{} << "řádek 1: první záznam není hlavička 074";
    QTest::newRow("krátký řádek") << radky({gpcHlavicka, gpcVydaj.chopped(1)}) << QStringList{}
                                  << "řádek 2: záznam 075 má 127 znaků místo 128";
    QTest::newRow("useknutý soubor") << (radky({gpcHlavicka, gpcPrijem}) + gpcVydaj.left(60)) << QStringList{}
                                     << "řádek 3: záznam 075 má 60 znaků";
    // The unknown record is padded to 128 characters, so its length is right and only its type can
    // be the reason for the refusal.
    QTest::newRow("neznámý záznam") << radky({gpcHlavicka, gpcVydaj, "077" + QByteArray(125, ' ')}) << QStringList{}
                                    << "řádek 3: neznámý typ záznamu „077“";
    // Messages count columns from one, so the letter at offset 50 is reported within columns 49 to
    // 60.
    QTest::newRow("částka s písmenem") << radky({gpcHlavicka, QByteArray(gpcVydaj).replace(50, 1, "x")})
                                       << QStringList{} << "řádek 2: sloupce 49–60: částka";
    QTest::newRow("kód účtování 3") << radky({gpcHlavicka, QByteArray(gpcVydaj).replace(60, 1, "3")}) << QStringList{}
                                    << "řádek 2: sloupec 61: kód účtování „3“";
    // The due date of this record is already zeros, and 32 March spoils the value date it would
    // fall back on, so no date remains and both column ranges are named.
    QTest::newRow("bez data") << radky({gpcHlavicka, QByteArray(gpcPrijem).replace(91, 6, "320324")}) << QStringList{}
                              << "řádek 2: sloupce 123–128 ani 92–97";
    QTest::newRow("zpráva bez pohybu") << radky({gpcHlavicka, gpcZprava}) << QStringList{}
                                       << "řádek 2: zpráva 078 nenásleduje";
    // The length is passed explicitly because the bytes contain a zero, at which a plain C string
    // would end after three characters.
    QTest::newRow("binární smetí") << QByteArray("074\0\xFF\xFE", 6) << QStringList{} << "řádek 1: záznam 074 má 6";
}

void TestVypisy::gpc()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, pohyby);
    QFETCH(QString, chyba);
    const Vypis vypis = GpcVypis::zDat(data, QStringLiteral("výpis.gpc"));
    over(vypis, pohyby, chyba);
    // The file name has to open every refusal, so the user can tell which file is meant. On
    // success the account of the statement itself is checked as well, apart from that of the
    // movements.
    if (!chyba.isEmpty())
        QVERIFY(vypis.chyba.startsWith(QStringLiteral("Soubor výpis.gpc ")));
    else
        QCOMPARE(vypis.ucet, QStringLiteral("123456789"));
}

void TestVypisy::camt_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("pohyby");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("verze 02: příjem a výdaj v EUR")
            << camtDokument("02", camtPrijem + camtVydaj) << QStringList{camtOcekavanyPrijem, camtOcekavanyVydaj} << "";
    QTest::newRow("verze 08: Pty a strukturovaný VS, účet Othr")
            << camtDokument("08", camtVerze8, "<Othr><Id>192000145399/0800</Id></Othr>")
            << QStringList{QStringLiteral("192000145399/0800 2024-04-01 1000 CZK | 19-2000145399/0800 | Nová Firma | "
                                          "1111 |  | R-3")}
            << "";
    // A statement without entries is valid: the result is an empty list and no error.
    QTest::newRow("bez pohybů") << camtDokument("05", "") << QStringList{} << "";
    QTest::newRow("camt.052")
            << QByteArray(camtDokument("02", camtPrijem)).replace("camt.053", "camt.052") << QStringList{}
            << "řádek 2: prvek Document má jmenný prostor „urn:iso:std:iso:20022:tech:xsd:camt.052.001.02“";
    QTest::newRow("verze 09") << camtDokument("09", camtPrijem) << QStringList{} << "čtou se verze camt.053.001.02";
    QTest::newRow("jiné XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << QStringList{}
                              << "kořenový prvek je „html“";
    // The first 300 bytes end inside the entry, after its amount, so the error has to be a
    // premature end and the part already read must be discarded.
    QTest::newRow("useknutý") << camtDokument("02", camtPrijem).left(300) << QStringList{} << "předčasně končí";
    QTest::newRow("neuzavřený prvek") << QByteArray(camtDokument("02", camtPrijem)).replace("</AcctSvcrRef>", "</Acct>")
                                      << QStringList{} << "řádek 7: XML není správně utvořené";
    QTest::newRow("bez částky") << camtDokument("02",
                                                QByteArray(camtPrijem).replace("<Amt Ccy=\"CZK\">1500.00</Amt>", ""))
                                << QStringList{} << "řádek 5, prvek Ntry/Amt: chybí částka";
    QTest::newRow("bez měny") << camtDokument("02", QByteArray(camtPrijem).replace(" Ccy=\"CZK\"", "")) << QStringList{}
                              << "prvek Ntry/Amt: chybí měna";
    QTest::newRow("tři desetinná") << camtDokument("02", QByteArray(camtPrijem).replace("1500.00", "1500.005"))
                                   << QStringList{} << "prvek Ntry/Amt: částka „1500.005“ má víc než dvě";
    QTest::newRow("záporná") << camtDokument("02", QByteArray(camtPrijem).replace("1500.00", "-1500.00"))
                             << QStringList{} << "nesmí být záporná";
    QTest::newRow("směr") << camtDokument("02", QByteArray(camtPrijem).replace(">CRDT<", ">CRED<")) << QStringList{}
                          << "prvek Ntry/CdtDbtInd: směr „CRED“";
    // Both dates are spoiled, since a valid value date could otherwise stand in for the booking
    // date.
    QTest::newRow("bez data") << camtDokument(
            "02", QByteArray(camtPrijem).replace("2024-03-05", "x").replace("2024-03-04", "y"))
                              << QStringList{} << "prvek Ntry/BookgDt: chybí platné datum";
    // The hundred elements are never closed, so the depth limit of 64 has to be reported before
    // the parser reaches the mismatched end tag.
    QByteArray hluboko = camtDokument("02", "<Ntry>" + QByteArray("<a>").repeated(100) + "</Ntry>");
    QTest::newRow("hluboké vnoření") << hluboko << QStringList{} << "vnořeny hlouběji než 64";
    QTest::newRow("dlouhý text")
            << camtDokument("02", QByteArray(camtPrijem).replace("Nájem březen", QByteArray(70000, 'x')))
            << QStringList{}
            << "prvek Document/BkToCstmrStmt/Stmt/Ntry/NtryDtls/TxDtls/RmtInf/Ustrd má příliš dlouhý text";
    QTest::newRow("externí entita") << QByteArray(
            "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
            "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">&x;</Document>")
                                    << QStringList{} << "řádek 1: soubor obsahuje definici typu dokumentu (DTD)";
    // The text is decoded by the encoding its declaration names: the single byte E1 must come out
    // as á. It would not be valid UTF-8 in this place.
    QTest::newRow("WIN1250 v deklaraci")
            << QByteArray(camtDokument("02", camtVerze8)).replace("UTF-8", "windows-1250").replace("Nová", "Nov\xE1")
            << QStringList{QStringLiteral("CZ6508000000192000145399 2024-04-01 1000 CZK | 19-2000145399/0800 | Nová "
                                          "Firma | 1111 |  | R-3")}
            << "";
}

void TestVypisy::camt()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, pohyby);
    QFETCH(QString, chyba);
    const Vypis vypis = CamtVypis::zDat(data, QStringLiteral("výpis.xml"));
    over(vypis, pohyby, chyba);
    if (!chyba.isEmpty())
        QVERIFY2(vypis.chyba.startsWith(QStringLiteral("Soubor výpis.xml není výpis camt.053: ")),
                 qPrintable(vypis.chyba));
}

void TestVypisy::camtMiliardaSmichuOdmitnuta()
{
    const Vypis vypis = CamtVypis::zDat(miliardaSmichu, QStringLiteral("bomba.xml"));
    QVERIFY2(vypis.chyba.contains(QStringLiteral("definici typu dokumentu (DTD)")), qPrintable(vypis.chyba));
    QVERIFY(vypis.pohyby.isEmpty());
}

void TestVypisy::ofx_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("pohyby");
    QTest::addColumn<QString>("chyba");

    const QStringList oba{
            QStringLiteral("192000145399/0800 2024-03-05 -123456 CZK |  | Elektrarna | 4567 | Zaloha brezen | F-1"),
            QStringLiteral("192000145399/0800 2024-03-07 29 CZK |  | Urok |  |  | F-2")};
    QTest::newRow("OFX 1 SGML") << ofxSgml << oba << "";
    // Neither transaction names a currency of its own, so changing the statement's currency has to
    // change both movements and nothing else.
    QTest::newRow("měna výpisu EUR") << QByteArray(ofxSgml).replace("<CURDEF>CZK", "<CURDEF>EUR")
                                     << QStringList{QString(oba[0]).replace("CZK", "EUR"),
                                                    QString(oba[1]).replace("CZK", "EUR")}
                                     << "";
    QTest::newRow("není OFX") << QByteArray("Datum;Částka\n1.1.2024;5\n") << QStringList{}
                              << "Soubor výpis.ofx není výpis OFX: na začátku chybí hlavička";
    // The 160 bytes take in the header and the opening OFX tag and end within the next one. The
    // file is recognised as OFX, yet it is an error and not an empty statement, because no account
    // was found.
    QTest::newRow("jen hlavička") << ofxSgml.left(160) << QStringList{} << "neobsahuje žádný účet ani pohyb";
    QTest::newRow("entity v SGML") << QByteArray(ofxSgml).replace("<OFX>", "<!ENTITY a \"&b;&b;\"><OFX>")
                                   << QStringList{} << "deklarace DOCTYPE nebo ENTITY";
    QTest::newRow("smetí za hlavičkou") << QByteArray("OFXHEADER:100\r\n\r\n<OFX><<<>>>&&&\xFF\xFE</OFX>")
                                        << QStringList{} << "neobsahuje žádný účet ani pohyb";
}

void TestVypisy::ofx()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, pohyby);
    QFETCH(QString, chyba);
    over(OfxVypis::zDat(data, QStringLiteral("výpis.ofx")), pohyby, chyba);
}

void TestVypisy::csv_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<MapovaniCsv>("mapovani");
    QTest::addColumn<QStringList>("pohyby");
    QTest::addColumn<QString>("chyba");

    // The account number 123457 and the bank code 0800 come from two columns and are joined with a
    // slash.
    const QStringList utf8Pohyby{
            QStringLiteral("192000145399/0800 2024-03-05 -123450 CZK | 123457/0800 | Elektrárna Čechy | 4567 | Záloha; "
                           "\"březen\" druhý řádek | A-1"),
            QStringLiteral("192000145399/0800 2024-03-06 2350 CZK |  |  |  | Úrok | A-2")};
    QTest::newRow("UTF-8, středník, podepsaná částka, uvozovky přes řádek")
            << csvUtf8 << mapovaniPodpisovane() << utf8Pohyby << "";
    QTest::newRow("s BOM") << ("\xEF\xBB\xBF" + csvUtf8) << mapovaniPodpisovane() << utf8Pohyby << "";

    // The debit 1,234.50 is quoted because its thousands separator is also the column separator.
    // The first movement gets symbol 4567 from its message, which keeps the text "VS:4567"
    // unchanged.
    const QByteArray win1250 = "V\xFDpis \xFA\xE8tu\n"
                               "Datum,V\xFD"
                               "daj,P\xF8\xEDjem,M\xECna,N\xE1zev,Zpr\xE1va\n"
                               "2024-03-05,\"1,234.50\",,CZK,\xC8"
                               "EZ,VS:4567 z\xE1loha\n"
                               "2024-03-06,,99.9,EUR,\x8Akola,\n";
    QTest::newRow("WIN1250, čárka, výdaj a příjem, měna")
            << win1250 << mapovaniVydajPrijem()
            << QStringList{QStringLiteral("19-123/0100 2024-03-05 -123450 CZK |  | ČEZ | 4567 | VS:4567 záloha | "),
                           QStringLiteral("19-123/0100 2024-03-06 9990 EUR |  | Škola |  |  | ")}
            << "";
    MapovaniCsv jakoUtf8 = mapovaniVydajPrijem();
    jakoUtf8.kodovani = MapovaniCsv::Kodovani::Utf8;
    QTest::newRow("WIN1250 čtený jako UTF-8")
            << win1250 << jakoUtf8 << QStringList{} << "řádek 3: sloupec 5: text není v kódování UTF-8";

    const QByteArray hlavicka = "Datum;Částka;Protiúčet;Banka;Název;VS;Zpráva;ID\n";
    QTest::newRow("tečka při desetinné čárce")
            << (hlavicka + "5.3.2024;12.50;;;;;;\n") << mapovaniPodpisovane() << QStringList{}
            << "Soubor výpis.csv nelze přečíst jako výpis CSV: řádek 2: sloupec 2: „12.50“ není částka";
    QTest::newRow("tři desetinná") << (hlavicka + "5.3.2024;1,505;;;;;;\n") << mapovaniPodpisovane() << QStringList{}
                                   << "řádek 2: sloupec 2: částka „1,505“ má víc než dvě";
    QTest::newRow("nevejde se") << (hlavicka + "5.3.2024;99999999999999999999;;;;;;\n") << mapovaniPodpisovane()
                                << QStringList{} << "řádek 2: sloupec 2: částka „99999999999999999999“ je příliš velká";
    QTest::newRow("špatné datum") << (hlavicka + "2024-03-05;1;;;;;;\n") << mapovaniPodpisovane() << QStringList{}
                                  << "řádek 2: sloupec 1: „2024-03-05“ není datum ve tvaru d.M.yyyy";
    // The mapping reads up to column index 7, so a row needs eight columns. A shorter one is
    // refused rather than filled with empty fields.
    QTest::newRow("málo sloupců") << (hlavicka + "5.3.2024;1\n") << mapovaniPodpisovane() << QStringList{}
                                  << "řádek 2: počet sloupců je 2, mapování čte sloupec 8";
    // The two x lines stand for the header lines this mapping skips. Debit and credit are both
    // empty, which is an error and not a movement of zero.
    QTest::newRow("bez částky") << QByteArray("x\nx\n2024-03-05,,,CZK,,\n") << mapovaniVydajPrijem() << QStringList{}
                                << "řádek 3: chybí částka";
    // An open quote at the end of the data is tolerated: the field runs to the last byte and the
    // movement is kept.
    QTest::newRow("neuzavřené uvozovky na konci")
            << (hlavicka + "5.3.2024;1;;;;;;\"bez konce") << mapovaniPodpisovane()
            << QStringList{QStringLiteral("192000145399/0800 2024-03-05 100 CZK |  |  |  |  | bez konce")} << "";
    MapovaniCsv bezData = mapovaniPodpisovane();
    // -1 marks a column as not set. Without a date column the mapping itself is refused, although
    // the data is good.
    bezData.sloupecDatum = -1;
    QTest::newRow("mapování bez data") << csvUtf8 << bezData << QStringList{} << "neurčuje sloupec s datem";
}

void TestVypisy::csv()
{
    QFETCH(QByteArray, data);
    QFETCH(MapovaniCsv, mapovani);
    QFETCH(QStringList, pohyby);
    QFETCH(QString, chyba);
    over(CsvVypis::zDat(data, QStringLiteral("výpis.csv"), mapovani), pohyby, chyba);
}

void TestVypisy::mapovaniCsvSeUlozi()
{
    // This mapping is used because it sets the separator, decimal sign, encoding, date format and
    // header count away from what the other mapping leaves at its defaults, so a setting lost on
    // the way shows up in the comparison.
    const MapovaniCsv puvodni = mapovaniVydajPrijem();
    const std::optional<MapovaniCsv> zpet = MapovaniCsv::fromString(puvodni.toString());
    QVERIFY(zpet.has_value());
    QVERIFY(*zpet == puvodni);
    QVERIFY(!MapovaniCsv::fromString(QStringLiteral("nesmysl")).has_value());
    QVERIFY(!MapovaniCsv::fromString(QStringLiteral("{\"datum\":0,\"castka\":1}")).has_value()); // no separator
    QVERIFY(!MapovaniCsv::fromString(QStringLiteral("{\"castka\":1,\"oddelovac\":\";\"}")).has_value()); // no date

    // The first guess for a new file: the separator of its first line, WIN1250 when not UTF-8.
    QCOMPARE(MapovaniCsv::odhad("Datum,\"Částka; Kč\",VS\n1.2.2024,5;6,7\n").oddelovac, ',');
    QCOMPARE(MapovaniCsv::odhad("Datum\tČástka\n").oddelovac, '\t');
    QCOMPARE(MapovaniCsv::odhad("Datum\tČástka\n").kodovani, MapovaniCsv::Kodovani::Utf8);
    QCOMPARE(MapovaniCsv::odhad("Datum;\xC8\xE1stka\n").kodovani, MapovaniCsv::Kodovani::Win1250);
}

void TestVypisy::rozpoznaniFormatu_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("camt") << camtDokument("02", camtPrijem) << int(FormatVypisu::Camt) << "";
    // A byte order mark and blanks before the first tag are passed over. XML with an unknown root
    // still goes to the camt reader, whose message then names that root.
    QTest::newRow("jiné XML") << QByteArray("\xEF\xBB\xBF  <a/>") << int(FormatVypisu::Camt) << "kořenový prvek je „a“";
    QTest::newRow("GPC") << radky({gpcHlavicka, gpcPrijem}) << int(FormatVypisu::Gpc) << "";
    QTest::newRow("OFX 1") << ofxSgml << int(FormatVypisu::Ofx) << "";
    // This starts with an XML declaration just as camt does, so the OFX marks behind it have to
    // decide the format.
    QTest::newRow("OFX 2 v XML") << QByteArray("<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\"?><OFX></OFX>")
                                 << int(FormatVypisu::Ofx) << "neobsahuje žádný účet";
    // A CSV file is recognised, but without a mapping the columns have no meaning, so the answer
    // is a message asking for one.
    QTest::newRow("CSV bez mapování") << csvUtf8 << int(FormatVypisu::Csv) << "po nastavení mapování sloupců";
}

void TestVypisy::rozpoznaniFormatu()
{
    QFETCH(QByteArray, data);
    QFETCH(int, format);
    QFETCH(QString, chyba);
    // The format is compared as int because the table column holds an int, which also lets a
    // failure print both values.
    QCOMPARE(int(CteniVypisu::rozpoznej(data)), format);
    const Vypis vypis = CteniVypisu::zDat(data, QStringLiteral("výpis"));
    if (chyba.isEmpty())
        QVERIFY2(vypis.ok(), qPrintable(vypis.chyba));
    else
        QVERIFY2(vypis.chyba.contains(chyba), qPrintable(vypis.chyba));
}

void TestVypisy::velkySouborOdmitnutPodleVelikosti()
{
    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    const QString cesta = slozka.filePath(QStringLiteral("velký.xml"));
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QVERIFY(soubor.resize(1024LL * 1024 * 1024)); // sparse: a gigabyte that costs no disk
    soubor.close();
    // The size has to be checked before the content is loaded, and the message names the file
    // without its folder. The two calls that follow show that the GPC and CSV readers keep the
    // limit even when called directly, not through CteniVypisu.
    const Vypis vypis = CteniVypisu::precti(cesta);
    QCOMPARE(vypis.chyba, QStringLiteral("Soubor velký.xml je příliš velký (1024 MB); výpis smí mít nejvýše 200 MB."));
    QVERIFY(GpcVypis::zeSouboru(cesta).chyba.contains(QStringLiteral("příliš velký")));
    QVERIFY(CsvVypis::zeSouboru(cesta, mapovaniPodpisovane()).chyba.contains(QStringLiteral("příliš velký")));
    // A file that does not exist gets a message of its own, so it cannot be confused with one that
    // is empty or too large.
    QCOMPARE(CamtVypis::zeSouboru(slozka.filePath(QStringLiteral("není.xml"))).chyba,
             QStringLiteral("Soubor není.xml nelze otevřít ke čtení."));
}

// Both balances as one line: hellers, the day at whose end each holds, the currency.
QString zustatky(const Vypis &vypis)
{
    // A balance that is not valid prints as a dash, which keeps "not stated" apart from a balance
    // of zero. GPC balances are expected without a currency, and trimmed removes the space that
    // its empty text leaves behind.
    const auto jeden = [](const ZustatekVypisu &z) {
        return z.platny() ? QStringLiteral("%1 %2 %3").arg(z.halere).arg(z.den.toString(Qt::ISODate), z.mena).trimmed()
                          : QStringLiteral("-");
    };
    return jeden(vypis.pocatecni) + QStringLiteral(" | ") + jeden(vypis.konecny);
}

void TestVypisy::zustatkyMenyProtiucty_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<MapovaniCsv>("mapovani"); // for a CSV file
    QTest::addColumn<QStringList>("pohyby");
    QTest::addColumn<QString>("zustatky");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("GPC: starý a nový zůstatek hlavičky")
            << radky({gpcHlavicka, gpcVydaj, gpcZprava}) << MapovaniCsv{} << QStringList{gpcOcekavanyVydaj}
            << "1000000 2024-03-01 | 900000 2024-03-31"
            << "";
    // With two headers in one file the opening balance comes from the first and the closing one
    // from the last. The patches make the second header's new balance negative and move its date
    // to 30 March.
    QTest::newRow("GPC: záporný nový zůstatek, dva výpisy v souboru") << radky(
            {gpcHlavicka, gpcVydaj, gpcZprava, QByteArray(gpcHlavicka).replace(74, 1, "-").replace(108, 2, "30")})
                                                                      << MapovaniCsv{} << QStringList{gpcOcekavanyVydaj}
                                                                      << "1000000 2024-03-01 | -900000 2024-03-30"
                                                                      << "";
    // Offsets 39 to 74 cover the old balance date and both balances. Blanks there mean that no
    // balances are stated, and the movement is still read.
    QTest::newRow("GPC: zůstatky vynechané")
            << radky({QByteArray(gpcHlavicka).replace(39, 36, QByteArray(36, ' ')), gpcVydaj, gpcZprava})
            << MapovaniCsv{} << QStringList{gpcOcekavanyVydaj} << "- | -"
            << "";

    // PRCD is the closing balance of the previous statement, so it already holds at the end of its
    // own date, 4 March, and needs no shift.
    const QByteArray predchozi = "<Bal><Tp><CdOrPrtry><Cd>PRCD</Cd></CdOrPrtry></Tp><Amt Ccy=\"CZK\">1000.00</Amt>"
                                 "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-04</Dt></Dt></Bal>\n";
    const QByteArray konecny = "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"CZK\">2500.00</Amt>"
                               "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-05</Dt></Dt></Bal>\n";
    QTest::newRow("camt: PRCD a CLBD") << camtDokument("02", predchozi + konecny + camtPrijem) << MapovaniCsv{}
                                       << QStringList{camtOcekavanyPrijem}
                                       << "100000 2024-03-04 CZK | 250000 2024-03-05 CZK"
                                       << "";
    // OPBD holds at the start of its day, so one dated 4 March is stored as the end of 3 March.
    // Its DBIT makes it negative. The replacement is done before the entry is appended, so the
    // entry's own CRDT stays.
    QTest::newRow("camt: OPBD platí od začátku dne, debetní")
            << camtDokument("08", QByteArray(predchozi).replace("PRCD", "OPBD").replace("CRDT", "DBIT") + camtPrijem)
            << MapovaniCsv{} << QStringList{camtOcekavanyPrijem} << "-100000 2024-03-03 CZK | -"
            << "";
    QTest::newRow("camt: zůstatek bez čísla")
            << camtDokument("02", QByteArray(konecny).replace("2500.00", "25OO.00") + camtPrijem) << MapovaniCsv{}
            << QStringList{} << ""
            << "řádek 5, prvek Bal/Amt: „25OO.00“ není částka";

    // The CURRENCY block says that the amount is already in EUR, so -42.90 stays -4290 and the
    // rate 25.1 is not applied. The counterparty's number and bank code come from BANKACCTTO and
    // are put together as 19-123457/0100.
    const QByteArray ofxCizi
            = QByteArray(ofxSgml)
                      .replace("<TRNAMT>-1234.56", "<TRNAMT>-42.90")
                      .replace("<NAME>Elektrarna", "<NAME>Elektrarna<BANKACCTTO><BANKID>0100<ACCTID>19-123457"
                                                   "<ACCTTYPE>CHECKING</BANKACCTTO>")
                      .replace("<MEMO>Zaloha brezen",
                               "<MEMO>Zaloha brezen<CURRENCY><CURRATE>25.1<CURSYM>EUR</CURRENCY>");
    QTest::newRow("OFX: měna pohybu, protiúčet BANKACCTTO, LEDGERBAL")
            << ofxCizi << MapovaniCsv{}
            << QStringList{QStringLiteral(
                                   "192000145399/0800 2024-03-05 -4290 EUR | 19-123457/0100 | Elektrarna | 4567 | "
                                   "Zaloha brezen | F-1"),
                           QStringLiteral("192000145399/0800 2024-03-07 29 CZK |  | Urok |  |  | F-2")}
            << "- | 10000 2024-03-31 CZK"
            << "";
    // Here the amount is in the statement's currency and EUR only tells what it was converted
    // from, so the same number is expected in CZK.
    QTest::newRow("OFX: ORIGCURRENCY je jen původní měna")
            << QByteArray(ofxCizi).replace("<CURRENCY>", "<ORIGCURRENCY>").replace("</CURRENCY>", "</ORIGCURRENCY>")
            << MapovaniCsv{}
            << QStringList{QStringLiteral(
                                   "192000145399/0800 2024-03-05 -4290 CZK | 19-123457/0100 | Elektrarna | 4567 | "
                                   "Zaloha brezen | F-1"),
                           QStringLiteral("192000145399/0800 2024-03-07 29 CZK |  | Urok |  |  | F-2")}
            << "- | 10000 2024-03-31 CZK"
            << "";
    QTest::newRow("OFX: částka s písmeny O")
            << QByteArray(ofxSgml).replace("-1234.56", "-15OOO.00") << MapovaniCsv{} << QStringList{} << ""
            << "Soubor výpis není výpis OFX: řádek 15, prvek TRNAMT: částka „-15OOO.00“ není číslo";
    // A hundred thousand unclosed elements would exhaust the stack of a reader that recursed
    // without a limit. The error has to come at the 65th level instead.
    QTest::newRow("OFX: neznámé prvky do hloubky")
            << QByteArray(ofxSgml).replace("<BANKTRANLIST>", "<BANKTRANLIST>\r\n" + QByteArray("<A>").repeated(100000))
            << MapovaniCsv{} << QStringList{} << ""
            << "řádek 15: prvky jsou vnořeny hlouběji než 64 úrovní";
    // The decimal comma and the leading plus are both taken although the other amounts use a dot,
    // and hellers have to come out exact.
    QTest::newRow("OFX: desetinná čárka, přesně na haléř")
            << QByteArray(ofxSgml).replace("-1234.56", "-0,07").replace("<TRNAMT>0.29", "<TRNAMT>+1234567.89")
            << MapovaniCsv{}
            << QStringList{QStringLiteral(
                                   "192000145399/0800 2024-03-05 -7 CZK |  | Elektrarna | 4567 | Zaloha brezen | F-1"),
                           QStringLiteral("192000145399/0800 2024-03-07 123456789 CZK |  | Urok |  |  | F-2")}
            << "- | 10000 2024-03-31 CZK"
            << "";

    // The mapping says WIN1250, yet valid UTF-8 data must still be read as UTF-8, with or without
    // a byte order mark. A stored mapping thus keeps working when the bank changes its export.
    MapovaniCsv win1250 = mapovaniPodpisovane();
    win1250.kodovani = MapovaniCsv::Kodovani::Win1250;
    const QStringList utf8Pohyby{
            QStringLiteral("192000145399/0800 2024-03-05 -123450 CZK | 123457/0800 | Elektrárna Čechy | 4567 | Záloha; "
                           "\"březen\" druhý řádek | A-1"),
            QStringLiteral("192000145399/0800 2024-03-06 2350 CZK |  |  |  | Úrok | A-2")};
    QTest::newRow("CSV v UTF-8 přes mapování pro WIN1250") << csvUtf8 << win1250 << utf8Pohyby << "- | -"
                                                           << "";
    QTest::newRow("CSV s BOM přes mapování pro WIN1250")
            << ("\xEF\xBB\xBF" + csvUtf8) << win1250 << utf8Pohyby << "- | -"
            << "";
    // With no account in the mapping, the reader has to look for one in the lines above the column
    // names. Three lines are skipped here: two added ones and the names.
    MapovaniCsv bezUctu = mapovaniPodpisovane();
    bezUctu.ucet.clear();
    bezUctu.radkuHlavicky = 3;
    const QByteArray sUctem
            = "Výpis z účtu;CZ65 0800 0000 1920 0014 5399\nObdobí;1.3.2024 - 31.3.2024;19-2000145399/0800\n" + csvUtf8;
    // The IBAN on the first line is taken without its spaces. The other number stands on the line
    // with the period's dates, where the search has ended, so it does not make the account
    // ambiguous.
    QTest::newRow("CSV: účet nad sloupci, čísla pod prvním datem se nečtou")
            << sUctem << bezUctu
            << QStringList(utf8Pohyby).replaceInStrings("192000145399/0800", "CZ6508000000192000145399") << "- | -"
            << "";
    // Two different numbers leave the owner unclear, so the account stays empty rather than
    // guessed. The replacement keeps one space, because popis prints it even after an empty
    // account. The blank line counts as one of the three header lines.
    QTest::newRow("CSV: dvě různá čísla nad sloupci")
            << ("Účet 19-2000145399/0800, protiúčet 123-456/0100\n\n" + csvUtf8) << bezUctu
            << QStringList(utf8Pohyby).replaceInStrings("192000145399/0800 ", " ") << "- | -"
            << "";
    QTest::newRow("prázdný soubor") << QByteArray() << win1250 << QStringList{} << ""
                                    << "Soubor výpis je prázdný, výpis v něm není.";
    // A byte order mark, a space and line ends count as an empty file, the same as no bytes at
    // all.
    QTest::newRow("jen BOM a konce řádků") << QByteArray("\xEF\xBB\xBF \r\n\r\n") << win1250 << QStringList{} << ""
                                           << "Soubor výpis je prázdný";
    QTest::newRow("obrázek") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 24) << win1250 << QStringList{}
                             << ""
                             << "Soubor výpis není text";
}

// The file as the import window takes it: the loader's checks of the content, then its reader.
void TestVypisy::zustatkyMenyProtiucty()
{
    QFETCH(QByteArray, data);
    QFETCH(MapovaniCsv, mapovani);
    QFETCH(QStringList, pohyby);
    QFETCH(QString, zustatky);
    QFETCH(QString, chyba);
    const QString nazev = QStringLiteral("výpis");
    const QString chybaObsahu = CteniVypisu::chybaObsahu(data, nazev);
    // An error from the content check is wrapped in an otherwise empty Vypis, so over treats it
    // like a reader's own error. The reader must not run after a failed check.
    const Vypis vypis = chybaObsahu.isEmpty() ? CteniVypisu::zDat(data, nazev, mapovani) : Vypis{{}, {}, chybaObsahu};
    over(vypis, pohyby, chyba);
    // The fetched column named zustatky hides the function of that name in this scope, which is
    // why the call below needs the leading colons.
    if (chyba.isEmpty())
        QCOMPARE(::zustatky(vypis), zustatky);
}

void TestVypisy::castkaVJineMene()
{
    // The currency code is put in capitals, the minus stays in front, and thousands are separated
    // by a no-break space so the amount cannot wrap. Hellers keep two digits: 123456705 ends in
    // ",05".
    QCOMPARE(PoleVypisu::castkaVMene(-4290, u"eur"), QStringLiteral("-42,90 EUR"));
    QCOMPARE(PoleVypisu::castkaVMene(123456705, u"USD"), QStringLiteral("1\u00A0234\u00A0567,05 USD"));
    QVERIFY(PoleVypisu::jinaMena(u"EUR"));
    // Case and surrounding blanks are ignored when comparing with CZK, and an empty currency
    // counts as the home one, so neither is marked as foreign.
    QVERIFY(!PoleVypisu::jinaMena(u" czk"));
    QVERIFY(!PoleVypisu::jinaMena(u""));
}

} // namespace

// The guiless main creates only a QCoreApplication, so the tests run without a display. The moc
// file is included below because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestVypisy)
#include "tst_vypisy.moc"
