// The payment descriptor read and written: the published examples, every field of version 1.0,
// percent-encoding, the checksum, and what a damaged or foreign text gets; the IBAN of a Czech
// account number and back.
#include "data/CisloUctu.h"
#include "qrplatba/Spayd.h"

#include <QtTest>

using QrPlatba::Spayd;

// Lets QTest keep a Spayd in a data column and hand it back through QFETCH. It must stand outside
// any namespace and before the first use of the column.
Q_DECLARE_METATYPE(QrPlatba::Spayd)

namespace {

// The IBAN of 1265098001/5500; the data of ibanOfCzechNumber has the same pair.
const QString Iban = QStringLiteral("CZ5855000000001265098001");

// The smallest payment most rows share: account, 480.50 as 48050 haléřů, and the currency. Callers
// add or clear fields on their own copy.
Spayd zaklad()
{
    Spayd p;
    p.ucet.iban = Iban;
    p.castka = Castka::zHaleru(48050);
    p.mena = QStringLiteral("CZK");
    return p;
}

} // namespace

// Checks the descriptor from both sides. The data rows pair a text with the payment it must give
// or with a piece of the reason for refusing it; writing is then checked against reading, and the
// checksum and the IBAN conversion on their own. No book or window is involved.
class TstSpayd : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void writesWhatItReads();
    void checksumIsZlibCrcOverSortedFields();
    void ibanOfCzechNumber_data();
    void ibanOfCzechNumber();
};

// One variable serves all the rows, so each row starts again from zaklad(); otherwise fields of
// the previous row would stay in it. The row stores a copy when p is streamed in.
void TstSpayd::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Spayd>("ocekavane");

    Spayd p = zaklad();
    p.zprava = QStringLiteral("Platba za zbozi");
    QTest::newRow("published: account, amount, currency, message")
            << "SPD*1.0*ACC:CZ5855000000001265098001*AM:480.50*CC:CZK*MSG:Platba za zbozi" << p;

    p = zaklad();
    p.ucet.bic = QStringLiteral("RZBCCZPP");
    p.zprava = QStringLiteral("PLATBA ZA ZBOZI");
    p.vs = QStringLiteral("1234567890");
    QTest::newRow("published: BIC and variable symbol")
            << "SPD*1.0*ACC:CZ5855000000001265098001+RZBCCZPP*AM:480.50*CC:CZK*MSG:PLATBA ZA ZBOZI*X-VS:1234567890"
            << p;

    p = zaklad();
    // An account without a BIC is expected with an empty second value. The same row shows that
    // 480.5 is read as 480.50 and that lower-case letters in keys, IBAN and currency come out in
    // upper case.
    p.alternativni = {{QStringLiteral("CZ6508000000192000145399"), QString()}, {Iban, QStringLiteral("RZBCCZPP")}};
    QTest::newRow("alternative accounts, trailing star, lower-case keys and IBAN")
            << "SPD*1.0*acc:cz5855000000001265098001*ALT-ACC:CZ6508000000192000145399,"
               "CZ5855000000001265098001+RZBCCZPP*AM:480.5*CC:czk*"
            << p;

    p = zaklad();
    p.castka = Castka::zHaleru(123456789);
    p.referencePrijemce = QStringLiteral("1234567890123456");
    p.prijemce = QStringLiteral("Vodárny Kladno");
    p.splatnost = QDate(2026, 2, 28);
    p.typPlatby = QStringLiteral("IP");
    // Both spellings of a Czech letter occur in this row, %C3%A1 in the name and a plain á in the
    // message. The star has to be %2A, since a bare one ends the field, and the percent sign %25.
    p.zprava = QStringLiteral("Záloha *voda* 100%");
    p.vs = QStringLiteral("2026001");
    p.ss = QStringLiteral("42");
    p.ks = QStringLiteral("0308");
    p.idPlatby = QStringLiteral("ABC-1");
    // The value has a colon of its own, so a field is divided at its first colon only.
    p.url = QStringLiteral("https://example.cz/f?a=1&b=2");
    // Keys without a member of their own are kept with their values, in the order they were read.
    p.dalsi = {{QStringLiteral("NT"), QStringLiteral("P")}, {QStringLiteral("X-PER"), QStringLiteral("7")}};
    QTest::newRow("every field, percent-encoding in UTF-8")
            << "SPD*1.0*ACC:CZ5855000000001265098001*AM:1234567.89*CC:CZK*RF:1234567890123456*RN:Vod%C3%A1rny "
               "Kladno*DT:20260228*PT:IP*MSG:Záloha %2Avoda%2A 100%25*X-VS:2026001*X-SS:42*X-KS:0308*X-ID:ABC-1*"
               "X-URL:https://example.cz/f?a=1&b=2*NT:P*X-PER:7"
            << p;

    p = zaklad();
    // A missing amount is an empty optional, not zero. The line break at the end of the text must
    // not become part of the IBAN.
    p.castka.reset();
    p.mena.clear();
    QTest::newRow("account alone") << "SPD*1.0*ACC:CZ5855000000001265098001\n" << p;
}

