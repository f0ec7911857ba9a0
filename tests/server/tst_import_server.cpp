// A statement import into a book on a server, as a family's second computer and a failing
// server meet it: another computer's import of the same statement is waited for (and can be
// stopped) instead of being cut off as a server that does not answer, and a server killed or
// frozen during the write, a commit whose answer was lost, and a disk that fills each give one
// Czech notice with the engine's words apart, and leave nothing half written.
#include "data/Connection.h"
#include "data/Databaze.h"
#include "data/PreruseniSpojeni.h"
#include "statements/ParovaniPohybu.h"
#include "statements/UImportVypisu.h"
#include "statements/ZapisVypisu.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestServer.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace Vypisy;

namespace {

constexpr int pocetPohybu = 120;

QList<Pohyb> vypis(const QString &znacka)
{
    QList<Pohyb> pohyby;
    for (int i = 0; i < pocetPohybu; ++i) {
        Pohyb p;
        p.datum = QDate(2024, 6, 1).addDays(i % 20);
        p.castkaHalere = -(1000 + i);
        p.zprava = QStringLiteral("%1 %2").arg(znacka).arg(i);
        p.reference = QStringLiteral("%1-%2").arg(znacka).arg(i);
        p.mena = QStringLiteral("CZK");
        p.radek = i + 2;
        pohyby.append(p);
    }
    return pohyby;
}

void pripoj(Databaze &db, const UmisteniDatabaze &u)
{
    db.DBConnection.setUmisteni(u);
    db.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
}

// The statement read against the book and imported by its proposals.
VysledekImportu importuj(Databaze &db, const QString &otisk, const QList<Pohyb> &pohyby,
                         const PrubehImportu &prubeh = {}, const CekaniImportu &cekani = {})
{
    const KnihaUctu kniha = NactiKnihu(db, 1, otisk, QDate(2024, 6, 1), QDate(2024, 6, 30));
    db.DBConnection.commit();
    return Importuj(db, 1, otisk, QStringLiteral("vypis.gpc"), Navrhni(pohyby, kniha), kniha, {}, prubeh, cekani);
}

qlonglong pocet(Databaze &db, const QString &sql)
{
    db.QPom1.setText(sql);
    db.QPom1.open();
    const qlonglong n = db.QPom1.result().rows.value(0).value(0).toLongLong();
    db.QPom1.close();
    db.DBConnection.commit();
    return n;
}

} // namespace

class TstImportServer : public QObject
{
    Q_OBJECT

private slots:
    void anotherComputersImportIsWaitedFor_data();
    void anotherComputersImportIsWaitedFor();
    void waitingWindowStoppedByEscape();
    void faultsAreToldInCzech_data();
    void faultsAreToldInCzech();
};

void TstImportServer::anotherComputersImportIsWaitedFor_data()
{
    QTest::addColumn<bool>("zrusit");
    // Past the limit after which a server that does not answer is given up: the other
    // computer's import ends first, and the statement is not imported twice.
    QTest::newRow("waited for to the end") << false;
    QTest::newRow("stopped by Zrušit") << true;
}

