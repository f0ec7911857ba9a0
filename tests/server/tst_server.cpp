// One household book on two computers: the database on a Firebird server. Each test that
// needs a server starts a private one as its child process and skips when it cannot.
#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "app/UHlavni.h"
#include "bench/ZatezServeru.h"
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "data/Connection.h"
#include "data/PreruseniSpojeni.h"
#include "data/SpojeniServer.h"
#include "data/UpgradeSchematu.h"
#include "frames/SadaPrikazu.h"
#include "payments/PlatbyModel.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbaUhrada.h"
#include "payments/UPlatbyPrehled.h"
#include "refdata/UUcet.h"
#include "service/NastaveniDatabaze.h"
#include "service/PrikazyServisu.h"
#include "service/UUmisteniDatabaze.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestHlavniOkno.h"
#include "tests/common/TestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// The longest a refused or unanswered attach may take: the time-out and a margin.
constexpr qint64 nejdeleMs = (SpojeniServer::CasovyLimit + 2) * 1000;

// Stores one setting of the program under test. The values are synced to the ini file before the
// function returns, so a main window built afterwards reads them at its start. The user scope's
// folder must already have been pointed at a test folder by then.
void nastav(const QString &nazev, const QString &hodnota)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lesovka"), QStringLiteral("uloziste"));
    s.setValue(QStringLiteral("Software/Lesovka/Hospodar/") + nazev, hodnota);
    s.sync();
}

// Makes the next main window start on the server database `u`. It has to run before the
// TFormHlavni is constructed, since a running program keeps the database it started with. The port
// is stored as text, like the other values.
void nastavServer(const UmisteniDatabaze &u, const QString &heslo)
{
    nastav(QStringLiteral("db_server"), u.server);
    nastav(QStringLiteral("db_port"), QString::number(u.port));
    nastav(QStringLiteral("db_cesta"), u.cesta);
    // SYSDBA is Firebird's built-in administrator account, so the tests may create and drop
    // databases and use the server's backup service.
    nastav(QStringLiteral("db_uzivatel"), QStringLiteral("SYSDBA"));
    nastav(QStringLiteral("db_heslo"), heslo);
}

// Folds the state of the ribbon's data groups into one answer: true when they are all enabled,
// false otherwise. Two flags are kept so that a mixture can be told from "all off": with two
// groups on and one off both flags end false, a warning is logged and the result is false.
bool datoveSkupinyPovoleny(TFormHlavni &w)
{
    bool all = true;
    bool none = true;
    for (const QString &g : w.datoveSkupiny()) {
        const bool enabled = w.ribbon().group(g)->isEnabled();
        all = all && enabled;
        none = none && !enabled;
    }
    if (!all && !none)
        qWarning("data groups partly enabled");
    return all;
}

// Picks `path` in the backup library's folder or file dialog, as a person types it and presses Enter.
void vyberVDialogu(const QString &path)
{
    // Only arms the callback and returns; the dialog comes up later, inside the command that the
    // caller runs next. That is why `path` is captured by value: the caller's argument may be gone
    // when the callback runs.
    whenModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        if (dialog->fileMode() == QFileDialog::Directory) {
            // In folder mode the directory shown is itself the choice, so entering it is enough.
            // In file mode the full path goes into the name field, found by the object name that
            // Qt's own, non-native file dialog gives it.
            dialog->setDirectory(path);
        } else {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
        }
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Backs the book up through the main window's command into a new folder `slozka`; the path of
// the one backup made there, or empty.
QString zalohuj(TFormHlavni &hlavni, const QString &slozka)
{
    // mkpath also succeeds for a folder that already exists, but then an older backup in it would
    // make two files and the result below would be empty. Callers therefore pass a folder without
    // backups.
    if (!QDir().mkpath(slozka))
        return {};
    // Armed before the command, because the command blocks in the modal dialog until something
    // answers it.
    vyberVDialogu(slozka);
    hlavni.prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    const QStringList soubory = QDir(slozka).entryList({QStringLiteral("*.fbk")});
    // Exactly one file counts as success. No file means the backup failed, and with several there
    // would be no telling which one is new; both give an empty path, which the callers check.
    return soubory.size() == 1 ? slozka + QLatin1Char('/') + soubory.first() : QString();
}

// Answers the library's own message box with `button` and keeps its text.
void odpovezKnihovne(QMessageBox::StandardButton button, QString *text)
{
    // `text` is a pointer copied into the callback, so the string must live until the box has been
    // answered. Callers keep it in a local variable and read it after the command has returned.
    whenModal(
            [=](QWidget *w) {
                // The text is taken before the click, since the click ends the box. The box must
                // offer `button`; asking for one it lacks would give a null pointer.
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                *text = box->text();
                box->button(button)->click();
            },
            30000);
}

// Payments written through the program's own connection and committed.
void zapisPlatby(Databaze &db, int pocet, const QString &poznamka)
{
    // Writes `pocet` rows in one transaction with one commit at the end, so other connections see
    // them together. The rows differ by date and amount: i = 0 gives 1 January 2024 and 10.50, i =
    // 1 gives 2 January and 11.50. The dates start over after 365 rows.
    for (int i = 0; i < pocet; ++i) {
        db.QInsUpd1.setText(QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                                           "uhrazeno) VALUES (15, 1, :PPoznamka, :PDatum, :PCastka)"));
        db.QInsUpd1.setParam(QStringLiteral("PPoznamka"), poznamka);
        db.QInsUpd1.setParam(QStringLiteral("PDatum"), QDate(2024, 1, 1).addDays(i % 365));
        db.QInsUpd1.setParam(QStringLiteral("PCastka"), 10.5 + i);
        db.QInsUpd1.exec();
    }
    db.DBConnection.commit();
}

// Counts the payments by their note, which the tests use as a label for a group of rows. The value
// is read before the query is closed, and the commit ends the transaction that the read was using,
// so the count leaves nothing open on the connection.
qlonglong pocetPlateb(Databaze &db, const QString &poznamka)
{
    db.QPom1.setText(QStringLiteral("SELECT count(*) pocet FROM platba WHERE poznamka = :PPoznamka"));
    db.QPom1.setParam(QStringLiteral("PPoznamka"), poznamka);
    db.QPom1.open();
    const qlonglong pocet = db.QPom1.field(QStringLiteral("pocet")).toLongLong();
    db.QPom1.close();
    db.DBConnection.commit();
    return pocet;
}

