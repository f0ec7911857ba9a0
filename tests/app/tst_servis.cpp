// The tab "Servis": backup and restore through archivace.so, the check for a new version
// through novinky.so against a local web server, the manual and the about box.
#include "app/KnihovnyVyrobce.h"
#include "dlls/include/uloziste_api.h"
#include "frames/SadaPrikazu.h"
#include "service/Aktualizace.h"
#include "service/Napoveda.h"
#include "service/PrikazyServisu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include "data/UpgradeSchematu.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// These texts are compared in full in lists of messages, so a changed word, a missing message or
// an extra one fails the test.
const QString uspesnaZaloha = QStringLiteral("Záloha úspěšně provedena");
const QString uspesnaObnova = QStringLiteral("Databáze byla úspěšně obnovena.");
const QString neobnoveno = QStringLiteral("Obnova nebyla provedena.");
const QString otazkaRestart = QStringLiteral("Po obnově DB je doporučen restart programu. Přejete si ukončít program");

// Picks `path` in the library's file or folder dialog, as a person types it and presses Enter.
void vyberVDialogu(const QString &path, QString *startFolder = nullptr)
{
    // Call this before the command that opens the dialog. The lambda copies its values because it
    // runs later, when this function has returned; `startFolder` must therefore point to something
    // that lives until then.
    whenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        // Noted before anything is picked, since setDirectory below would change it.
        if (startFolder)
            *startFolder = dialog->directory().absolutePath();
        // An empty path stands for a user who cancels.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The backup asks for a folder and the restore for a file, so one helper serves both.
        if (dialog->fileMode() == QFileDialog::Directory) {
            dialog->setDirectory(path);
        } else {
            // The object name of the edit in Qt's own file dialog; a native dialog would have no
            // such child.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
        }
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Answers the library's question before it replaces the database; `vychoziNe` tells whether
// "&Ne" was the default answer, as a question that destroys data must have it.
void odpovezNaNahrazeni(bool ano, bool *vychoziNe = nullptr)
{
    whenModal(
            [=](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                // The wording makes sure that this is the question about losing data and not some
                // other box.
                QVERIFY2(box->text().contains(QStringLiteral("bude ztraceno")), qPrintable(box->text()));
                // Read before the click, which closes the box.
                if (vychoziNe)
                    *vychoziNe = box->defaultButton() == box->button(QMessageBox::No);
                box->button(ano ? QMessageBox::Yes : QMessageBox::No)->click();
            },
            10000);
}

// A web server on 127.0.0.1 that answers every request with `body`, or never answers.
class WebServer : public QTcpServer
{
public:
    explicit WebServer(const QByteArray &body, bool silent = false) : m_body(body), m_silent(silent)
    {
        // No port is given, so the system picks a free one and url() has to ask for it.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Counted as soon as a connection arrives, so even a server that keeps silent shows
            // that it was asked.
            ++m_spojeni;
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                if (m_silent)
                    return;
                // The length is counted in bytes of the body, so "0.1" gives 3. The empty line
                // after it ends the header.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                // Closes only after the waiting bytes are written, so the reply is not cut.
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/hospodar/verze.txt").arg(serverPort()); }
    int spojeni() const { return m_spojeni; }

private:
    QByteArray m_body;
    bool m_silent;
    int m_spojeni = 0;
};

// The interval of the unattended check, which only the user sets (in the dialog of novinky.so),
// written through the settings store as that dialog writes it.
void zapisIntervalKontroly(const QString &adresarProgramu, int interval)
{
    // `adresarProgramu` must end with a slash: ".../bin/" leads to ".../bin/../Dlls/uloziste.so".
    QLibrary uloziste(adresarProgramu + QStringLiteral("../Dlls/uloziste.so"));
    // The function is found by name only, so the type from uloziste_api.h has to match what the
    // library exports. A missing name gives null, which the next line reports.
    const auto zapis = reinterpret_cast<RegistryZapisIntegerFn>(uloziste.resolve("RegistryZapisInteger"));
    QVERIFY2(zapis, qPrintable(uloziste.errorString()));
    // Both strings are kept in variables because utf16() points into them and the library reads
    // them during the call.
    const QString klic = KnihovnyVyrobce::klicNastaveni();
    const QString nazev = QStringLiteral("kontrola_nove_verze");
    QVERIFY(zapis(reinterpret_cast<const char16_t *>(klic.utf16()), reinterpret_cast<const char16_t *>(nazev.utf16()),
                  interval));
}

// Catches what the program asks the system to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Takes over "file" addresses for as long as the object lives. The destructor must undo it, or
    // Qt would go on calling a deleted object.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    // Only records the address, so no viewer starts during the test.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// Drives the commands of a whole main window. Dialogs of the libraries are answered by handlers
// set up before the command runs, and the program's own messages go to a recorder. The main window
// lasts for one test, except across the rows of versionCheck.
class TstServis : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backupThenRestoreGivesBackTheRows();
    void failedRestoreKeepsTheDatabase_data();
    void failedRestoreKeepsTheDatabase();
    void backupWithoutDatabaseSaysSoFirst();
    void cancelledBackupChangesNoSetting();
    void backupAndRestoreInFolderWithCzechLetters();
    void restoreChecksTheVersion_data();
    void restoreChecksTheVersion();
    void truncatedBackupSaysWhy();
    void versionCheck_data();
    void versionCheck();
    void unattendedCheckAtStart_data();
    void unattendedCheckAtStart();
    void manualIsLookedForInWorkingFolderThenBesideProgram();
    void manualWithoutPdfViewerIsShownAsHtml();
    void aboutBoxShowsTitle();
    // versionCheck keeps its window past cleanup, so this releases it when that test was the last
    // to run.
    void cleanupTestCase() { m_app.reset(); }

private:
    int pocetUctu() { return m_app->scalar(QStringLiteral("SELECT count(*) FROM ucet")).toInt(); }
    // AdresarDat ends with a slash, and the result has none, so callers add one before a file
    // name.
    QString zalohy() const { return m_app->hlavni().AdresarDat + QStringLiteral("Zalohy"); }
    QString zalohuj();

    std::unique_ptr<TestHlavniOkno> m_app;
};

// Builds the window only if the last cleanup dropped it, and forgets messages from start-up so
// that tests see just their own.
void TstServis::init()
{
    if (!m_app)
        m_app = std::make_unique<TestHlavniOkno>();
    m_app->messages().clear();
}

// A fresh database for each test; the rows of the version check share one, as they touch no data.
void TstServis::cleanup()
{
    // currentTestFunction gives the name without the data row, so this holds for each row of
    // versionCheck.
    if (QTest::currentTestFunction() != QByteArrayLiteral("versionCheck"))
        m_app.reset();
}

// Backs up into the usual folder and returns the path of the newest backup there, or an empty
// string if none was made. Callers check the result or the messages themselves.
QString TstServis::zalohuj()
{
    QString start;
    vyberVDialogu(zalohy(), &start);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    // QCOMPARE leaves the enclosing function with a plain return, which a function returning
    // QString does not allow. The lambda takes that return, and a failure is still recorded.
    [&] {
        QCOMPARE(start, zalohy());
    }();
    const QStringList files = QDir(zalohy()).entryList({QStringLiteral("hospodar_*.fbk")});
    // The list is sorted by name and the name carries year, month, day and time in that order, so
    // the last one is the latest.
    return files.isEmpty() ? QString() : zalohy() + QLatin1Char('/') + files.last();
}

// Adds one account before the backup and one after it. The restore must bring back the first and
// drop the second.
void TstServis::backupThenRestoreGivesBackTheRows()
{
    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Před zálohou', 'A')"));
    const int predZalohou = pocetUctu();

    const QString zaloha = zalohuj();
    QCOMPARE(m_app->messages().texts(), QStringList{uspesnaZaloha});
    // The name must be a date and a six-digit time, as in hospodar_2024-01-01_000000.fbk.
    QVERIFY(QRegularExpression(QStringLiteral("/hospodar_\\d{4}-\\d\\d-\\d\\d_\\d{6}\\.fbk$"))
                    .match(zaloha)
                    .hasMatch());
    // The folder is stored with a closing slash.
    QCOMPARE(m_app->hlavni().knihovny().ctiRetezec(QStringLiteral("adresar_zalohy")), zalohy() + QLatin1Char('/'));
    QCOMPARE(m_app->hlavni().knihovny().ctiDatum(QStringLiteral("datum_zalohy")), QDate::currentDate());
    QVERIFY(m_app->hlavni().data().DBConnection.isConnected());

    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Po záloze', 'A')"));
    QCOMPARE(pocetUctu(), predZalohou + 1);
    m_app->messages().clear();
    // Declines the restart question, so the same window can be examined below.
    m_app->messages().answer(false);
    QString start;
    // Two handlers are set up in the order the dialogs come: the file is picked first, then the
    // loss of data is confirmed.
    vyberVDialogu(zaloha, &start);
    bool vychoziNe = false;
    odpovezNaNahrazeni(true, &vychoziNe);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);

    QCOMPARE(start, zalohy());
    QVERIFY(vychoziNe);
    QCOMPARE(m_app->messages().texts(), (QStringList{uspesnaObnova, otazkaRestart}));
    QVERIFY(m_app->hlavni().isVisible());
    // The old database is set aside under this name during a restore and must be gone after a
    // successful one.
    QVERIFY(!QFileInfo::exists(m_app->hlavni().AdresarDat + QStringLiteral("Data/hospodar.tmp")));
    // With 3 accounts at the backup, for instance, the second insert makes 4, and the restore
    // brings back 3.
    QCOMPARE(pocetUctu(), predZalohou);
    QCOMPARE(m_app->scalar(QStringLiteral("SELECT count(*) FROM ucet WHERE nazev = 'Před zálohou'")).toInt(), 1);
}

