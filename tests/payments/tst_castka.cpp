// The money type: a field's text read into hellers in the separators of a locale, the text it
// shows, and sums and differences exact to the heller.

#include "data/Castka.h"
#include "data/Formatovani.h"

#include <QLocale>
#include <QTest>

namespace {

// Builds an expected amount straight from whole hellers, so that it does not depend on the text or
// double conversions under test.
Castka h(qint64 halere)
{
    return Castka::zHaleru(halere);
}

} // namespace

class TestCastka : public QObject
{
    Q_OBJECT

private slots:
    void cteniATextVJazycich_data();
    void cteniATextVJazycich();
    void cteniPoleSOddelovacem_data();
    void cteniPoleSOddelovacem();
    void textKcJakoFormatujCenu_data();
    void textKcJakoFormatujCenu();
    void pocitaPresneVHalerich();
};

// A refused row is marked by its empty `text`. The -1 beside it could not mark it alone, because
// -1 heller is a valid amount.
void TestCastka::cteniATextVJazycich_data()
{
    QTest::addColumn<QLocale>("jazyk");
    QTest::addColumn<QString>("napsano");
    QTest::addColumn<qint64>("halere"); // -1 with an empty `text`: no number
    QTest::addColumn<QString>("text");

    const QLocale cs(QLocale::Czech, QLocale::Czechia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString nbsp(QChar(0x00A0));
    // The group separator is typed as an ordinary space but shown as a no-break space, so the
    // expected text differs from the input in more than the decimals.
    QTest::newRow("cs: skupiny mezerou") << cs << "1 234,5" << qint64(123450) << "1" + nbsp + "234,50";
    QTest::newRow("cs: záporná") << cs << "-0,07" << qint64(-7) << "-0,07";
    QTest::newRow("cs: jen desetiny") << cs << ",5" << qint64(50) << "0,50";
    QTest::newRow("cs: čárka na konci") << cs << "12," << qint64(1200) << "12,00";
    // 0,125 is 12.5 hellers and the half goes up to 13; the next row, 12.4 hellers, goes down to
    // 12.
    QTest::newRow("cs: třetí desetina zaokrouhlí nahoru") << cs << "0,125" << qint64(13) << "0,13";
    QTest::newRow("cs: třetí desetina zaokrouhlí dolů") << cs << "0,124" << qint64(12) << "0,12";
    QTest::newRow("cs: tečka není čárka") << cs << "1.5" << qint64(-1) << QString();
    QTest::newRow("cs: písmeno") << cs << "12a" << qint64(-1) << QString();
    QTest::newRow("cs: prázdný") << cs << "" << qint64(-1) << QString();
    QTest::newRow("en: skupiny čárkou") << en << "1,234,567.89" << qint64(123456789) << "1,234,567.89";
    // Once the decimal point has been read, a comma can no longer be a group separator, so the
    // whole text is refused and not cut to 12.3.
    QTest::newRow("en: čárka není desetinná") << en << "12.3,4" << qint64(-1) << QString();
    QTest::newRow("de: skupiny tečkou") << de << "-1.000,01" << qint64(-100001) << "-1.000,01";
    // Zero is a number: its text is "0,00", not empty, which keeps it apart from a refusal.
    QTest::newRow("de: nula") << de << "0" << qint64(0) << "0,00";
}

void TestCastka::cteniATextVJazycich()
{
    QFETCH(QLocale, jazyk);
    QFETCH(QString, napsano);
    QFETCH(qint64, halere);
    QFETCH(QString, text);
    const std::optional<Castka> c = Castka::zTextu(napsano, jazyk);
    // Refused rows end here, so their -1 is never compared.
    if (text.isEmpty()) {
        QVERIFY(!c);
        return;
    }
    QVERIFY(c);
    QCOMPARE(c->halere(), halere);
    QCOMPARE(c->text(jazyk), text);
    // What is shown reads back as the same amount.
    QCOMPARE(Castka::zTextu(c->text(jazyk), jazyk), c);
}

void TestCastka::cteniPoleSOddelovacem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("oddelovac");
    QTest::addColumn<qint64>("halere");
    QTest::addColumn<bool>("cislo");

    // The money field's own text: no groups, its one decimal separator.
    QTest::newRow("čárka") << "999999,99" << QChar(u',') << qint64(99999999) << true;
    QTest::newRow("tečka") << "12.30" << QChar(u'.') << qint64(1230) << true;
    QTest::newRow("mezera v poli není číslo") << "1 000" << QChar(u',') << qint64(0) << false;
    QTest::newRow("jen minus") << "-" << QChar(u',') << qint64(0) << false;
    QTest::newRow("dvě čárky") << "1,2,3" << QChar(u',') << qint64(0) << false;
    // The sign must not survive on zero: the result is plain 0 hellers and still counts as a
    // number.
    QTest::newRow("-0 je nula") << "-0,00" << QChar(u',') << qint64(0) << true;
    // Far beyond any column: saturated, so that the range check refuses it as too large.
    QTest::newRow("dvacet číslic") << "12345678901234567890" << QChar(u',') << qint64(100'000'000'000'000'000) << true;
}

void TestCastka::cteniPoleSOddelovacem()
{
    QFETCH(QString, text);
    QFETCH(QChar, oddelovac);
    QFETCH(qint64, halere);
    QFETCH(bool, cislo);
    const std::optional<Castka> c = Castka::zTextu(text, oddelovac);
    QCOMPARE(bool(c), cislo);
    // For a refused text there is no amount to look at; the 0 in those rows is only a filler.
    if (c)
        QCOMPARE(c->halere(), halere);
}

void TestCastka::textKcJakoFormatujCenu_data()
{
    QTest::addColumn<qint64>("halere");
    QTest::newRow("nula") << qint64(0);
    QTest::newRow("haléř") << qint64(1);
    QTest::newRow("záporná pod korunu") << qint64(-50);
    QTest::newRow("tisíce") << qint64(123456789);
    QTest::newRow("největší sloupce") << qint64(-99999999);
}

// Both ways of writing a price must agree, although one starts from hellers and the other from a
// double. The rows cover zero, amounts under one crown, grouping and a large negative amount.
void TestCastka::textKcJakoFormatujCenu()
{
    QFETCH(qint64, halere);
    QCOMPARE(h(halere).textKc(), FormatujCenu(h(halere).naDouble()));
}

void TestCastka::pocitaPresneVHalerich()
{
    // 0,1 + 0,2 - 0,3 is a nonzero double, but zero hellers.
    QVERIFY((Castka::zDouble(0.1) + Castka::zDouble(0.2) - Castka::zDouble(0.3)).jeNula());
    // The sum relies on a default Castka being zero. Each 0.01 becomes exactly 1 heller before it
    // is added, so 100000 rounds give 100000 hellers, where adding doubles would gather an error.
    Castka soucet;
    for (int i = 0; i < 100000; ++i)
        soucet += Castka::zDouble(0.01);
    QCOMPARE(soucet, h(100000));
    QCOMPARE(-h(150) + h(50), h(-100));
    QVERIFY(h(-1) < Castka());
    // As a double 2.675 lies slightly below the half and could round to 267; read from text, the
    // half is exact and gives 268.
    QCOMPARE(Castka::zTextu(QStringLiteral("2,675"), QLatin1Char(','))->halere(), qint64(268));
    // Half a heller below zero rounds away from zero, to -1, mirroring the positive case.
    QCOMPARE(Castka::zDouble(-0.005).halere(), qint64(-1));
    QCOMPARE(h(123).naDouble(), 1.23);
}

// Only amounts and texts are tested, so the guiless main suffices and no display is needed.
QTEST_GUILESS_MAIN(TestCastka)
#include "tst_castka.moc"