void TstSpayd::reads()
{
    QFETCH(QString, text);
    QFETCH(Spayd, ocekavane);
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(text);
    QVERIFY2(c.platba, qPrintable(c.chyba));
    QCOMPARE(*c.platba, ocekavane);
}

// The second column is a piece of the Czech reason. It ties each refusal to the fault meant by the
// row, so a text refused for some other cause fails the test.
void TstSpayd::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("duvod");

    // Ends with a star, so a row only appends the field it is about to an otherwise valid
    // descriptor.
    const QString acc = QStringLiteral("SPD*1.0*ACC:CZ5855000000001265098001*");
    QTest::newRow("a web address") << "https://www.example.cz/faktura"
                                   << "neobsahuje QR platbu";
    QTest::newRow("another version") << "SPD*2.0*ACC:CZ5855000000001265098001"
                                     << "Verzi QR platby „2.0“";
    QTest::newRow("no account") << "SPD*1.0*AM:100.00*CC:CZK"
                                << "účet příjemce";
    QTest::newRow("IBAN check digits") << "SPD*1.0*ACC:CZ5955000000001265098001"
                                       << "kontrolní číslice";
    QTest::newRow("not an IBAN") << "SPD*1.0*ACC:1265098001/5500"
                                 << "není IBAN";
    QTest::newRow("bad BIC") << "SPD*1.0*ACC:CZ5855000000001265098001+X"
                             << "BIC";
    QTest::newRow("comma in amount") << acc + "AM:12,50"
                                     << "Částka „12,50“";
    QTest::newRow("three decimals") << acc + "AM:12.505"
                                    << "Částka";
    // Eleven characters, one more than 1234567.89, which reads_data expects to be accepted.
    QTest::newRow("amount too long") << acc + "AM:12345678.00"
                                     << "Částka";
    QTest::newRow("no date") << acc + "DT:20260230"
                             << "není platné datum";
    QTest::newRow("date of another form") << acc + "DT:2026-02-28"
                                          << "není platné datum";
    QTest::newRow("letters in symbol") << acc + "X-VS:12A"
                                       << "Variabilní symbol";
    // Eleven digits; a symbol of ten is read without complaint in reads_data.
    QTest::newRow("symbol too long") << acc + "X-KS:12345678901"
                                     << "Konstantní symbol";
    QTest::newRow("currency") << acc + "CC:KČ"
                              << "Měna";
    QTest::newRow("broken escape") << acc + "MSG:100%ZZ"
                                   << "chybně zakódovaná";
    QTest::newRow("escape at the end") << acc + "MSG:100%2"
                                       << "chybně zakódovaná";
    // C5 opens a two-byte UTF-8 sequence whose second byte is missing, so the escape itself is
    // well formed but its result is not text.
    QTest::newRow("escape of no UTF-8") << acc + "MSG:%C5"
                                        << "chybně zakódovaná";
    QTest::newRow("field twice") << acc + "AM:1.00*AM:2.00"
                                 << "dvakrát";
    QTest::newRow("field without a colon") << acc + "AM100"
                                           << "KLÍČ:hodnota";
    QTest::newRow("wrong checksum") << acc + "AM:100.00*CRC32:00000000"
                                    << "CRC32";
}

void TstSpayd::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, duvod);
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(text);
    QVERIFY(!c.platba);
    QVERIFY2(c.chyba.contains(duvod), qPrintable(c.chyba));
}