int zavreny_port()
{
    // A port of the loopback that nothing listens on: a server started and stopped again.
    QTcpServer s;
    // Port 0 lets the system choose a free port. The listening socket closes when `s` is destroyed
    // on return, after the number has been read, so a connection to that port finds no listener.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

// QtTest runs the private slots as tests in the order of their declaration. It calls initTestCase
// once, init before each test and each data row, and takes the rows of a test from the slot of the
// same name ending in _data. The tests share the two folders and the settings file; servers,
// windows and connections are local to a test and go with it.
class TstServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void embeddedUnchangedWhenNoServerIsSet();
    void startupAndCreationOnServer();
    void answersWithinTimeOut_data();
    void answersWithinTimeOut();
    void startupAgainstUnreachableServer();
    void twoClientsWriteAtOnce();
    void concurrentEditKeepsDialogOpen();
    void concurrentPaymentEditsKeepTheFirst();
    void readsSeeWhatOthersCommitted();
    void dialogTestsAndSavesTheSetting();
    void backupAndRestoreThroughTheServer();
    void restoreRefusedWhileDatabaseInUse();
    void wrongPasswordAnsweredInCzech_data();
    void wrongPasswordAnsweredInCzech();
    void serverStoppedUnderRunningProgram();
    void serverThatStopsAnsweringIsNotWaitedFor();
    void unknownCommitIsNeverDoubled_data();
    void unknownCommitIsNeverDoubled();
    void dialogOpenedWhileServerAwaySavesWhenBack();
    void overviewOpenedWhileServerAwayFillsWhenBack();
    void loadStoresEveryPaymentOnce();

private:
    // The settings file: its folder is fixed by the first use of the settings in the process.
    QTemporaryDir m_nastaveni;
    // Folder of the running test's data and backups. init replaces it, which deletes the previous
    // test's folder, so paths into it are good only until the test ends.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstServer::initTestCase()
{
    // The order matters: the folder is set first, and the write that follows is the first use of
    // the settings, which fixes their place for the whole process. Swapped, the tests would write
    // into the settings of the person running them.
    useTestFolders(m_nastaveni.path());
    nastav(QStringLiteral("db_server"), QString());
}

void TstServer::init()
{
    // The new folder moves the program's data, but the settings file stays where initTestCase
    // fixed it. Values written by the test before would therefore still be there, and the loop
    // below blanks them so that a test which sets no server starts without one.
    m_dir = std::make_unique<QTemporaryDir>();
    useTestFolders(m_dir->path());
    for (const char *nazev : {"db_server", "db_port", "db_cesta", "db_heslo"})
        nastav(QLatin1String(nazev), QString());
}

void TstServer::embeddedUnchangedWhenNoServerIsSet()
{
    // A blank server is no server: the file in the data folder, with the folder's lock.
    nastav(QStringLiteral("db_server"), QStringLiteral("   "));
    // A path alone must not count either. It is set here to a place that is not the data folder,
    // so that the check of the database's name below would notice if the program took it.
    nastav(QStringLiteral("db_cesta"), QStringLiteral("/nekde/jinde.fdb"));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    hlavni.actDatabaze_VytvoreniExecute();
    const Connection &c = hlavni.data().DBConnection;
    QVERIFY(!c.naServeru());
    QCOMPARE(c.nazevProKlienta(), hlavni.AdresarDat + QStringLiteral("Data/hospodar.fdb"));
    QVERIFY(QFileInfo::exists(hlavni.souborDatabaze()));
    QVERIFY(QFileInfo::exists(hlavni.souborZamku()));
    QVERIFY(datoveSkupinyPovoleny(hlavni));
    // The status panel shows the schema version of the open database, so this proves that the new
    // database was opened and read, not just that the file exists.
    QCOMPARE(hlavni.panelText(1), QString::number(UpgradeSchematu::ZnamaVerze));
}

// Goes through the life of a server database: missing at the start, created by the command, shared
// with a second client, and refused when creation is repeated while that client is attached. The
// state left behind is then read through a separate connection.
void TstServer::startupAndCreationOnServer()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.umisteni(QStringLiteral("hospodar.fdb"));
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    {
        // The block ends the main window and the second client before the last probe, so
        // zjistiVerzi below answers from a connection of its own with theirs already gone.
        TFormHlavni hlavni;
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.texts().first().contains(QStringLiteral("není databáze")),
                 qPrintable(messages.texts().first()));
        QVERIFY(!datoveSkupinyPovoleny(hlavni));
        // Creation has to stay available while the data groups are off; otherwise a user with an
        // empty server would have no way to make the first database.
        QVERIFY(hlavni.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
        // The lock file guards the database file in the data folder. A program working on a server
        // uses no such file and so must not take the lock.
        QVERIFY(!QFileInfo::exists(hlavni.souborZamku()));

        messages.clear();
        hlavni.actDatabaze_VytvoreniExecute();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Databáze úspěšně vytvořena.")});
        QVERIFY(datoveSkupinyPovoleny(hlavni));
        QCOMPARE(hlavni.panelText(1), QString::number(UpgradeSchematu::ZnamaVerze));
        // The server is a child process on this computer, so its database path can be looked up as
        // a local file. The next check makes sure that creation did not also leave a database in
        // the data folder.
        QVERIFY(QFileInfo::exists(u.cesta));
        QVERIFY(!QFileInfo::exists(hlavni.souborDatabaze()));
        // A second client on the same server database at the same time.
        Databaze druhy(QStringLiteral("druhy-program"));
        druhy.DBConnection.setUmisteni(u);
        druhy.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
        // Reading the version is what attaches the second client. Without it the connection would
        // only be configured, and the server would have no reason to refuse the drop that is tried
        // next.
        QCOMPARE(druhy.VerzeDB(), UpgradeSchematu::ZnamaVerze);

        // Creation again: the server refuses to drop a database another program has open.
        messages.clear();
        hlavni.actDatabaze_VytvoreniExecute();
        const QString odmitnuti = QStringLiteral("Nepodařilo se vymazat původní databázi.");
        const QStringList texts = messages.texts();
        // The refusal may be accompanied by other messages and may carry the server's own words
        // after it, so one text that starts with the sentence is enough.
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(odmitnuti); }),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(QFileInfo::exists(u.cesta));
    }
    const SpojeniServer::Vysledek v
            = SpojeniServer::zjistiVerzi(u, QStringLiteral("SYSDBA"), QLatin1String(TestServer::Heslo));
    QVERIFY(v.ok());
    QCOMPARE(v.verze, UpgradeSchematu::ZnamaVerze);
}

void TstServer::answersWithinTimeOut_data()
{
    // `pripad` tells the test what to spoil, `stav` is the expected result and `text` a piece of
    // the Czech message for it. The state travels as int, which QtTest stores and prints without
    // registering the enum. A closed port and a frozen server share one state: one refuses at
    // once, the other lets the time run out.
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<int>("stav");
    QTest::addColumn<QString>("text");
    using S = SpojeniServer::Stav;
    QTest::newRow("wrong password") << "heslo" << int(S::spatneHeslo) << "jméno uživatele nebo heslo";
    QTest::newRow("no database there") << "soubor" << int(S::chybiDatabaze) << "není databáze";
    QTest::newRow("nothing listens") << "port" << int(S::nedostupny) << "neodpovídá";
    QTest::newRow("server frozen") << "zmrazeny" << int(S::nedostupny) << "neodpovídá";
    QTest::newRow("all well") << "ok" << int(S::vPoradku) << QString("verzi %1").arg(UpgradeSchematu::ZnamaVerze);
}