void TstImportServer::anotherComputersImportIsWaitedFor()
{
    QFETCH(bool, zrusit);
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    const QList<Pohyb> pohyby = vypis(QStringLiteral("R"));
    const QString otisk = Otisk("tentyz vypis");
    const int limit = int(std::chrono::seconds(HlidacOdpovedi::Limit).count());

    // The second computer, started while the first one's import holds its rows.
    std::atomic<int> cekani{0};
    std::atomic<bool> druhyHotov{false};
    VysledekImportu druhy;
    std::thread druhyPocitac;
    const auto spustDruhy = [&] {
        druhyPocitac = std::thread([&] {
            {
                Databaze b(QStringLiteral("pocitac-b"));
                pripoj(b, u);
                druhy = importuj(b, otisk, pohyby, {}, [&] {
                    ++cekani;
                    return !(zrusit && cekani >= 2);
                });
                b.DBConnection.close();
            }
            druhyHotov = true;
        });
    };

    Databaze a(QStringLiteral("pocitac-a"));
    pripoj(a, u);
    QElapsedTimer cas;
    const VysledekImportu prvni = importuj(a, otisk, pohyby, [&](int hotovo, int) {
        if (hotovo != pocetPohybu / 2)
            return true;
        spustDruhy();
        cas.start();
        // Holds its rows until the second one has waited beyond the limit (or was stopped).
        while (!druhyHotov && cekani <= limit)
            QThread::msleep(50);
        return true;
    });
    druhyPocitac.join();
    qInfo("the second computer waited %lld ms and was told %d times", cas.elapsed(), int(cekani));
    QVERIFY2(prvni.ok, qPrintable(prvni.chyba));
    QCOMPARE(prvni.zapsano, pocetPohybu);
    QVERIFY(!druhy.ok);
    QVERIFY(cekani >= 2);
    if (zrusit) {
        QVERIFY(druhy.zruseno);
        QVERIFY2(druhy.chyba.contains(QStringLiteral("zrušen")), qPrintable(druhy.chyba));
    } else {
        QVERIFY(cas.elapsed() > limit * 1000);
        QVERIFY2(druhy.chyba.contains(QStringLiteral("právě importován z jiného počítače")), qPrintable(druhy.chyba));
        QVERIFY2(!druhy.chyba.contains(QStringLiteral("neodpovídá")), qPrintable(druhy.chyba));
        QVERIFY2(druhy.podrobnosti.contains(QStringLiteral("UNIQUE")), qPrintable(druhy.podrobnosti));
    }
    QCOMPARE(pocet(a, QStringLiteral("SELECT count(*) FROM vypis_import")), 1);
    QCOMPARE(pocet(a, QStringLiteral("SELECT count(*) FROM vypis_pohyb")), pocetPohybu);
    QCOMPARE(pocet(a, QStringLiteral("SELECT count(*) FROM platba WHERE poznamka STARTING WITH 'R '")), pocetPohybu);
}

// The import window of the second computer while the first one's import holds the rows: the
// wait is said in a box of its own, and Esc on it stops the import, which writes nothing.
void TstImportServer::waitingWindowStoppedByEscape()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    const QList<Pohyb> pohyby = vypis(QStringLiteral("W"));
    const QByteArray obsah("<Document>tentyz vypis</Document>");

    std::atomic<bool> drzi{false};
    std::atomic<bool> pust{false};
    VysledekImportu prvni;
    std::thread prvniPocitac([&] {
        Databaze a(QStringLiteral("pocitac-a"));
        pripoj(a, u);
        prvni = importuj(a, Otisk(obsah), pohyby, [&](int hotovo, int) {
            if (hotovo == pocetPohybu / 2) {
                drzi = true;
                for (int i = 0; i < 1200 && !pust; ++i)
                    QThread::msleep(50);
            }
            return true;
        });
        a.DBConnection.close();
    });
    const auto konec = qScopeGuard([&] {
        pust = true;
        if (prvniPocitac.joinable())
            prvniPocitac.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(drzi, 30000);

    QTemporaryFile soubor(QDir::tempPath() + QStringLiteral("/vypis-XXXXXX.xml"));
    QVERIFY(soubor.open() && soubor.write(obsah) > 0);
    soubor.close();
    TFormImportVypisu::cteni() = [&](const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &) {
        Vypis v;
        v.pohyby = pohyby;
        return v;
    };
    Databaze b(QStringLiteral("pocitac-b"));
    pripoj(b, u);
    ScriptedMessages zpravy;
    {
        TFormImportVypisu w(b);
        w.show();
        QVERIFY(w.NactiSoubor(soubor.fileName()));
        QVERIFY(w.btnImportovat->isEnabled());

        QString cekani;
        QTimer esc;
        esc.setInterval(50);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->labelText().startsWith(QStringLiteral("Čeká se")))
                return;
            cekani = box->labelText();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        esc.start();
        w.Importuj();
        esc.stop();
        QCOMPARE(cekani, QString("Čeká se, až skončí import výpisu na jiném počítači…"));
        QCOMPARE(zpravy.texts(), QStringList{"Import byl zrušen, nic nebylo zapsáno."});
    }
    b.DBConnection.close();
    pust = true;
    prvniPocitac.join();
    QVERIFY2(prvni.ok, qPrintable(prvni.chyba));

    Databaze kontrola(QStringLiteral("kontrola"));
    pripoj(kontrola, u);
    QCOMPARE(pocet(kontrola, QStringLiteral("SELECT count(*) FROM vypis_import")), 1);
    QCOMPARE(pocet(kontrola, QStringLiteral("SELECT count(*) FROM vypis_pohyb")), pocetPohybu);
    kontrola.DBConnection.close();
}