// `pripad` picks the preparation in the test. Only a failed renaming is followed by the restart
// question; the other two rows end with a single message.
void TstServis::failedRestoreKeepsTheDatabase_data()
{
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<QStringList>("hlasky");
    QTest::newRow("no file picked") << "cancel" << QStringList{neobnoveno};
    QTest::newRow("not a backup") << "garbage" << QStringList{neobnoveno};
    QTest::newRow("database cannot be set aside")
            << "stale tmp" << QStringList{QStringLiteral("Nepodařilo se přejmenovat DB na dočasnou."), otazkaRestart};
}

void TstServis::failedRestoreKeepsTheDatabase()
{
    QFETCH(QString, pripad);
    QFETCH(QStringList, hlasky);
    // A row of its own and the count after it show that the database in use was not exchanged for
    // another.
    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Moje data', 'A')"));
    const int pocet = pocetUctu();
    const QString tmp = m_app->hlavni().AdresarDat + QStringLiteral("Data/hospodar.tmp");

    if (pripad == QLatin1String("cancel")) {
        vyberVDialogu(QString());
    } else if (pripad == QLatin1String("garbage")) {
        const QString falesna = zalohy() + QStringLiteral("/hospodar_2024-01-01_000000.fbk");
        // The name looks like a real backup, so the refusal has to come from the content.
        QFile file(falesna);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        vyberVDialogu(falesna);
        // The library explains why; the program then says the restore was not done.
        whenModal(
                [falesna](QWidget *w) {
                    auto *box = qobject_cast<QMessageBox *>(w);
                    QVERIFY(box && box->text().contains(QStringLiteral("není záloha")));
                    QVERIFY2(box->text().count(falesna) == 1, qPrintable(box->text())); // the file named once
                    QVERIFY(box->text().contains(QStringLiteral("poškozený")));
                    box->button(QMessageBox::Ok)->click();
                },
                10000);
    } else {
        // A file already standing at the temporary name blocks the renaming. No dialog handler is
        // set here, so the command has to give up before it asks for a file.
        QFile stale(tmp);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("older copy");
        stale.close();
    }
    m_app->messages().answer(false);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);

    QCOMPARE(m_app->messages().texts(), hlasky);
    if (hlasky.size() == 2) // the system's own words for the failed rename, folded under the message
        QVERIFY(!m_app->messages().messages().first().details.isEmpty());
    QCOMPARE(pocetUctu(), pocet);
    // The file that was in the way must survive, and in the other cases none may be left behind.
    QCOMPARE(QFileInfo::exists(tmp), pripad == QLatin1String("stale tmp"));
}