void TstServer::answersWithinTimeOut()
{
    QFETCH(QString, pripad);
    QFETCH(int, stav);
    QFETCH(QString, text);
    TestServer server;
    REQUIRE_SERVER(server);
    UmisteniDatabaze u = server.novaKniha();
    QString heslo = QLatin1String(TestServer::Heslo);
    // Each case starts from a working book and spoils one thing, so the answer can come only from
    // that. The row "ok" matches no branch and goes through unchanged.
    if (pripad == QLatin1String("heslo"))
        heslo = QStringLiteral("spatne");
    else if (pripad == QLatin1String("soubor"))
        u.cesta = server.cesta(QStringLiteral("jina.fdb"));
    else if (pripad == QLatin1String("port"))
        u.port = zavreny_port();
    else if (pripad == QLatin1String("zmrazeny"))
        server.zmraz(true);

    QElapsedTimer timer;
    timer.start();
    const SpojeniServer::Vysledek v = SpojeniServer::zjistiVerzi(u, QStringLiteral("SYSDBA"), heslo);
    const qint64 ms = timer.elapsed();
    // Thawed before the first check, because a failing QCOMPARE leaves the function at once and
    // the server would then be stopped while still frozen. For the other rows the call changes
    // nothing that they check.
    server.zmraz(false);
    qInfo("%s answered in %lld ms", qPrintable(pripad), ms);
    QCOMPARE(int(v.stav), stav);
    const QString zprava = SpojeniServer::text(v, u);
    QVERIFY2(zprava.contains(text), qPrintable(zprava));
    // The message may name the server but not the password. In the first row this is the refused
    // password, in the others the working one.
    QVERIFY(!zprava.contains(heslo));
    QVERIFY2(ms < nejdeleMs, qPrintable(QString::number(ms)));
}

// The server is frozen before the window is built, so the window's first attach already meets
// silence. The message must be the single one of the start, and the commands that can help without
// an open database stay enabled.
void TstServer::startupAgainstUnreachableServer()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    server.zmraz(true);
    // Created before the window, because the window reports the failure from within its
    // constructor.
    ScriptedMessages messages;
    QElapsedTimer timer;
    timer.start();
    TFormHlavni hlavni;
    // The constructor includes the attempt to reach the database, so the time taken right after it
    // is what a user would wait for the window.
    const qint64 ms = timer.elapsed();
    server.zmraz(false);
    QVERIFY2(ms < nejdeleMs, qPrintable(QString::number(ms)));
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.texts().first().contains(QStringLiteral("neodpovídá")), qPrintable(messages.texts().first()));
    QVERIFY(!datoveSkupinyPovoleny(hlavni));
    QVERIFY(hlavni.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    QVERIFY(hlavni.prikazy().povoleno(PrikazyServisu::actDatabaze_Obnoveni));

    // The server stopped under a running program: a statement fails with a message, no hang.
    server.zastav();
    timer.restart();
    Query q(hlavni.data().DBConnection);
    q.setText(QStringLiteral("SELECT count(*) FROM ucet"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    QVERIFY(timer.elapsed() < nejdeleMs);
}

// Two independent connections insert into the same table in ten rounds. The totals at the end show
// whether a row was lost or two clients were given the same key.
void TstServer::twoClientsWriteAtOnce()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    Databaze a(QStringLiteral("klient-a"));
    Databaze b(QStringLiteral("klient-b"));
    for (Databaze *d : {&a, &b}) {
        d->DBConnection.setUmisteni(u);
        d->DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    }
    const QString insert
            = QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, uhrazeno) "
                             "VALUES (15, 1, :PPoznamka, :PDatum, :PCastka)");
    // Both hold a written, uncommitted payment at the same moment, then both commit.
    for (int i = 0; i < 10; ++i) {
        // Both inserts are done before either commit, so each round has two open transactions with
        // a new row. The commits then come in the opposite order to the inserts, which shows that
        // a key taken earlier may be committed later.
        for (Databaze *d : {&a, &b}) {
            d->QInsUpd1.setText(insert);
            d->QInsUpd1.setParam(QStringLiteral("PPoznamka"), QStringLiteral("%1 %2").arg(d == &a ? "A" : "B").arg(i));
            d->QInsUpd1.setParam(QStringLiteral("PDatum"), QDate(2024, 3, 1 + i));
            d->QInsUpd1.setParam(QStringLiteral("PCastka"), 100.25);
            d->QInsUpd1.exec();
        }
        b.DBConnection.commit();
        a.DBConnection.commit();
    }
    for (Databaze *d : {&a, &b}) {
        d->QPom1.setText(QStringLiteral("SELECT count(*) pocet, sum(uhrazeno) suma, "
                                        "count(distinct id_platba) klicu FROM platba"));
        d->QPom1.open();
        // Two clients with ten payments each give 20 rows, and 20 different keys mean that none
        // was handed out twice.
        QCOMPARE(d->QPom1.field(QStringLiteral("pocet")).toLongLong(), 20);
        QCOMPARE(d->QPom1.field(QStringLiteral("klicu")).toLongLong(), 20);
        // 20 payments of 100.25 make 2005.00. The sum is compared in hundredths, 200500, after
        // rounding, so that the inexact double does not matter.
        QCOMPARE(llround(d->QPom1.field(QStringLiteral("suma")).toDouble() * 100), 2005LL * 100);
        d->QPom1.close();
        d->DBConnection.commit();
    }
}