// Writes a payment, compares the text up to the checksum, and reads it back. Only the percent sign
// and the star are escaped, so "50% * 2" becomes "50%25 %2A 2" while Czech letters stay as they
// are.
void TstSpayd::writesWhatItReads()
{
    Spayd p = zaklad();
    p.ucet.bic = QStringLiteral("RZBCCZPP");
    p.prijemce = QStringLiteral("Žluťoučký kůň s.r.o.");
    p.splatnost = QDate(2026, 1, 5);
    p.zprava = QStringLiteral("50% * 2");
    p.vs = QStringLiteral("12");
    p.ks = QStringLiteral("0308");
    const QString text = QrPlatba::Zapis(p);
    QVERIFY2(text.startsWith("SPD*1.0*ACC:CZ5855000000001265098001+RZBCCZPP*AM:480.50*CC:CZK*RN:Žluťoučký kůň "
                             "s.r.o.*DT:20260105*MSG:50%25 %2A 2*X-VS:12*X-KS:0308*CRC32:"),
             qPrintable(text));
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(text);
    QVERIFY2(c.platba, qPrintable(c.chyba));
    QCOMPARE(*c.platba, p);

    // The checksum does not depend on the order of the fields, and catches a changed one.
    QStringList casti = text.split('*');
    // The first two parts, SPD and 1.0, must stay in front; the rest is reversed, which puts CRC32
    // first among the fields. Splitting at stars is exact because a star inside a value is written
    // as %2A.
    std::reverse(casti.begin() + 2, casti.end());
    QVERIFY(QrPlatba::Precti(casti.join('*')).platba);
    QString zmeneny = text;
    // The amount changes while the old checksum stays, so the reason must name CRC32.
    zmeneny.replace("AM:480.50", "AM:480.60");
    QVERIFY(QrPlatba::Precti(zmeneny).chyba.contains("CRC32"));
}

// The first value is the well-known CRC-32 result for these nine digits. The second comparison
// fixes the form that is summed: the fields sorted by key, joined as KEY:value with stars between
// them and none at the end, so that CC given before ACC makes no difference.
void TstSpayd::checksumIsZlibCrcOverSortedFields()
{
    QCOMPARE(QrPlatba::KontrolniSoucet("123456789", {}), QString("CBF43926"));
    QCOMPARE(QrPlatba::KontrolniSoucet("SPD*1.0*", {{"CC", "CZK"}, {"ACC", Iban}}),
             QrPlatba::KontrolniSoucet("SPD*1.0*ACC:" + Iban + "*CC:CZK", {}));
}

// The IBAN holds the bank code, the prefix padded to six digits and the number padded to ten:
// 35-1234567/0300 becomes 0300 000035 0001234567 after the check digits.
void TstSpayd::ibanOfCzechNumber_data()
{
    QTest::addColumn<QString>("cislo");
    QTest::addColumn<QString>("iban");
    QTest::newRow("prefix") << "19-2000145399/0800"
                            << "CZ6508000000192000145399";
    QTest::newRow("no prefix") << "1265098001/5500"
                               << "CZ5855000000001265098001";
    QTest::newRow("short number") << "35-1234567/0300"
                                  << "CZ7403000000350001234567";
    QTest::newRow("blanks and zeros") << " 000019-2000145399/0800 "
                                      << "CZ6508000000192000145399";
}

// Converts there and back: both spellings of an account must normalise to the same value, which is
// what allows an IBAN from a code to be matched with a Czech number in the book.
void TstSpayd::ibanOfCzechNumber()
{
    QFETCH(QString, cislo);
    QFETCH(QString, iban);
    QCOMPARE(CisloUctu::NaIban(cislo), iban);
    QVERIFY(CisloUctu::IbanPlatny(iban));
    QCOMPARE(CisloUctu::Normalizuj(iban), CisloUctu::Normalizuj(cislo));
    // One wrong digit breaks the check digits.
    QString spatny = iban;
    // Raises one digit by one, and turns 9 into 8 so that the character remains a digit. In these
    // rows it is a 0 of the padded prefix that becomes 1.
    spatny[10] = spatny[10] == '9' ? '8' : QChar(spatny[10].unicode() + 1);
    QVERIFY(!CisloUctu::IbanPlatny(spatny));
    // An IBAN of another country passes through with its blanks removed, and a text that is no
    // account gives an empty string.
    QCOMPARE(CisloUctu::NaIban("DE89 3704 0044 0532 0130 00"), QString("DE89370400440532013000"));
    QVERIFY(CisloUctu::NaIban("abc").isEmpty());
}

QTEST_GUILESS_MAIN(TstSpayd)
#include "tst_spayd.moc"