// Without a database, the backup says so before it asks for a folder.
void TstServis::backupWithoutDatabaseSaysSoFirst()
{
    QTemporaryDir prazdna;
    const QString puvodni = m_app->hlavni().AdresarDat;
    // The command looks for the database under this folder, where there is none, while the window
    // stays connected to the real one.
    m_app->hlavni().AdresarDat = prazdna.path() + QLatin1Char('/');
    m_app->messages().clear();
    // A folder picker, if one opened, is closed and counted.
    bool dialog = false;
    // The timer also runs inside a modal loop, so an unexpected folder picker is closed and noted
    // instead of holding up the test.
    QTimer hlidac;
    hlidac.setInterval(500);
    QObject::connect(&hlidac, &QTimer::timeout, [&dialog] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            dialog = true;
            w->close();
        }
    });
    hlidac.start();
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    // Put back before the checks, because a failing one leaves the function at once.
    m_app->hlavni().AdresarDat = puvodni;
    QCOMPARE(m_app->messages().texts().size(), 1);
    QVERIFY(m_app->messages().texts().first().contains(QStringLiteral("není co zálohovat")));
    QVERIFY(!dialog);
    QVERIFY(m_app->hlavni().data().DBConnection.isConnected());
}

// Relies on settings without an earlier backup. Folder and date must still read as unset, so they
// are stored only after a backup has been made.
void TstServis::cancelledBackupChangesNoSetting()
{
    vyberVDialogu(QString());
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    QCOMPARE(m_app->messages().texts(), QStringList{QStringLiteral("Záloha nebyla provedena.")});
    QVERIFY(m_app->hlavni().knihovny().ctiRetezec(QStringLiteral("adresar_zalohy")).isEmpty());
    QVERIFY(!m_app->hlavni().knihovny().ctiDatum(QStringLiteral("datum_zalohy")).isValid());
    QVERIFY(m_app->hlavni().data().DBConnection.isConnected());
}