// The record-dialog frame on two connections to one database (the embedded engine serves
// several connections of one process, so no server is needed for the frame's part).
void TstServer::concurrentEditKeepsDialogOpen()
{
    TestHlavniOkno okno;
    Connection jiny(QStringLiteral("jiny-uzivatel"));
    // A second connection to the database file that the main window has open plays the other user.
    jiny.setDatabase(okno.db().DBConnection.database());
    auto zmenJinde = [&jiny](const QString &nazev) {
        Query q(jiny);
        q.setText(QStringLiteral("UPDATE ucet SET nazev = :PNazev WHERE id_ucet = 1"));
        q.setParam(QStringLiteral("PNazev"), nazev);
        // The change is made from inside the dialog's event loop, and Qt does not support
        // exceptions passing through its event handling. A failure is therefore logged, and the
        // checks after the dialog find that no conflict came.
        try {
            q.exec();
            jiny.commit();
        } catch (const DbError &e) {
            qWarning("%s", qPrintable(e.message()));
        }
    };
    bool zustaloOtevrene = false;
    QString napsano;
    whenModal([&](QWidget *w) {
        auto *nazev = child<QLineEdit>(w, QStringLiteral("nazev"));
        replaceText(nazev, QStringLiteral("Účet doma"));
        // The other change has to fall between the dialog's reading of the row and its saving.
        // Made earlier, the dialog would open with the new name and there would be no conflict to
        // report.
        zmenJinde(QStringLiteral("Účet od souseda"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
        zustaloOtevrene = w->isVisible();
        napsano = nazev->text();
        // Seen the conflict, the user saves again: now knowingly over the other change.
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    // Blocks until the dialog closes, so the callback above has run in full and its results can be
    // checked. True means that the second click saved the record.
    QVERIFY(UUcet::OtevriEdit(1));
    QVERIFY(zustaloOtevrene);
    QCOMPARE(napsano, QStringLiteral("Účet doma"));
    // Two clicks but one message: the first save was refused with it, the second went through
    // silently.
    QCOMPARE(okno.messages().messages().size(), 1);
    QVERIFY2(okno.messages().texts().first().startsWith(QStringLiteral("Záznam mezitím změnil jiný uživatel.")),
             qPrintable(okno.messages().texts().first()));
    QCOMPARE(okno.scalar(QStringLiteral("SELECT nazev FROM ucet WHERE id_ucet = 1")).toString(),
             QStringLiteral("Účet doma"));

    // A row deleted meanwhile cannot be saved; the dialog stays open until Zpět.
    okno.messages().clear();
    bool smazanOtevreny = false;
    // Here the row disappears while its dialog is open. Saving must not close the dialog or write
    // the row anew, and leaving through Zpět makes OtevriEdit report that nothing was saved.
    whenModal([&](QWidget *w) {
        Query q(jiny);
        q.setText(QStringLiteral("DELETE FROM ucet WHERE id_ucet = 2"));
        q.exec();
        jiny.commit();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("BitBtn1")), Qt::LeftButton);
        smazanOtevreny = w->isVisible();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Zpet")), Qt::LeftButton);
    });
    QVERIFY(!UUcet::OtevriEdit(2));
    QVERIFY(smazanOtevreny);
    QVERIFY(okno.messages().texts().value(0).startsWith(QStringLiteral("Záznam mezitím smazal jiný uživatel.")));
    jiny.close();
}

// The payment and settlement dialogs over a payment that another user changed meanwhile: the
// other change stays, what was typed stays in the dialog, and a settlement counts with what
// the other user paid.
void TstServer::concurrentPaymentEditsKeepTheFirst()
{
    TestHlavniOkno okno;
    okno.exec(QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                             "castka_k_uhrade) VALUES (1, 1, 'nájem', current_date, current_date, 100)"));
    // The highest key belongs to the payment just inserted. The number is copied into the lambda
    // below and identifies the row for both dialogs.
    const int id = okno.scalar(QStringLiteral("SELECT max(id_platba) FROM platba")).toInt();
    Connection jiny(QStringLiteral("jiny-platitel"));
    jiny.setDatabase(okno.db().DBConnection.database());
    auto zmenJinde = [&jiny, id](const QString &set) {
        Query q(jiny);
        // `set` becomes part of the statement, so it must be SQL written in the test itself; only
        // the key is passed as a parameter.
        q.setText(QStringLiteral("UPDATE platba SET %1 WHERE id_platba = :PId").arg(set));
        q.setParam(QStringLiteral("PId"), id);
        q.exec();
        jiny.commit();
    };

    bool platbaOtevrena = false;
    QString poznamka;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        replaceText(dlg->mePoznamka, QStringLiteral("nájem za prosinec"));
        // The other user changes the amount while this one has changed the note. Different columns
        // still conflict, since the whole row counts as changed.
        zmenJinde(QStringLiteral("castka_k_uhrade = 120"));
        dlg->Ulozit->click();
        platbaOtevrena = dlg->isVisible();
        poznamka = dlg->mePoznamka->text();
        // Left without a second save, so the database must show the other user's 120.00 together
        // with the old note "nájem".
        dlg->reject();
    });
    QVERIFY(!UPlatba::OtevriEdit(id));
    QVERIFY(platbaOtevrena);
    QCOMPARE(poznamka, QStringLiteral("nájem za prosinec"));
    QVERIFY(okno.messages().texts().value(0).startsWith(QStringLiteral("Záznam mezitím změnil jiný uživatel.")));
    QCOMPARE(okno.scalar(QStringLiteral("SELECT poznamka || '|' || castka_k_uhrade FROM platba WHERE id_platba = %1")
                                 .arg(id))
                     .toString(),
             QStringLiteral("nájem|120.00"));

    // The other user pays 70 of 120 while this one settles the 120 proposed before.
    okno.messages().clear();
    // Starts at a value that the dialog cannot show as paid, so the check below fails if the
    // callback did not get that far.
    double jizZaplaceno = -1;
    QString napsano;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormUhrada *>(w);
        zmenJinde(QStringLiteral("uhrazeno = 70, datum_uhrazeni = current_date"));
        // The first click still offers the proposed 120 and is refused because the other user's 70
        // came in between. The refusal brings the paid amount in the dialog up to 70 but leaves
        // the typed 120 alone. After it is replaced by 50 the second click adds to what is there:
        // 70 + 50 = 120, where a dialog using its old figures would store 50.
        dlg->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        jizZaplaceno = dlg->jiz_zaplaceno->Value();
        napsano = dlg->uhrazeno->text();
        replaceText(dlg->uhrazeno, QStringLiteral("50"));
        dlg->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    QVERIFY(UPlatbaUhrada::OtevriUhradu(id));
    QVERIFY(okno.messages().texts().value(0).startsWith(QStringLiteral("Záznam mezitím změnil jiný uživatel.")));
    QCOMPARE(jizZaplaceno, 70.0);
    QVERIFY2(napsano.startsWith(QStringLiteral("120")), qPrintable(napsano));
    QCOMPARE(okno.scalar(QStringLiteral("SELECT uhrazeno FROM platba WHERE id_platba = %1").arg(id)).toDouble(), 120.0);
    jiny.close();
}

// A program that has only read keeps no old view of the data: its next read sees rows that
// another program committed meanwhile.
void TstServer::readsSeeWhatOthersCommitted()
{
    TestHlavniOkno okno;
    Connection jiny(QStringLiteral("jiny-ctenar"));
    jiny.setDatabase(okno.db().DBConnection.database());
    const QString pocet = QStringLiteral("SELECT count(*) FROM kategorie");
    // This first read matters beyond its number: if it left a snapshot transaction open on the
    // window's connection, the second read would run in it and return the same count despite the
    // other program's commit.
    const int pred = okno.scalar(pocet).toInt();
    Query vlozeni(jiny);
    vlozeni.setText(QStringLiteral("INSERT INTO kategorie (nazev, smer, aktivni) VALUES ('Dárky', 'V', 'A')"));
    vlozeni.exec();
    jiny.commit();
    QCOMPARE(okno.scalar(pocet).toInt(), pred + 1);
    jiny.close();
}

