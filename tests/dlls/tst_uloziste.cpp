// The settings library: values round-trip through its INI file, and a read that cannot
// hand a value back says so and leaves the caller's variable alone.
#include "dlls/include/uloziste_api.h"

#include <QCoreApplication>
#include <QDate>
#include <QLibrary>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Written with backslashes and a trailing one, like a registry path. The library must map it to
// the slash-separated kSkupina, which the tests use to look into the file directly.
const char16_t *const kKlic = u"Software\\Lesovka\\Hospodar\\";
const QString kSkupina = QStringLiteral("Software/Lesovka/Hospodar");
} // namespace

class TestUloziste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void textRoundTrip_data();
    void textRoundTrip();
    void numbersAndDatesRoundTrip();
    void valuesLandInTheIniGroup();
    void missingOrUnparsableValueIsNotRead_data();
    void missingOrUnparsableValueIsNotRead();
    void textMustFitTheBuffer();
    void nullPointersAreRefused();

private:
    // Gives a library function as a typed pointer. The cast checks nothing: the type passed in has
    // to match the exported function.
    template<typename Fn>
    Fn entry(const char *name);
    QSettings souborKnihovny() const;

    QTemporaryDir m_config;
    QLibrary m_lib;
    RegistryCtiRetezecFn m_ctiRetezec = nullptr;
    RegistryZapisRetezecFn m_zapisRetezec = nullptr;
    RegistryCtiDatumFn m_ctiDatum = nullptr;
    RegistryZapisDatumFn m_zapisDatum = nullptr;
    RegistryCtiIntegerFn m_ctiInteger = nullptr;
    RegistryZapisIntegerFn m_zapisInteger = nullptr;
    RegistryCtiBooleanFn m_ctiBoolean = nullptr;
    RegistryZapisBooleanFn m_zapisBoolean = nullptr;
};

template<typename Fn>
Fn TestUloziste::entry(const char *name)
{
    auto fn = reinterpret_cast<Fn>(m_lib.resolve(name));
    // Stops the whole run, since the tests call these pointers without checking them.
    if (!fn)
        qFatal("uloziste.so has no entry %s", name);
    return fn;
}

// Opens the library's file by its full path, so the tests can prepare and inspect it without going
// through the library's functions.
QSettings TestUloziste::souborKnihovny() const
{
    return QSettings(m_config.filePath(QStringLiteral("Lesovka/uloziste.ini")), QSettings::IniFormat);
}

void TestUloziste::initTestCase()
{
    // Before the first QSettings in this process: the user's folder is read once.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));

    m_lib.setFileName(QCoreApplication::applicationDirPath() + "/../Dlls/uloziste.so");
    QVERIFY2(m_lib.load(), qPrintable(m_lib.errorString()));
    m_ctiRetezec = entry<RegistryCtiRetezecFn>("RegistryCtiRetezec");
    m_zapisRetezec = entry<RegistryZapisRetezecFn>("RegistryZapisRetezec");
    m_ctiDatum = entry<RegistryCtiDatumFn>("RegistryCtiDatum");
    m_zapisDatum = entry<RegistryZapisDatumFn>("RegistryZapisDatum");
    m_ctiInteger = entry<RegistryCtiIntegerFn>("RegistryCtiInteger");
    m_zapisInteger = entry<RegistryZapisIntegerFn>("RegistryZapisInteger");
    m_ctiBoolean = entry<RegistryCtiBooleanFn>("RegistryCtiBoolean");
    m_zapisBoolean = entry<RegistryZapisBooleanFn>("RegistryZapisBoolean");
}

// Runs before each test function and each data row, so no value is left over from the one before.
// The sync writes the cleared file at once, before the library opens it.
void TestUloziste::init()
{
    QSettings soubor = souborKnihovny();
    soubor.clear();
    soubor.sync();
}

void TestUloziste::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("folder") << QStringLiteral("/home/uživatel/Zálohy/Příliš žluťoučký kůň");
    // A comma separates list items in this INI format and quotes enclose text, so both must be
    // escaped or the value comes back changed.
    QTest::newRow("comma and quotes") << QStringLiteral("Škoda, \"Octavia\"; 1,5 l");
    // An empty text is still a stored value: reading it must succeed, unlike reading a missing
    // one.
    QTest::newRow("empty") << QString();
    // A leading at sign marks encoded values in QSettings files, so plain text starting with one
    // needs escaping too.
    QTest::newRow("leading at and backslash") << QStringLiteral("@Variant\\x");
}

void TestUloziste::textRoundTrip()
{
    QFETCH(QString, text);
    QVERIFY(m_zapisRetezec(kKlic, u"adresar_zalohy", reinterpret_cast<const char16_t *>(text.utf16())));

    char16_t buffer[260];
    // The size counts char16_t units, including the terminating zero, not bytes.
    QVERIFY(m_ctiRetezec(kKlic, u"adresar_zalohy", buffer, 260));
    QCOMPARE(QString::fromUtf16(buffer), text);
}

void TestUloziste::numbersAndDatesRoundTrip()
{
    // Dates cross the library's interface as Julian day numbers; this leap day is 2460370.
    const long long den = QDate(2024, 2, 29).toJulianDay();
    QVERIFY(m_zapisDatum(kKlic, u"datum_zalohy", den));
    // The smallest int, written as a subtraction because 2147483648 by itself does not fit an int.
    QVERIFY(m_zapisInteger(kKlic, u"kontrola_nove_verze", -2147483647 - 1));
    QVERIFY(m_zapisBoolean(kKlic, u"priznak", true));

    long long datum = 0;
    int cislo = 0;
    bool priznak = false;
    QVERIFY(m_ctiDatum(kKlic, u"datum_zalohy", &datum));
    QVERIFY(m_ctiInteger(kKlic, u"kontrola_nove_verze", &cislo));
    QVERIFY(m_ctiBoolean(kKlic, u"priznak", &priznak));
    QCOMPARE(datum, den);
    QCOMPARE(cislo, -2147483647 - 1);
    QCOMPARE(priznak, true);

    // The second round starts with true in both the file and the variable, so a write or read that
    // does nothing is noticed.
    QVERIFY(m_zapisBoolean(kKlic, u"priznak", false));
    QVERIFY(m_ctiBoolean(kKlic, u"priznak", &priznak));
    QCOMPARE(priznak, false);
}