void TstImportServer::faultsAreToldInCzech_data()
{
    QTest::addColumn<QString>("porucha");
    QTest::addColumn<QString>("zprava"); // a part of the Czech notice
    QTest::addColumn<QString>("podrobnosti"); // a part of the engine's words
    QTest::addColumn<int>("importu"); // imports in the book once the server is back
    QTest::newRow("server killed half way") << "zastavit"
                                            << "bylo přerušeno"
                                            << "connection" << 0;
    QTest::newRow("server frozen half way") << "zmrazit"
                                            << "neodpovídá"
                                            << "connection" << 0;
    // The server gone at the commit, before it or with its answer: the program cannot know which
    // and cannot ask the book, so the notice says the import may be there rather than that
    // nothing was written; the next reading of the statement shows which it was.
    QTest::newRow("server killed before the commit") << "commit"
                                                     << "nelze zjistit, zda byl import zapsán"
                                                     << "connection" << 0;
    QTest::newRow("answer of the commit lost") << "odpoved"
                                               << "nelze zjistit, zda byl import zapsán"
                                               << "connection" << 1;
    QTest::newRow("disk full half way") << "disk"
                                        << "došlo místo"
                                        << "No space left on device" << 0;
}

void TstImportServer::faultsAreToldInCzech()
{
    QFETCH(QString, porucha);
    QFETCH(QString, zprava);
    QFETCH(QString, podrobnosti);
    QFETCH(int, importu);
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    Databaze db(QStringLiteral("porucha"));
    pripoj(db, u);
    const qlonglong platebPred = pocet(db, QStringLiteral("SELECT count(*) FROM platba"));
    const auto konec = qScopeGuard([] {
        Connection::nastavHookCommitu(nullptr);
        Connection::nastavHookPrikazu(nullptr);
    });
    // The import's own commit: armed once every movement is written.
    const bool poCommitu = porucha == QLatin1String("odpoved");
    bool zapsano = false;
    if (porucha == QLatin1String("commit") || poCommitu) {
        Connection::nastavHookCommitu([&](Connection::FazeCommitu faze) {
            const bool ted = zapsano && (faze == Connection::FazeCommitu::po) == poCommitu;
            if (ted) {
                zapsano = false;
                server.zastav();
            }
            return ted && poCommitu;
        });
    }
    bool plnyDisk = false;
    if (porucha == QLatin1String("disk")) {
        Connection::nastavHookPrikazu([&plnyDisk] {
            return plnyDisk ? QStringLiteral("I/O error during \"write\" operation for file \"/srv/hospodar.fdb\"\n"
                                             "-Error while trying to write to file\n-No space left on device")
                            : QString();
        });
    }
    QElapsedTimer cas;
    cas.start();
    const VysledekImportu v = importuj(db, Otisk(porucha.toUtf8()), vypis(QStringLiteral("P")), [&](int hotovo, int) {
        if (hotovo == pocetPohybu / 2) {
            if (porucha == QLatin1String("zastavit"))
                server.zastav();
            else if (porucha == QLatin1String("zmrazit"))
                server.zmraz(true);
            plnyDisk = true;
        }
        zapsano = hotovo == pocetPohybu;
        return true;
    });
    const qint64 ms = cas.elapsed();
    server.zmraz(false);
    qInfo("%s: told after %lld ms", qPrintable(porucha), ms);
    QVERIFY(!v.ok);
    QVERIFY(!v.zruseno);
    QVERIFY2(v.chyba.contains(zprava), qPrintable(v.chyba));
    QVERIFY2(!v.chyba.contains(QStringLiteral("Error")), qPrintable(v.chyba));
    QVERIFY2(v.podrobnosti.contains(podrobnosti, Qt::CaseInsensitive), qPrintable(v.podrobnosti));
    QVERIFY(ms < (std::chrono::seconds(HlidacOdpovedi::Limit).count() + 5) * 1000);

    // Back again, the book holds the whole import or nothing of it.
    if (porucha != QLatin1String("disk") && porucha != QLatin1String("zmrazit"))
        QVERIFY(server.spustZnovu());
    Databaze pozdeji(QStringLiteral("pozdeji"));
    pripoj(pozdeji, u);
    QCOMPARE(pocet(pozdeji, QStringLiteral("SELECT count(*) FROM vypis_import")), importu);
    QCOMPARE(pocet(pozdeji, QStringLiteral("SELECT count(*) FROM vypis_pohyb")), importu * pocetPohybu);
    QCOMPARE(pocet(pozdeji, QStringLiteral("SELECT count(*) FROM platba")), platebPred + importu * pocetPohybu);
    pozdeji.DBConnection.close();
}

QTEST_MAIN(TstImportServer)
#include "tst_import_server.moc"