void TstServer::dialogTestsAndSavesTheSetting()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    ScriptedMessages messages;
    TFormHlavni hlavni;
    // The program runs on its own embedded database here, so that the dialog is seen to change the
    // setting only, not the database in use. The creation message is then cleared, as the messages
    // are counted below.
    hlavni.actDatabaze_VytvoreniExecute();
    messages.clear();
    bool hesloSkryte = false;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<TFormUmisteniDatabaze *>(w);
        QVERIFY(dlg);
        // The dialog is worked from the keyboard alone. Return moves from the server to the port,
        // the path, the user, the password and the test button, and the focus checks on the way
        // hold that order.
        QCOMPARE(QApplication::focusWidget(), dlg->edServer);
        typeText(dlg->edServer, u.server);
        QTest::keyClick(dlg->edServer, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg->sePort);
        dlg->sePort->setValue(u.port);
        QTest::keyClick(dlg->sePort, Qt::Key_Return);
        replaceText(dlg->edCesta, u.cesta);
        QTest::keyClick(dlg->edCesta, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg->edUzivatel);
        QTest::keyClick(dlg->edUzivatel, Qt::Key_Return);
        typeText(dlg->edHeslo, QLatin1String(TestServer::Heslo));
        hesloSkryte = dlg->edHeslo->echoMode() == QLineEdit::Password;
        QTest::keyClick(dlg->edHeslo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg->btnVyzkouset);
        // Return on the test button tries the typed values and produces the first message. Tab
        // then moves to the next button, and Return there saves, which produces the second one
        // about the next start.
        QTest::keyClick(dlg->btnVyzkouset, Qt::Key_Return);
        QTest::keyClick(dlg->btnVyzkouset, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    hlavni.prikazy().spust(PrikazyServisu::actDatabaze_Umisteni);
    QVERIFY(hesloSkryte);
    QCOMPARE(messages.texts().size(), 2);
    QVERIFY2(messages.texts().at(0).contains(QString("verzi %1").arg(UpgradeSchematu::ZnamaVerze)),
             qPrintable(messages.texts().at(0)));
    QVERIFY(messages.texts().at(1).contains(QStringLiteral("od příštího spuštění")));
    for (const QString &t : messages.texts())
        QVERIFY(!t.contains(QLatin1String(TestServer::Heslo)));
    // The running program keeps its database; the setting is there for the next start.
    QVERIFY(!hlavni.data().DBConnection.naServeru());
    // Read back from the stored settings, not from the dialog, so it is what the next start will
    // find.
    const NastaveniDatabaze n = NastaveniDatabaze::cti(hlavni.knihovny());
    QCOMPARE(n.umisteni.nazevProKlienta(), u.nazevProKlienta());
    QCOMPARE(n.heslo, QLatin1String(TestServer::Heslo));
}

namespace {

// Both texts are compared whole and in this order after a restore, so they must match the
// program's wording to the letter.
const QString uspesnaObnova = QStringLiteral("Databáze byla úspěšně obnovena.");
const QString otazkaRestart = QStringLiteral("Po obnově DB je doporučen restart programu. Přejete si ukončít program");

} // namespace

// The backup streams from the server into a folder of this computer; the restore streams it
// back, restores it beside the database, reads it, and only then replaces the database.
void TstServer::backupAndRestoreThroughTheServer()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    QVERIFY(hlavni.data().DBConnection.naServeru());
    // These five rows are committed before the backup and must come back with the restore; the
    // three written after it must be gone.
    zapisPlatby(hlavni.data(), 5, QStringLiteral("před zálohou"));
    // Enough rows that the backup arrives in many full parts (a part holds up to 64 KiB).
    // (Straight to the driver: the program's statements would read ":i" as a parameter.)
    Connection &c = hlavni.data().DBConnection;
    // The statement below goes past the program's Query class, so the transaction is opened by
    // hand first. The commit on the same connection then ends it and makes the 5000 rows visible
    // to the server's backup.
    c.ensureTransaction();
    QSqlQuery hromadne(c.handle());
    QVERIFY2(hromadne.exec(QStringLiteral(
                     "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 5000) DO BEGIN "
                     "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, uhrazeno) "
                     "VALUES (15, 1, 'hromadně', DATEADD(:i DAY TO DATE '2020-01-01'), 12.34); i = i + 1; END END")),
             qPrintable(hromadne.lastError().text()));
    c.commit();

    const QString zalohy = m_dir->path() + QStringLiteral("/Moje zálohy");
    QVERIFY(QDir().mkpath(zalohy));
    messages.clear();
    vyberVDialogu(zalohy);
    QElapsedTimer timer;
    timer.start();
    hlavni.prikazy().spust(PrikazyServisu::actDatabaze_Zaloha);
    qInfo("backup through the server: %lld ms", timer.elapsed());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Záloha úspěšně provedena")});
    const QStringList soubory = QDir(zalohy).entryList({QStringLiteral("hospodar_*.fbk")});
    QCOMPARE(soubory.size(), 1);
    // A name such as hospodar_2024-03-05_141530.fbk fits: date, then time to the second. Two
    // backups made in one folder within the same second would therefore share a name.
    QVERIFY(QRegularExpression(QStringLiteral("^hospodar_\\d{4}-\\d\\d-\\d\\d_\\d{6}\\.fbk$"))
                    .match(soubory.first())
                    .hasMatch());
    // The folder is remembered for the next backup with a slash at its end, and the day of the
    // backup is stored beside it.
    QCOMPARE(hlavni.knihovny().ctiRetezec(QStringLiteral("adresar_zalohy")), zalohy + QLatin1Char('/'));
    QCOMPARE(hlavni.knihovny().ctiDatum(QStringLiteral("datum_zalohy")), QDate::currentDate());
    QVERIFY(hlavni.data().DBConnection.isConnected());

    // Work after the backup goes with the restore; the work before it comes back.
    zapisPlatby(hlavni.data(), 3, QStringLiteral("po záloze"));
    messages.clear();
    // Answers the question about restarting with no, given ahead because it comes up within the
    // command. The program then goes on running and its data can be checked.
    messages.answer(false);
    // The two callbacks are armed in the order in which the windows appear: first the choice of
    // the file, then the library's question whether to replace the database.
    vyberVDialogu(zalohy + QLatin1Char('/') + soubory.first());
    QString otazka;
    odpovezKnihovne(QMessageBox::Yes, &otazka);
    timer.restart();
    hlavni.prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);
    qInfo("restore through the server: %lld ms", timer.elapsed());
    QVERIFY2(otazka.contains(QStringLiteral("nahradit")), qPrintable(otazka));
    QVERIFY2(messages.texts() == (QStringList{uspesnaObnova, otazkaRestart}),
             qPrintable(messages.texts().join(QLatin1Char('|'))));
    // The counts tell the backup's content from what came later: 5 and 5000 rows are back, the 3
    // later ones are not. They go through the window's own connection, so it must have been
    // reopened on the restored database.
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("před zálohou")), 5);
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("hromadně")), 5000);
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("po záloze")), 0);
    // The copy restored beside the database must not stay after the swap, while a backup file with
    // the other ending remains next to the database.
    QVERIFY(!QFileInfo::exists(u.cesta + QStringLiteral(".obnova")));
    QVERIFY(QFileInfo::exists(u.cesta + QStringLiteral(".pred-obnovou.fbk")));
}