void TestUloziste::valuesLandInTheIniGroup()
{
    QVERIFY(m_zapisDatum(kKlic, u"datum_zalohy", QDate(2024, 1, 31).toJulianDay()));
    // The same key without the trailing backslash must end up in the same group.
    QVERIFY(m_zapisRetezec(u"Software\\Lesovka\\Hospodar", u"adresar_zalohy", u"/tmp/zálohy"));

    QSettings soubor = souborKnihovny();
    soubor.beginGroup(kSkupina);
    // Stored as ISO text, not as the day number passed in, so the file stays readable.
    QCOMPARE(soubor.value("datum_zalohy").toString(), QStringLiteral("2024-01-31"));
    QCOMPARE(soubor.value("adresar_zalohy").toString(), QStringLiteral("/tmp/zálohy"));
}

// Each text must be refused by the date, integer and boolean readers alike. The last one is one
// more than the largest int, so it must not wrap round or be cut.
void TestUloziste::missingOrUnparsableValueIsNotRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("missing") << QString();
    QTest::newRow("not a number nor a date") << QStringLiteral("abc");
    QTest::newRow("Czech date") << QStringLiteral("31.01.2024");
    QTest::newRow("impossible date") << QStringLiteral("2023-02-29");
    QTest::newRow("too big for int") << QStringLiteral("2147483648");
}

void TestUloziste::missingOrUnparsableValueIsNotRead()
{
    QFETCH(QString, stored);
    // A null text stands for "write nothing"; init() has cleared the file, so the value is really
    // missing.
    if (!stored.isNull()) {
        // Lives only in this block: its destruction writes the value out before the library reads
        // it.
        QSettings soubor = souborKnihovny();
        soubor.setValue(kSkupina + "/hodnota", stored);
    }

    // Start values that must survive the failed reads. The flag starts as true, so a reader that
    // falls back to false is noticed.
    long long datum = 42;
    int cislo = 42;
    bool priznak = true;
    QVERIFY(!m_ctiDatum(kKlic, u"hodnota", &datum));
    QVERIFY(!m_ctiInteger(kKlic, u"hodnota", &cislo));
    QVERIFY(!m_ctiBoolean(kKlic, u"hodnota", &priznak));
    QCOMPARE(datum, 42);
    QCOMPARE(cislo, 42);
    QCOMPARE(priznak, true);

    // Only for the missing value, because any stored text is a valid text and would be read.
    if (stored.isNull()) {
        char16_t buffer[8] = u"puvodni";
        QVERIFY(!m_ctiRetezec(kKlic, u"hodnota", buffer, 8));
        QCOMPARE(QString::fromUtf16(buffer), QStringLiteral("puvodni"));
    }
}

void TestUloziste::textMustFitTheBuffer()
{
    QVERIFY(m_zapisRetezec(kKlic, u"adresar_zalohy", u"Zálohy"));

    char16_t buffer[8] = u"puvodni";
    // The stored word has 6 characters and needs 7 units with the terminating zero. Size 6 must
    // fail without writing a shortened text; size 7 below is the smallest that works.
    QVERIFY(!m_ctiRetezec(kKlic, u"adresar_zalohy", buffer, 6));
    QCOMPARE(QString::fromUtf16(buffer), QStringLiteral("puvodni"));
    QVERIFY(!m_ctiRetezec(kKlic, u"adresar_zalohy", buffer, 0));

    QVERIFY(m_ctiRetezec(kKlic, u"adresar_zalohy", buffer, 7));
    QCOMPARE(QString::fromUtf16(buffer), QStringLiteral("Zálohy"));
}

void TestUloziste::nullPointersAreRefused()
{
    // Left without values on purpose: only their addresses are passed, and a refused call must not
    // use what they hold.
    char16_t buffer[8];
    long long datum;
    int cislo;
    bool priznak;
    QVERIFY(!m_zapisRetezec(nullptr, u"a", u"x"));
    QVERIFY(!m_zapisRetezec(kKlic, nullptr, u"x"));
    QVERIFY(!m_zapisRetezec(kKlic, u"a", nullptr));
    // An empty value name is refused just like a null one.
    QVERIFY(!m_zapisInteger(kKlic, u"", 1));
    QVERIFY(!m_ctiRetezec(kKlic, u"a", nullptr, 8));
    QVERIFY(!m_ctiRetezec(nullptr, u"a", buffer, 8));
    QVERIFY(!m_ctiDatum(kKlic, nullptr, &datum));
    QVERIFY(!m_ctiDatum(kKlic, u"a", nullptr));
    QVERIFY(!m_ctiInteger(kKlic, u"a", nullptr));
    QVERIFY(!m_ctiInteger(nullptr, nullptr, &cislo));
    QVERIFY(!m_ctiBoolean(kKlic, u"a", nullptr));
    QVERIFY(!m_ctiBoolean(nullptr, u"a", &priznak));
    // A day millions of years in the past: QDate gives ISO text only for years 0 to 9999, so there
    // is nothing to store and the write must fail.
    QVERIFY(!m_zapisDatum(kKlic, u"a", -1000000000LL));
}

QTEST_GUILESS_MAIN(TestUloziste)
#include "tst_uloziste.moc"
