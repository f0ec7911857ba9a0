// novinky.so: the newest version from the address in the settings, against a local web server;
// no address, no server or a silent one answer "no number" within the time limit.
#include "dlls/include/novinky_api.h"
#include "tests/common/ModalDriver.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same word is a group in the key that nastavAdresu writes. The library looks the address up
// by the product passed in, so the two must change together.
const char16_t produkt[] = u"Hospodar";

// Answers every request with `body`; a silent server accepts and never answers.
class WebServer : public QTcpServer
{
public:
    explicit WebServer(const QByteArray &body, bool silent = false)
    {
        // No port is given, so the system picks a free one and url() reads it back; a fixed port
        // could already be taken.
        listen(QHostAddress::LocalHost);
        // The server lives in the test's own thread, so these handlers run only while events are
        // processed there. The library call therefore has to keep the event loop turning while it
        // waits for an answer.
        connect(this, &QTcpServer::newConnection, this, [this, body, silent] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, body, silent] {
                socket->readAll();
                if (silent)
                    return;
                // The length is in bytes. An empty body still makes a complete reply with length
                // 0, which the "empty" row needs.
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closing this way first sends what is still buffered, so the body is not cut off.
                socket->disconnectFromHost();
            });
        });
    }
    // A closed server reports port 0, so take the address before close(), as newestVersion() does.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/verze.txt").arg(serverPort()); }
};

} // namespace

class TstNovinky : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newestVersion_data();
    void newestVersion();
    void settingsDialogStoresAddressAndInterval();
    void updateWindowAnswersNo();

private:
    void nastavAdresu(const QString &adresa);
    QTemporaryDir m_config;
    QLibrary m_lib;
    VratVerziFn m_vratVerzi = nullptr;
};

void TstNovinky::initTestCase()
{
    // Must come before the first user-scope QSettings in the process, because Qt works out the
    // user's settings folder once. Otherwise the tests would write into the real settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    m_lib.setFileName(QCoreApplication::applicationDirPath() + "/../Dlls/novinky.so");
    QVERIFY2(m_lib.load(), qPrintable(m_lib.errorString()));
    m_vratVerzi = reinterpret_cast<VratVerziFn>(m_lib.resolve("VratVerzi"));
    QVERIFY(m_vratVerzi);
}

// Writes the address where the library reads it, in Lesovka/uloziste.ini under the temporary
// folder. The QSettings object is destroyed on return, which flushes the value to disk before the
// library is called. An empty address is stored as an empty value; the key is not removed.
void TstNovinky::nastavAdresu(const QString &adresa)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lesovka"),
                       QStringLiteral("uloziste"));
    settings.setValue(QStringLiteral("Software/Lesovka/Hospodar/adresa_nove_verze"), adresa);
}

void TstNovinky::newestVersion_data()
{
    QTest::addColumn<QString>("server"); // "answer", "none", "silent", "no address", or a scheme
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("verze"); // -1: no number
    // The number is major * 65536 + minor: 1 * 65536 + 2 = 65538.
    QTest::newRow("major.minor") << "answer" << QByteArray("1.2") << 65538;
    // The blanks and line end are skipped and only 3.0 counts: 3 * 65536 + 0 = 196608.
    QTest::newRow("release and build ignored") << "answer" << QByteArray(" 3.0.17.240\r\n") << 3 * 65536;
    QTest::newRow("text") << "answer" << QByteArray("<html>404</html>") << -1;
    QTest::newRow("empty") << "answer" << QByteArray() << -1;
    QTest::newRow("no server") << "none" << QByteArray() << -1;
    QTest::newRow("silent server") << "silent" << QByteArray() << -1;
    QTest::newRow("no address") << "no address" << QByteArray() << -1;
    QTest::newRow("not a web address") << "file" << QByteArray() << -1;
}