// Another program attached to the database stops the restore before anything is touched.
void TstServer::restoreRefusedWhileDatabaseInUse()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    // Two rows go into the backup and four more are written after it. A restore that went ahead
    // would remove those four, so their count shows whether the database was touched.
    zapisPlatby(hlavni.data(), 2, QStringLiteral("stará data"));
    const QString zaloha = zalohuj(hlavni, m_dir->path() + QStringLiteral("/zalohy"));
    QVERIFY(!zaloha.isEmpty());
    zapisPlatby(hlavni.data(), 4, QStringLiteral("nová data"));

    Databaze druhy(QStringLiteral("druhy-program"));
    druhy.DBConnection.setUmisteni(u);
    druhy.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    // Attaches the second program for real; the restore is refused because of this connection,
    // which stays open until the test ends.
    QCOMPARE(druhy.VerzeDB(), UpgradeSchematu::ZnamaVerze);

    messages.clear();
    vyberVDialogu(zaloha);
    QString otazka;
    QString chyba;
    // The library shows two boxes, so two answers are armed in turn: Yes to the question, then OK
    // to the refusal. The program's own closing message goes to `messages` instead.
    odpovezKnihovne(QMessageBox::Yes, &otazka);
    odpovezKnihovne(QMessageBox::Ok, &chyba);
    hlavni.prikazy().spust(PrikazyServisu::actDatabaze_Obnoveni);
    QVERIFY2(chyba.contains(QStringLiteral("právě používá jiný program")), qPrintable(chyba));
    QVERIFY2(chyba.contains(QStringLiteral("Zavřete ho")), qPrintable(chyba));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Obnova nebyla provedena.")});
    QVERIFY(hlavni.data().DBConnection.isConnected());
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("nová data")), 4);
    // The other program's connection was not cut off by the attempt and still reads the same four
    // rows.
    QCOMPARE(pocetPlateb(druhy, QStringLiteral("nová data")), 4);
    QVERIFY(!QFileInfo::exists(u.cesta + QStringLiteral(".obnova")));
}

void TstServer::wrongPasswordAnsweredInCzech_data()
{
    // `prikaz` is the command to run and `neprovedeno` the program's closing message for it, so
    // backup and restore share one test.
    QTest::addColumn<QString>("prikaz");
    QTest::addColumn<QString>("neprovedeno");
    QTest::newRow("backup") << QString(PrikazyServisu::actDatabaze_Zaloha) << "Záloha nebyla provedena.";
    QTest::newRow("restore") << QString(PrikazyServisu::actDatabaze_Obnoveni) << "Obnova nebyla provedena.";
}

void TstServer::wrongPasswordAnsweredInCzech()
{
    QFETCH(QString, prikaz);
    QFETCH(QString, neprovedeno);
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    zapisPlatby(hlavni.data(), 1, QStringLiteral("moje"));
    const QString zalohy = m_dir->path() + QStringLiteral("/zalohy");
    const QString zaloha = zalohuj(hlavni, zalohy);
    QVERIFY(!zaloha.isEmpty());

    // The password changed on the server meanwhile: the program's login is now a wrong one.
    const QString spatne = QStringLiteral("Spatne-Heslo-9");
    // The wrong password is set in the program instead of a new one on the server; the server's
    // answer to the next login is the same.
    hlavni.data().DBConnection.setPassword(spatne);
    messages.clear();
    // A second backup goes to a folder of its own: in the same second its name would be taken.
    const QString druheZalohy = m_dir->path() + QStringLiteral("/zalohy2");
    QVERIFY(QDir().mkpath(druheZalohy));
    // The backup asks for a folder and the restore for a file, and vyberVDialogu tells the two
    // apart by the dialog's mode.
    vyberVDialogu(prikaz == PrikazyServisu::actDatabaze_Zaloha ? druheZalohy : zaloha);
    QString chyba;
    // One box is expected for either command. The restore is refused at the login, before it comes
    // to the question about replacing the database, so no Yes is armed.
    odpovezKnihovne(QMessageBox::Ok, &chyba);
    hlavni.prikazy().spust(prikaz);
    QVERIFY2(chyba.contains(QStringLiteral("odmítl přihlášení")), qPrintable(chyba));
    QVERIFY(!chyba.contains(spatne));
    QCOMPARE(messages.texts().value(0), neprovedeno);
    for (const QString &t : messages.texts())
        QVERIFY(!t.contains(spatne));
    // A refused command must leave the folders as they were: the first backup alone in its folder
    // and no half-written file in the second.
    QCOMPARE(QDir(zalohy).entryList({QStringLiteral("*.fbk")}).size(), 1);
    QVERIFY(QDir(druheZalohy).entryList({QStringLiteral("*.fbk")}).isEmpty());

    // With the right password the same connection works again, and the payment shows that the
    // refused command changed nothing in the data.
    hlavni.data().DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("moje")), 1);
}

namespace {

// Types a payment into the open payment dialog: a note, an amount to pay, due today.
void napisPlatbu(TFormPlatba *dlg, const QString &poznamka, const QString &castka)
{
    // Fills what the tests need for a save but does not save. The account and the category stay as
    // the dialog offers them.
    replaceText(dlg->mePoznamka, poznamka);
    replaceText(dlg->keCastka_k_uhrade, castka);
    dlg->datum_splatnosti->SetDate(QDate::currentDate());
}

bool vPrehledu(TFormPlatbyPrehled *prehled, int id)
{
    // A key that was not assigned is still -1 in the tests, and the test for a positive number
    // keeps it from being looked up at all. A result of 0 or more from najdi is a row in the
    // overview.
    return id > 0 && prehled->platby()->najdi(id) >= 0;
}

} // namespace