// ctest runs this test under LANG=C, where the engine would read a file name in ASCII.
void TstServis::backupAndRestoreInFolderWithCzechLetters()
{
    // The name has both accented letters and a space.
    const QString adresar = m_app->hlavni().AdresarDat + QStringLiteral("zálohy účtů");
    QVERIFY(QDir().mkpath(adresar));
    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Před zálohou', 'A')"));
    const int predZalohou = pocetUctu();

    vyberVDialogu(adresar);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    QCOMPARE(m_app->messages().texts(), QStringList{uspesnaZaloha});
    // Hides the method of the same name; here it is the list of files in the accented folder.
    const QStringList zalohy = QDir(adresar).entryList({QStringLiteral("hospodar_*.fbk")});
    QCOMPARE(zalohy.size(), 1);

    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Po záloze', 'A')"));
    m_app->messages().clear();
    m_app->messages().answer(false);
    // The size was checked above, so first() is the one backup just made.
    vyberVDialogu(adresar + QLatin1Char('/') + zalohy.first());
    odpovezNaNahrazeni(true);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);
    QCOMPARE(m_app->messages().texts(), (QStringList{uspesnaObnova, otazkaRestart}));
    QCOMPARE(pocetUctu(), predZalohou);
}

void TstServis::restoreChecksTheVersion_data()
{
    QTest::addColumn<bool>("novejsi");
    QTest::newRow("older backup upgraded as at start-up") << false;
    QTest::newRow("newer program's backup refused") << true;
}

