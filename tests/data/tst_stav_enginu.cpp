// The one reader of the engine's status vector, which the data layer and the backup library
// share: a table of vectors as the client library fills them, and one from a real failure.
#include "data/StavEnginu.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using Vektor = QList<ISC_STATUS>;
using Kody = QList<ISC_STATUS>;

namespace {

ISC_STATUS text(const char *s)
{
    return reinterpret_cast<ISC_STATUS>(s);
}

// A vector of the client library's length, the rest zero as ISC_STATUS_ARRAY status = {}.
Vektor plny(Vektor v)
{
    v.resize(ISC_STATUS_LENGTH + 2, 0);
    return v;
}

} // namespace

class TstStavEnginu : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void failureOfTheEngine();
};

void TstStavEnginu::decodes_data()
{
    QTest::addColumn<Vektor>("vektor");
    QTest::addColumn<bool>("selhal");
    QTest::addColumn<Kody>("kody");
    QTest::addColumn<Kody>("systemu");
    QTest::addColumn<QStringList>("radky");

    QTest::newRow("success") << plny({}) << false << Kody{} << Kody{} << QStringList{};
    QTest::newRow("success with a warning")
            << plny({isc_arg_gds, 0, isc_arg_warning, isc_random}) << false << Kody{} << Kody{} << QStringList{};
    QTest::newRow("login") << plny({isc_arg_gds, isc_login}) << true << Kody{isc_login} << Kody{}
                           << QStringList{"Your user name and password are not defined. Ask your database "
                                          "administrator to set up a Firebird login."};
    QTest::newRow("strings and the system's number")
            << plny({isc_arg_gds, isc_io_error, isc_arg_string, text("open"), isc_arg_string, text("/nikde/zálohy.fdb"),
                     isc_arg_gds, isc_io_open_err, isc_arg_unix, ENOENT})
            << true << Kody{isc_io_error, isc_io_open_err} << Kody{ENOENT}
            << QStringList{"I/O error during \"open\" operation for file \"/nikde/zálohy.fdb\"",
                           "Error while trying to open file", "No such file or directory"};
    // A counted string takes three places: its length is not read as a code.
    QTest::newRow("counted string") << plny(
            {isc_arg_gds, isc_random, isc_arg_cstring, 3, text("abc"), isc_arg_gds, isc_login})
                                    << true << Kody{isc_random, isc_login} << Kody{} << QStringList{};
    // A vector filled to its end has no terminator: nothing past it is read.
    Vektor plnyAzDoKonce;
    for (int i = 0; i < ISC_STATUS_LENGTH / 2; ++i)
        plnyAzDoKonce << isc_arg_gds << isc_random;
    plnyAzDoKonce << isc_arg_gds << isc_login;
    QTest::newRow("no terminator") << plnyAzDoKonce << true << Kody(ISC_STATUS_LENGTH / 2, isc_random) << Kody{}
                                   << QStringList{};
}

void TstStavEnginu::decodes()
{
    QFETCH(Vektor, vektor);
    QFETCH(QStringList, radky);
    QTEST(StavEnginu::selhal(vektor.constData()), "selhal");
    const StavEnginu::KodyStavu k = StavEnginu::kody(vektor.constData());
    QTEST(k.kody, "kody");
    QTEST(k.chybySystemu, "systemu");
    if (!radky.isEmpty())
        QCOMPARE(StavEnginu::text(vektor.constData()).split(QLatin1Char('\n')), radky);
}

void TstStavEnginu::failureOfTheEngine()
{
    QTemporaryDir slozka;
    const QByteArray soubor = (slozka.path() + QStringLiteral("/není/hospodar.fdb")).toUtf8();
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_utf8_filename));
    dpb.append(char(0));
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_attach_database(status, short(soubor.size()), soubor.constData(), &db, short(dpb.size()), dpb.constData());
    QVERIFY(StavEnginu::selhal(status));
    const StavEnginu::KodyStavu k = StavEnginu::kody(status);
    QVERIFY(k.ma(isc_io_error));
    QVERIFY(k.chybySystemu.contains(ENOENT));
    const QString zprava = StavEnginu::text(status);
    QVERIFY2(zprava.contains(QString::fromUtf8(soubor)), qPrintable(zprava));
    QVERIFY2(zprava.count(QLatin1Char('\n')) >= 1, qPrintable(zprava));
}

QTEST_GUILESS_MAIN(TstStavEnginu)
#include "tst_stav_enginu.moc"