// The server stops while a payment is being typed, then comes back, and the dialog and the
// overview that were open must carry on without being reopened. At the end the program is closed
// over a stopped server.
void TstServer::serverStoppedUnderRunningProgram()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    hlavni.prikazy().spust(PrikazyPlateb::actPrehled_Plateb);
    auto *prehled = hlavni.findChild<TFormPlatbyPrehled *>();
    QVERIFY(prehled);
    QCOMPARE(messages.texts(), QStringList());

    // A payment committed before the server goes.
    whenModal([&](QWidget *w) {
        napisPlatbu(static_cast<TFormPlatba *>(w), QStringLiteral("před výpadkem"), QStringLiteral("10"));
        static_cast<TFormPlatba *>(w)->Ulozit->click();
    });
    int pred = -1;
    // Opens the dialog, which the callback fills and saves, and returns the new payment's key in
    // `pred`. The overview is refreshed by hand afterwards, as the payment was not added from
    // there.
    QVERIFY2(UPlatba::OtevriNovy(pred), qPrintable(messages.texts().join(QLatin1Char('|'))));
    prehled->SQL_Refresh(-1);
    QVERIFY(vPrehledu(prehled, pred));

    // Results are collected inside the callback and checked after the dialog has closed. A failed
    // check inside it would leave only the lambda, with the dialog still open and the test waiting
    // in it.
    bool otevrenPoVypadku = false;
    QString poznamkaPoVypadku;
    QString castkaPoVypadku;
    qint64 msDoZpravy = -1;
    QStringList zpravyVypadku;
    QStringList zpravyObnovy;
    int po = -1;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        napisPlatbu(dlg, QStringLiteral("rozepsaná"), QStringLiteral("20"));
        // Stopped after the dialog has opened and been filled, so the save is the first action to
        // meet the lost connection. The timer starts after the stop, which is not part of the
        // user's wait.
        server.zastav();
        QElapsedTimer timer;
        timer.start();
        dlg->Ulozit->click();
        msDoZpravy = timer.elapsed();
        otevrenPoVypadku = dlg->isVisible();
        poznamkaPoVypadku = dlg->mePoznamka->text();
        castkaPoVypadku = dlg->keCastka_k_uhrade->text();
        // Copied and cleared after each phase, so that the message from the save and the one from
        // the refresh can be counted apart.
        zpravyVypadku = messages.texts();
        messages.clear();
        // The overview behind the dialog, refreshed while the server is down.
        prehled->SQL_Refresh(-1);
        zpravyObnovy = messages.texts();
        messages.clear();
        // The server is back: the same dialog saves without a restart of the program.
        QVERIFY(server.spustZnovu());
        dlg->Ulozit->click();
        // A dialog that did not save would keep OtevriNovy from returning. It is dismissed here
        // with its messages logged, and `ulozeno` is then false, which fails the test.
        if (dlg->isVisible()) {
            qWarning("%s", qPrintable(messages.texts().join(QLatin1Char('|'))));
            dlg->reject();
        }
    });
    const bool ulozeno = UPlatba::OtevriNovy(po);
    qInfo("the user was told after %lld ms", msDoZpravy);
    QVERIFY(otevrenPoVypadku);
    QCOMPARE(poznamkaPoVypadku, QStringLiteral("rozepsaná"));
    QCOMPARE(castkaPoVypadku, QStringLiteral("20"));
    QCOMPARE(zpravyVypadku.size(), 1);
    const QString popis = QStringLiteral("Spojení se serverem databáze %1 bylo přerušeno").arg(u.popisServeru());
    QVERIFY2(zpravyVypadku.at(0).contains(popis), qPrintable(zpravyVypadku.at(0)));
    QVERIFY(msDoZpravy < nejdeleMs);
    QCOMPARE(zpravyObnovy.size(), 1);
    QVERIFY2(zpravyObnovy.at(0).contains(u.popisServeru()), qPrintable(zpravyObnovy.at(0)));
    // The refresh that failed emptied the overview instead of leaving old rows in it. It is still
    // empty at this point, because the next refresh comes only below.
    QCOMPARE(prehled->platby()->rowCount(), 0);

    QVERIFY(ulozeno);
    QCOMPARE(messages.texts(), QStringList());
    prehled->SQL_Refresh(-1);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(vPrehledu(prehled, pred));
    QVERIFY(vPrehledu(prehled, po));

    // What was committed is on the server, seen by another program.
    Databaze jiny(QStringLiteral("jiny-program"));
    jiny.DBConnection.setUmisteni(u);
    jiny.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    // The inner ORDER BY hands the rows to LIST by key, so the payment made before the stop comes
    // first in the joined text.
    jiny.QPom1.setText(
            QStringLiteral("SELECT list(poznamka, '|') AS poznamky FROM "
                           "(SELECT poznamka FROM platba WHERE id_platba IN (:PPred, :PPo) ORDER BY id_platba)"));
    jiny.QPom1.setParam(QStringLiteral("PPred"), pred);
    jiny.QPom1.setParam(QStringLiteral("PPo"), po);
    jiny.QPom1.open();
    QCOMPARE(jiny.QPom1.field(QStringLiteral("poznamky")).toString(), QStringLiteral("před výpadkem|rozepsaná"));
    // Closed while the server is still there, so that the stop below concerns the main window
    // alone.
    jiny.DBConnection.close();

    // The program ends over a dead server at once, asking nothing it cannot do.
    server.zastav();
    messages.clear();
    QElapsedTimer timer;
    timer.start();
    hlavni.ukonceni();
    QVERIFY(timer.elapsed() < nejdeleMs);
    QCOMPARE(messages.texts(), QStringList());
}

void TstServer::serverThatStopsAnsweringIsNotWaitedFor()
{
    // A frozen server keeps its connections open but answers nothing, as a dropped network does.
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    Databaze db(QStringLiteral("zamrzly"));
    db.DBConnection.setUmisteni(u);
    db.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    // Attaches and proves that the connection works before the freeze; the commit then leaves no
    // transaction open. What follows is a loss of a working connection, not a failed first attach.
    QCOMPARE(db.VerzeDB(), UpgradeSchematu::ZnamaVerze);
    db.DBConnection.commit();
    PlatbyModel platby(db.DBConnection);
    Query dotaz(db.DBConnection);
    dotaz.setText(QStringLiteral("SELECT id_platba FROM platba"));
    // The overview's model reads once while all is well, so that the later failure comes from the
    // frozen server and not from the query.
    platby.otevri(dotaz);

    // The guard's own limit in milliseconds plus two seconds for the rest of the work.
    const qint64 limitMs = std::chrono::milliseconds(HlidacOdpovedi::Limit).count() + 2000;
    server.zmraz(true);
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(PreruseniSpojeni, db.VerzeDB());
    const qint64 msDotaz = timer.elapsed();
    timer.restart();
    // The server is still frozen, so the model's read, coming after a connection that was just
    // given up, must end in the same exception and within the same time.
    QVERIFY_THROWS_EXCEPTION(PreruseniSpojeni, platby.otevri(dotaz));
    const qint64 msCteni = timer.elapsed();
    qInfo("a statement gave up after %lld ms, the overview's read after %lld ms", msDotaz, msCteni);
    QVERIFY(msDotaz < limitMs);
    QVERIFY(msCteni < limitMs);

    // Answering again, the server is reached by the next action.
    server.zmraz(false);
    // The same connection, model and query are used again without being set up anew.
    QCOMPARE(db.VerzeDB(), UpgradeSchematu::ZnamaVerze);
    platby.otevri(dotaz);
}

void TstServer::unknownCommitIsNeverDoubled_data()
{
    // `poCommitu` chooses the moment of the server's death, and `informace` is the message
    // expected from the second save; empty means that it saves without one.
    QTest::addColumn<bool>("poCommitu");
    QTest::addColumn<QString>("informace");
    // The server killed with the statement done and the commit not yet sent: nothing landed,
    // the next save writes the payment.
    QTest::newRow("killed before the commit") << false << QString();
    // The commit landed and the server died before its answer came back: the next save finds
    // the token and closes the dialog as saved.
    QTest::newRow("answer lost after the commit")
            << true
            << QStringLiteral("Záznam byl uložen už při minulém pokusu, i když spojení se serverem se při "
                              "ukládání přerušilo. Okno se zavře.");
}