// A backup of an older book is upgraded once restored; one a newer program made never replaces
// the book.
void TstServis::restoreChecksTheVersion()
{
    QFETCH(bool, novejsi);
    const int znama = UpgradeSchematu::ZnamaVerze;
    if (novejsi) {
        m_app->exec(QStringLiteral("INSERT INTO verze (verze, datum) VALUES (%1, CURRENT_DATE)").arg(znama + 1));
    } else {
        // The book as the previous version left it: without the newest step's objects and row.
        const UpgradeSchematu::Krok &krok = UpgradeSchematu::KrokVerze(znama);
        for (const QString &prikaz : krok.prikazy) {
            if (prikaz.startsWith(QStringLiteral("CREATE INDEX ")))
                m_app->exec(QStringLiteral("DROP INDEX ") + prikaz.section(QLatin1Char(' '), 2, 2));
        }
        for (const QString &tabulka : krok.tabulky)
            m_app->exec(QStringLiteral("DROP TABLE ") + tabulka);
        // A table's trigger goes with it; its sequence does not.
        for (const QString &prikaz : krok.prikazy) {
            if (prikaz.startsWith(QStringLiteral("CREATE SEQUENCE ")))
                m_app->exec(QStringLiteral("DROP SEQUENCE ") + prikaz.section(QLatin1Char(' '), 2, 2));
        }
        // Without its row the book counts as one of the previous version.
        m_app->exec(QStringLiteral("DELETE FROM verze WHERE verze = %1").arg(znama));
    }
    const QString zaloha = zalohuj();
    QVERIFY(!zaloha.isEmpty());
    // Brings the book in use back to the known version after the backup holds the newer one. In
    // the other row it finds nothing to delete.
    m_app->exec(QStringLiteral("DELETE FROM verze WHERE verze > %1").arg(znama));
    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Po záloze', 'A')"));
    // Includes the account added after the backup, so a completed restore must show one less.
    const int pocet = pocetUctu();

    m_app->messages().clear();
    m_app->messages().answer(false);
    vyberVDialogu(zaloha);
    QString oznameni;
    whenModal(
            [&](QWidget *w) {
                auto *otazka = qobject_cast<QMessageBox *>(w);
                QVERIFY(otazka);
                otazka->button(QMessageBox::Yes)->click();
                // Only the refused backup brings a second box. Its handler is set after the click,
                // so that it meets the notice and not the question.
                if (novejsi)
                    whenModal(
                            [&](QWidget *w) {
                                auto *box = qobject_cast<QMessageBox *>(w);
                                QVERIFY(box);
                                oznameni = box->text();
                                box->button(QMessageBox::Ok)->click();
                            },
                            20000);
            },
            10000);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);
    if (novejsi) {
        QVERIFY2(oznameni.contains(QStringLiteral("novější verze programu")), qPrintable(oznameni));
        QCOMPARE(m_app->messages().texts(), (QStringList{neobnoveno}));
        QCOMPARE(pocetUctu(), pocet);
        // The refused backup would have brought version znama + 1 with it.
        QCOMPARE(m_app->hlavni().data().VerzeDB(), znama);
    } else {
        const QStringList texty = m_app->messages().texts();
        // Four messages: one before the upgrade, the one about the new version, the success of the
        // restore and the restart question. The first and last are only counted here.
        QVERIFY2(texty.size() == 4
                         && texty.at(1).startsWith(QStringLiteral("Databáze byla převedena na verzi %1").arg(znama))
                         && texty.at(2) == uspesnaObnova,
                 qPrintable(texty.join('|')));
        QCOMPARE(pocetUctu(), pocet - 1);
        QCOMPARE(m_app->hlavni().data().VerzeDB(), znama);
        // The query itself fails if the table is missing, so this checks that it exists as well as
        // that it is empty.
        QCOMPARE(m_app->scalar(QStringLiteral("SELECT count(*) FROM vypis_uhrada")).toInt(), 0);
    }
}