void TstNovinky::newestVersion()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, body);
    QFETCH(int, verze);
    WebServer web(body, server == QLatin1String("silent"));
    QString adresa = web.url();
    if (server == QLatin1String("none"))
        web.close(); // the port is free again: the connection is refused
    else if (server == QLatin1String("no address"))
        adresa.clear();
    else if (server == QLatin1String("file"))
        adresa = QStringLiteral("file:///etc/hostname");
    nastavAdresu(adresa);

    // A start value that no row expects as a result, so a failed call that still wrote to the
    // variable is noticed.
    int cislo = 65536;
    QElapsedTimer hodiny;
    hodiny.start();
    const bool ok = m_vratVerzi(produkt, &cislo);
    QCOMPARE(ok, verze >= 0);
    QCOMPARE(cislo, ok ? verze : 65536);
    // Without an answer the program must not hang: the library gives up on its own.
    QVERIFY2(hodiny.elapsed() < 10000, qPrintable(QString::number(hodiny.elapsed())));
}

void TstNovinky::settingsDialogStoresAddressAndInterval()
{
    // Clears the address left by the last row of newestVersion(), so that the typed text is all
    // the field holds.
    nastavAdresu(QString());
    auto nastaveni = reinterpret_cast<NastaveniKontrolyFn>(m_lib.resolve("NastaveniKontroly"));
    QVERIFY(nastaveni);
    // Registered before the call, because the dialog has to be operated while nastaveni() is still
    // running.
    whenModal([](QWidget *w) {
        QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("adresa")));
        typeText(QApplication::focusWidget(), QStringLiteral("ftp://nekde"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        // Home goes to the first item and Down to the second, index 1, which is the "1" checked in
        // the settings below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // "Jednou týdně"
        whenModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }); // not a web address
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The refused address must leave the dialog open with the focus back in the address field,
        // once the message box has gone.
        QTRY_COMPARE(QApplication::activeModalWidget(), w);
        auto *adresa = w->findChild<QLineEdit *>(QStringLiteral("adresa"));
        QCOMPARE(w->focusWidget(), adresa);
        // Typing then replaces the refused address instead of adding to it.
        adresa->selectAll();
        typeText(adresa, QStringLiteral("https://example.org/hospodar/verze.txt"));
        QTest::keyClick(adresa, Qt::Key_Return);
    });
    QVERIFY(nastaveni(nullptr, produkt));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lesovka"),
                       QStringLiteral("uloziste"));
    QCOMPARE(settings.value(QStringLiteral("Software/Lesovka/Hospodar/adresa_nove_verze")).toString(),
             QStringLiteral("https://example.org/hospodar/verze.txt"));
    QCOMPARE(settings.value(QStringLiteral("Software/Lesovka/Hospodar/kontrola_nove_verze")).toString(),
             QStringLiteral("1"));
}

void TstNovinky::updateWindowAnswersNo()
{
    WebServer web("1.5");
    nastavAdresu(web.url());
    auto zobraz = reinterpret_cast<ZobrazUpdateFormOdVerzeFn>(m_lib.resolve("ZobrazUpdateFormOdVerze"));
    QVERIFY(zobraz);
    QString text;
    whenModal([&](QWidget *w) {
        // Copied here because the window is only sure to exist while it is modal; the text is
        // checked after the call.
        text = w->findChild<QLabel *>(QStringLiteral("text"))->text();
        QTest::keyClick(w, Qt::Key_Return);
    });
    // 65536 + 2 is version 1.2, older than the 1.5 on the server, so the window appears. Return
    // alone must mean "no", hence false.
    QVERIFY(!zobraz(produkt, 65536 + 2));
    QVERIFY2(text.contains(QStringLiteral("Používáte verzi 1.2.")) && text.contains(QStringLiteral("nová verze 1.5"))
                     && text.contains(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort())),
             qPrintable(text));
}

QTEST_MAIN(TstNovinky)
#include "tst_novinky.moc"