void TstServer::unknownCommitIsNeverDoubled()
{
    QFETCH(bool, poCommitu);
    QFETCH(QString, informace);
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    // The hook is static and refers to local variables, so it must not outlive them. The guard
    // removes it also when a failed check leaves the function early.
    const auto konec = qScopeGuard([] { Connection::nastavHookCommitu(nullptr); });

    bool otevrenPoVypadku = false;
    QStringList zpravyVypadku;
    QStringList zpravyPoNavratu;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        napisPlatbu(dlg, QStringLiteral("jen jednou"), QStringLiteral("30"));
        Connection::nastavHookCommitu([&](Connection::FazeCommitu faze) {
            // True in the one phase that the row is about. For "killed before the commit"
            // poCommitu is false, so a phase other than `po` gives false == false and stops the
            // server there. For the other row only `po` matches, when the commit is already done;
            // true is returned in that case alone.
            const bool ted = (faze == Connection::FazeCommitu::po) == poCommitu;
            if (ted)
                server.zastav();
            return ted && poCommitu;
        });
        dlg->Ulozit->click();
        // Taken off before the second save, whose own commit would otherwise stop the server
        // again.
        Connection::nastavHookCommitu(nullptr);
        otevrenPoVypadku = dlg->isVisible();
        zpravyVypadku = messages.texts();
        messages.clear();
        QVERIFY(server.spustZnovu());
        dlg->Ulozit->click();
        zpravyPoNavratu = messages.texts();
        if (dlg->isVisible())
            dlg->reject();
    });
    int id = -1;
    // True in both rows: once because the second save wrote the payment, once because it found it
    // already written.
    QVERIFY(UPlatba::OtevriNovy(id));
    QVERIFY(otevrenPoVypadku);
    QCOMPARE(zpravyVypadku.size(), 1);
    QVERIFY2(zpravyVypadku.first().contains(u.popisServeru()), qPrintable(zpravyVypadku.first()));
    QCOMPARE(zpravyPoNavratu, informace.isEmpty() ? QStringList() : QStringList{informace});
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("jen jednou")), 1);
    hlavni.data().QPom1.setText(QStringLiteral("SELECT id_platba FROM platba WHERE poznamka = 'jen jednou'"));
    hlavni.data().QPom1.open();
    // The key handed back must be that of the stored row, also when the row was written by the
    // first attempt and the second only recognised it.
    QCOMPARE(id, hlavni.data().QPom1.field(QStringLiteral("id_platba")).toInt());
    hlavni.data().QPom1.close();
    hlavni.data().DBConnection.commit();
}

// A dialog opened while the server is away says so once, not once per list; its lists fill
// themselves when the server answers again, and it saves without being reopened.
void TstServer::dialogOpenedWhileServerAwaySavesWhenBack()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    QCOMPARE(messages.texts(), QStringList());
    // The window has started cleanly, so the messages collected from here on belong to the dialog.
    server.zastav();

    QStringList zpravyPriOtevreni;
    int polozekPriOtevreni = -1;
    int polozekPoNavratu = -1;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        // The callback runs with the dialog already open, so what its opening had to say is here.
        // Clearing it lets the last check show that the refill and the save were silent.
        zpravyPriOtevreni = messages.texts();
        messages.clear();
        polozekPriOtevreni = dlg->hcUcet->count();
        QVERIFY(server.spustZnovu());
        // The next focus change after a short while reaches the server again.
        QTest::qWait(3200);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Polls with the event loop running, since the list may be filled some time after the key
        // press and not within it.
        QTRY_VERIFY(dlg->hcUcet->count() > 0);
        polozekPoNavratu = dlg->hcUcet->count();
        napisPlatbu(dlg, QStringLiteral("po návratu"), QStringLiteral("40"));
        dlg->Ulozit->click();
        // As long as the dialog is open OtevriNovy does not return, so a failed save is logged and
        // the dialog dismissed.
        if (dlg->isVisible()) {
            qWarning("%s", qPrintable(messages.texts().join(QLatin1Char('|'))));
            dlg->reject();
        }
    });
    int id = -1;
    QVERIFY(UPlatba::OtevriNovy(id));
    QCOMPARE(zpravyPriOtevreni.size(), 1);
    QVERIFY2(zpravyPriOtevreni.first().contains(u.popisServeru()), qPrintable(zpravyPriOtevreni.first()));
    QVERIFY(zpravyPriOtevreni.first().contains(QStringLiteral("doplní samy")));
    QCOMPARE(polozekPriOtevreni, 0);
    QVERIFY(polozekPoNavratu > 0);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(pocetPlateb(hlavni.data(), QStringLiteral("po návratu")), 1);
}

void TstServer::overviewOpenedWhileServerAwayFillsWhenBack()
{
    TestServer server;
    REQUIRE_SERVER(server);
    const UmisteniDatabaze u = server.novaKniha();
    nastavServer(u, QLatin1String(TestServer::Heslo));
    ScriptedMessages messages;
    TFormHlavni hlavni;
    server.zastav();

    // Three filter lists and the rows: one message for them all.
    hlavni.prikazy().spust(PrikazyPlateb::actPrehled_Plateb);
    auto *prehled = hlavni.findChild<TFormPlatbyPrehled *>();
    QVERIFY(prehled);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().contains(QStringLiteral("doplní samy")), qPrintable(messages.texts().first()));
    QCOMPARE(prehled->hcKategorie->count(), 1); // only "všechny kategorie"

    // Back: "Filtrovat" fills the lists and reads the rows, without a word.
    messages.clear();
    QVERIFY(server.spustZnovu());
    // The click stands for the user's next action; the lists that could not be read at opening are
    // made up for by it, and the window is not reopened.
    prehled->btnFiltrovat->click();
    QTRY_VERIFY(prehled->hcKategorie->count() > 1);
    QVERIFY(prehled->hcUcet->count() > 1);
    QCOMPARE(messages.texts(), QStringList());
}

// The server benchmark's load at a small size: writers through the payment dialog's write path
// and a reader at once; every payment is stored exactly once.
void TstServer::loadStoresEveryPaymentOnce()
{
    TestServer server;
    REQUIRE_SERVER(server);
    NastaveniZateze n;
    n.umisteni = server.novaKniha();
    n.heslo = QLatin1String(TestServer::Heslo);
    // Three writers with 25 payments each make the 75 expected below; the reader adds none. The
    // same settings go to the load and to its check, so both work on the same book and the same
    // mark.
    n.pisaru = 3;
    n.ulozeniNaPisare = 25;
    n.ctenaru = 1;
    n.znacka = QStringLiteral("zatez");
    const VysledekZateze v = spustZatez(n);
    QVERIFY2(v.chyby.isEmpty(), qPrintable(v.chyby.join(QLatin1Char('|'))));
    // One measured time for each save, so a missing one shows as a smaller count even without an
    // error text.
    QCOMPARE(v.msUlozeni.size(), 75);
    const KontrolaZateze k = zkontrolujZatez(n);
    QCOMPARE(k.radku, 75);
    // As many different payments as rows and none doubled: together with the 75 rows, nothing was
    // lost and nothing was written twice.
    QCOMPARE(k.ruznych, 75);
    QCOMPARE(k.zdvojenych, 0);
    QVERIFY(percentil(v.msUlozeni, 95) >= percentil(v.msUlozeni, 50));
}

// Creates the QApplication that the windows need and runs the tests. The .moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its meta-object code
// compiled in the same file.
QTEST_MAIN(TstServer)
#include "tst_server.moc"