// A backup cut short (a copy that did not finish) is refused with the reason in Czech, the
// engine's own words folded under its details; the database stays as it was.
void TstServis::truncatedBackupSaysWhy()
{
    const QString zaloha = zalohuj();
    QVERIFY(!zaloha.isEmpty());
    QFile file(zaloha);
    // Half the file keeps its genuine beginning, so it passes for a backup at first, unlike the
    // file of x's in the other test.
    QVERIFY(file.resize(file.size() / 2));
    m_app->exec(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Moje data', 'A')"));
    const int pocet = pocetUctu();

    m_app->messages().clear();
    m_app->messages().answer(false);
    vyberVDialogu(zaloha);
    QStringList oznameni;
    QString podrobnosti;
    std::function<void(QWidget *)> zapis = [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        oznameni.append(box->text());
        podrobnosti = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    };
    // The question first; the notice is awaited once it has gone.
    whenModal(
            [&](QWidget *w) {
                auto *otazka = qobject_cast<QMessageBox *>(w);
                QVERIFY(otazka);
                otazka->button(QMessageBox::Yes)->click();
                whenModal(zapis, 20000);
            },
            10000);
    m_app->hlavni().prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);
    // Exactly one notice; its text and its details were copied while the box was open.
    QCOMPARE(oznameni.size(), 1);
    QVERIFY2(oznameni.at(0).contains(QStringLiteral("Záloha je neúplná")), qPrintable(oznameni.at(0)));
    QVERIFY2(!podrobnosti.isEmpty(), "the engine's text is kept");
    QCOMPARE(m_app->messages().texts(), (QStringList{neobnoveno}));
    QCOMPARE(pocetUctu(), pocet);
}

void TstServis::versionCheck_data()
{
    QTest::addColumn<QByteArray>("naWebu");
    QTest::addColumn<QStringList>("hlasky");
    // The version is one number with the major part above the low 16 bits. For example 131075 is 2
    // * 65536 + 3, which gives "2.3".
    const int major = Aktualizace::CisloVerze() / 65536;
    const int minor = Aktualizace::CisloVerze() % 65536;
    const QStringList posledni{QStringLiteral("Používáte poslední verzi programu.")};
    const QStringList nova{QStringLiteral("Na webu je nová verze programu.")};
    QTest::newRow("same") << QStringLiteral("%1.%2").arg(major).arg(minor).toUtf8() << posledni;
    // Only major and minor decide: further parts after them and a line end must not announce a new
    // version.
    QTest::newRow("newer release and build")
            << QStringLiteral("%1.%2.99.999\n").arg(major).arg(minor).toUtf8() << posledni;
    QTest::newRow("newer minor") << QStringLiteral("%1.%2").arg(major).arg(minor + 1).toUtf8() << nova;
    QTest::newRow("newer major") << QStringLiteral("%1.0").arg(major + 1).toUtf8() << nova;
    QTest::newRow("older") << QByteArray("0.1") << posledni;
    // An answer that is not a version, like a missing address, must add nothing to the recorded
    // messages.
    QTest::newRow("no number") << QByteArray("<html>Not found</html>") << QStringList();
    QTest::newRow("no address") << QByteArray() << QStringList();
}

// The messages are read right after the command, so the check has to be finished when spust
// returns, and the server must live until then.
void TstServis::versionCheck()
{
    QFETCH(QByteArray, naWebu);
    QFETCH(QStringList, hlasky);
    WebServer server(naWebu);
    m_app->hlavni().knihovny().zapisRetezec(QStringLiteral("adresa_nove_verze"),
                                            naWebu.isEmpty() ? QString() : server.url());
    m_app->hlavni().prikazy().spust(PrikazyServisu::actAktualizace_Kontrola_Nove_Verze);
    QCOMPARE(m_app->messages().texts(), hlasky);
    // The check notes its day (the first one on a machine before it asks).
    QCOMPARE(m_app->hlavni().knihovny().ctiDatum(QStringLiteral("kontrola_nove_verze_datum")), QDate::currentDate());
}

void TstServis::unattendedCheckAtStart_data()
{
    QTest::addColumn<int>("interval"); // -1: never set
    QTest::addColumn<int>("dnyOdKontroly");
    QTest::addColumn<bool>("kontroluje");
    // The last check is 100 days old, yet nothing may happen while the user has set no interval.
    QTest::newRow("not set") << -1 << 100 << false;
    QTest::newRow("every start") << 0 << 0 << true;
    // Six and seven days are the two sides of the limit: a weekly check is due again on the
    // seventh day.
    QTest::newRow("weekly, checked 6 days ago") << 1 << 6 << false;
    QTest::newRow("weekly, checked 7 days ago") << 1 << 7 << true;
}

// The check follows its setting at start, after the window is shown, and speaks only of a newer version.
void TstServis::unattendedCheckAtStart()
{
    QFETCH(int, interval);
    QFETCH(int, dnyOdKontroly);
    QFETCH(bool, kontroluje);
    // Offers the next major version, so a check that does run has something to announce.
    WebServer server(QStringLiteral("%1.0").arg(Aktualizace::CisloVerze() / 65536 + 1).toUtf8());
    KnihovnyVyrobce &nastaveni = m_app->hlavni().knihovny();
    nastaveni.zapisRetezec(QStringLiteral("adresa_nove_verze"), server.url());
    // For -1 nothing is written, which leaves the setting absent rather than holding a negative
    // number.
    if (interval >= 0)
        zapisIntervalKontroly(m_app->hlavni().AdresarProgramu, interval);
    const QDate posledni = QDate::currentDate().addDays(-dnyOdKontroly);
    nastaveni.zapisDatum(QStringLiteral("kontrola_nove_verze_datum"), posledni);

    // The settings have to be in place before this, because they are applied at start. Afterwards
    // the window and its libraries are fetched anew through m_app, not through `nastaveni`.
    m_app->znovuSpust();
    QVERIFY(m_app->hlavni().isVisible());
    // Nothing may have been asked yet; the check waits for the event loop, which the next line
    // lets run.
    QCOMPARE(server.spojeni(), 0);
    QTest::qWait(50);
    QCOMPARE(server.spojeni(), kontroluje ? 1 : 0);
    QCOMPARE(m_app->messages().texts(),
             kontroluje ? QStringList{QStringLiteral("Na webu je nová verze programu.")} : QStringList());
    // The date moves to today only if a check took place, otherwise the next one would be put off.
    QCOMPARE(m_app->hlavni().knihovny().ctiDatum(QStringLiteral("kontrola_nove_verze_datum")),
             kontroluje ? QDate::currentDate() : posledni);
}

// Puts a manual beside the program first and then a second one in the working folder, which must
// win from then on.
void TstServis::manualIsLookedForInWorkingFolderThenBesideProgram()
{
    QTemporaryDir dir;
    const QString pracovni = dir.path() + QStringLiteral("/prace");
    const QString program = dir.path() + QStringLiteral("/opt/bin/");
    QDir().mkpath(pracovni);
    QDir().mkpath(dir.path() + QStringLiteral("/opt/Napoveda"));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(dir.path() + QStringLiteral("/opt/Napoveda/Hospodar.pdf")).open(QIODevice::WriteOnly);
    const QString puvodni = QDir::currentPath();
    QDir::setCurrent(pracovni);

    QCOMPARE(Napoveda::souborNapovedy(program), dir.path() + QStringLiteral("/opt/Napoveda/Hospodar.pdf"));
    QDir().mkpath(QStringLiteral("Napoveda"));
    QFile(QStringLiteral("Napoveda/Hospodar.pdf")).open(QIODevice::WriteOnly);
    QCOMPARE(Napoveda::souborNapovedy(program), pracovni + QStringLiteral("/Napoveda/Hospodar.pdf"));

    OpenedUrls opened;
    m_app->hlavni().prikazy().spust(PrikazyServisu::actNapoveda_Help);
    // Left before the checks, so a failing one does not keep later tests in a folder that is about
    // to be deleted.
    QDir::setCurrent(puvodni);
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls.first().toLocalFile(), pracovni + QStringLiteral("/Napoveda/Hospodar.pdf"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_app->messages().texts().isEmpty());
}

// The PDF is there and is found, but with no viewer for it the HTML beside it has to appear in a
// window of the program.
void TstServis::manualWithoutPdfViewerIsShownAsHtml()
{
    // Installed the Debian way: the manual in share/doc/hospodar beside the program's bin/.
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/usr/bin/");
    const QString doc = dir.path() + QStringLiteral("/usr/share/doc/hospodar/");
    QDir().mkpath(program);
    QDir().mkpath(doc);
    QFile(doc + QStringLiteral("Hospodar.pdf")).open(QIODevice::WriteOnly);
    QFile html(doc + QStringLiteral("Hospodar.html"));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write("<html><body><h1>Uživatelská příručka</h1></body></html>");
    html.close();
    // Started from a folder that holds no manual of its own (the build folder does).
    const QString puvodniAdresar = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QCOMPARE(Napoveda::souborNapovedy(program), doc + QStringLiteral("Hospodar.pdf"));

    // No desktop tools on the path: nothing can name a PDF viewer.
    const QByteArray path = qgetenv("PATH");
    // The path stays cut until the manual has been asked for twice, so both requests meet the same
    // conditions.
    qputenv("PATH", QFile::encodeName(dir.path()));
    const QString puvodniProgram = m_app->hlavni().AdresarProgramu;
    // Makes the program believe it runs from the installed tree built above.
    m_app->hlavni().AdresarProgramu = program;
    OpenedUrls opened;
    m_app->hlavni().prikazy().spust(PrikazyServisu::actNapoveda_Help);
    // The manual stays open beside the work: no modal window, the main window still usable.
    QVERIFY(!QApplication::activeModalWidget());
    auto *okno = m_app->hlavni().findChild<QDialog *>(QStringLiteral("dlgNapoveda"));
    QVERIFY(okno && okno->isVisible() && !okno->isModal());
    // Title and text are copied now, because the window is gone by the time they are compared.
    const QString title = okno->windowTitle();
    const QString text = okno->findChild<QTextBrowser *>()->toPlainText();
    // Asked for again, the open window comes forward instead of a second one.
    m_app->hlavni().prikazy().spust(PrikazyServisu::actNapoveda_Help);
    m_app->hlavni().AdresarProgramu = puvodniProgram;
    qputenv("PATH", path);
    QDir::setCurrent(puvodniAdresar);
    QCOMPARE(m_app->hlavni().findChildren<QDialog *>(QStringLiteral("dlgNapoveda")).size(), 1);
    QTest::keyClick(okno, Qt::Key_Escape);
    // The window may disappear only after the event loop has run, so the check is repeated for a
    // while.
    QTRY_VERIFY(!m_app->hlavni().findChild<QDialog *>(QStringLiteral("dlgNapoveda")));
    QCOMPARE(title, QStringLiteral("Hospodar – uživatelská příručka"));
    QVERIFY(text.contains(QStringLiteral("Uživatelská příručka")));
    // The system must not have been asked to open the PDF as well.
    QVERIFY(opened.urls.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TstServis::aboutBoxShowsTitle()
{
    QStringList texts;
    // The labels are read while the box is open, since it is closed when spust returns. Esc must
    // be enough to close it.
    whenModal([&](QWidget *w) {
        for (QLabel *label : w->findChildren<QLabel *>())
            texts.append(label->text());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    m_app->hlavni().prikazy().spust(PrikazyServisu::actNapoveda_About);
    QVERIFY(texts.contains(QStringLiteral("Hospodar - Rodinný rozpočet přehledně")));
}

QTEST_MAIN(TstServis)
#include "tst_servis.moc"
