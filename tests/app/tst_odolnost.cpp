// What a user's machine does to the program: every start-up state it can meet, a second program
// on the same data, creation killed part-way, the session ending the program by a signal, and a
// database file that another program holds.
#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "app/UHlavni.h"
#include "data/UpgradeSchematu.h"
#include "data/VytvoreniDatabaze.h"
#include "frames/SadaPrikazu.h"
#include "service/PrikazyServisu.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Compared letter by letter: startupStates takes it as the start of the first message,
// killedCreation as the whole list of messages.
const QString varovaniBezDatabaze
        = QStringLiteral("Nebyla nalezena databáze. Proveďte vytvoření nové nebo obnovu DB ze zálohy (Menu Servis).");
const QString uspech = QStringLiteral("Databáze úspěšně vytvořena.");

// Passes through the test table as an int and is cast back in the switch of startupStates.
enum Stav { bezSouboru, prazdnySoubor, nahodneBajty, bezTabulek, napulVytvorena, zbytekPrerusene, nezapisovatelna };

// A folder that even root cannot write to: the mode bits, or the immutable flag for root.
class NezapisovatelnaSlozka
{
public:
    // Takes the write bit away first and then tries a real write. Root ignores mode bits, so if
    // the probe still succeeds the folder is made immutable with chattr. That can fail too, so the
    // caller has to ask lzeZapsat() before relying on the lock.
    explicit NezapisovatelnaSlozka(const QString &path) : m_path(path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (lzeZapsat())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~NezapisovatelnaSlozka()
    {
        // The flag has to go before the mode bits, because an immutable folder refuses a change of
        // permissions. Left locked, the folder could not be emptied when the temporary directory
        // is deleted.
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool lzeZapsat() const
    {
        // Creates a real file instead of reading the permissions, which say nothing about root or
        // the immutable flag. QTemporaryFile deletes the probe on return.
        QTemporaryFile probe(m_path + QStringLiteral("/probe-XXXXXX"));
        return probe.open();
    }

private:
    QString m_path;
    // True only when chattr reported success, so the destructor clears just a flag that was set
    // here.
    bool m_immutable = false;
};

bool skupinaPovolena(TFormHlavni &w, const QString &caption)
{
    // The caption must belong to an existing group, since the result is used at once.
    return w.ribbon().group(caption)->isEnabled();
}

void zapis(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates, so old content is replaced, and an empty array leaves a file of zero
    // length. The data is flushed when the QFile goes out of scope.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray precti(const QString &path)
{
    // A missing or unreadable file gives the same empty array as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True once the process has the file open, read from its table of open files.
bool maOtevreno(qint64 pid, const QString &path)
{
    // The links under /proc name resolved paths, so the path is resolved as well before comparing.
    // While the file does not exist yet the canonical path is empty, and callers simply poll
    // again.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == canonical)
            return true;
    }
    return false;
}

// Polls every 20 ms until the condition holds or the time runs out. The condition is tested before
// the clock, so it runs at least once. No events are processed while waiting, so it must depend on
// outside state such as files or other processes.
template<typename Condition>
bool cekej(Condition condition, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row never sees the folder or
// processes of the one before. A slot ending in _data supplies the rows for the test of the same
// name.
class TstOdolnost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startupStates_data();
    void startupStates();
    void secondProgramLeavesTheFirstAlone();
    void signalsEndTheProgram_data();
    void signalsEndTheProgram();
    void startEmptiesTheEngineLocksOfItsDataFolder();
    void killedCreation_data();
    void killedCreation();
    void failedCreationStepKeepsTheOldDatabase();
    void databaseHeldByAnotherProgramIsNotReplaced();

private:
    QString hospodar() const { return m_dir->path() + QStringLiteral("/appdata/Hospodar/"); }
    QString databaze() const { return hospodar() + QStringLiteral("Data/hospodar.fdb"); }
    // Creation works on this name beside the database, so a file here after a kill is a half-made
    // database, and the tests check that start-up removes it.
    QString nova() const { return databaze() + QStringLiteral(".nova"); }
    // A database made by the program, with one account of the test's own.
    void vytvorDatabaziSUctem();
    int pocetUctu(TFormHlavni &w);
    // The built program, or a helper beside the tests, on this test's data; dies with the test.
    // Starts a program; with its own engine lock tables unless `vlastniZamky` is false, when it
    // chooses them itself under a temporary folder of the test's.
    std::unique_ptr<QProcess> spust(const QString &program, bool vlastniZamky = true);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Processes handed over here are killed in cleanup(). One kept in a local pointer is killed by
    // the QProcess destructor when its test returns.
    std::vector<std::unique_ptr<QProcess>> m_procesy;
};

void TstOdolnost::init()
{
    // Assigning the new directory deletes the previous one with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    useTestFolders(m_dir->path());
}

void TstOdolnost::cleanup()
{
    for (auto &p : m_procesy) {
        p->kill();
        // Waits for the real end, so the process no longer uses the folder when the next init()
        // deletes it.
        p->waitForFinished();
    }
    m_procesy.clear();
}

void TstOdolnost::vytvorDatabaziSUctem()
{
    // Must exist before the form, because the form can report problems already in its constructor.
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    QCOMPARE(messages.texts().last(), uspech);
    // A new database has two accounts, so this one makes three. Later tests read the count as a
    // mark: 3 means the old data survived, 2 means a newly created database.
    w.data().QInsUpd1.setText(QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Stará data', 'A')"));
    w.data().QInsUpd1.exec();
    // Without the commit the row would be lost with the connection, and the programs started later
    // would count two accounts.
    w.data().DBConnection.commit();
}

int TstOdolnost::pocetUctu(TFormHlavni &w)
{
    Query &q = w.data().QPom1;
    q.setText(QStringLiteral("SELECT count(*) FROM ucet"));
    q.open();
    // count(*) returns exactly one row even for an empty table, so taking the first value of the
    // first row is valid.
    const int pocet = q.result().rows.first().first().toInt();
    q.close();
    return pocet;
}

std::unique_ptr<QProcess> TstOdolnost::spust(const QString &program, bool vlastniZamky)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    // The program killed here may die holding a lock of the engine's; with the lock tables of
    // its own, this test's process, which opens the book next, never waits for that lock.
    static int cislo = 0;
    // The counter runs on through the whole test program, so two programs started in one test get
    // different folders, for example zamky-programu-1 and zamky-programu-2.
    const QString zamky = m_dir->path() + QStringLiteral("/zamky-programu-%1").arg(++cislo);
    QDir().mkpath(zamky);
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    if (vlastniZamky) {
        prostredi.insert(QStringLiteral("FIREBIRD_LOCK"), zamky);
    } else {
        // The variable may be inherited from this process, so it is removed to make the program
        // choose its own place, which TMPDIR then puts under the test's folder.
        prostredi.remove(QStringLiteral("FIREBIRD_LOCK"));
        prostredi.insert(QStringLiteral("TMPDIR"), m_dir->path() + QStringLiteral("/tmp"));
    }
    p->setProcessEnvironment(prostredi);
    // Runs in the child between fork and exec. The kernel then kills the program if the test dies,
    // so a crashed run leaves no program behind.
    p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Returns without waiting for the program to be ready; callers wait for a sign such as the
    // open database file.
    p->start(program, {});
    return p;
}

void TstOdolnost::startupStates_data()
{
    QTest::addColumn<int>("stav");
    QTest::addColumn<QString>("zacatek"); // how the first message begins
    QTest::addColumn<int>("pocetZprav"); // a failure report is one, the engine's text in its details
    QTest::addColumn<bool>("vytvoreni"); // creation then works
    QTest::newRow("no file") << int(bezSouboru) << varovaniBezDatabaze << 1 << true;
    QTest::newRow("empty file") << int(prazdnySoubor) << "Databázi " << 1 << true;
    QTest::newRow("random bytes") << int(nahodneBajty) << "Databázi " << 1 << true;
    QTest::newRow("database without tables") << int(bezTabulek) << "Databáze " << 1 << true;
    QTest::newRow("half made under the database's name") << int(napulVytvorena) << "Databáze " << 1 << true;
    // The leftover has the .nova name, not the database's, so start-up must give the same warning
    // as with no file at all.
    QTest::newRow("leftover of an interrupted creation") << int(zbytekPrerusene) << varovaniBezDatabaze << 1 << true;
    QTest::newRow("unwritable data folder") << int(nezapisovatelna) << "Do složky dat " << 1 << false;
}

void TstOdolnost::startupStates()
{
    QFETCH(int, stav);
    QFETCH(QString, zacatek);
    QFETCH(int, pocetZprav);
    QFETCH(bool, vytvoreni);

    // Made beforehand, because some states need a file in Data or a locked folder before the form
    // first runs.
    for (const char *folder : {"Data", "Zalohy", "Temp"})
        QDir().mkpath(hospodar() + QLatin1String(folder));
    QByteArray obsah;
    // Declared outside the switch so the folders stay locked while the form runs. The form is
    // declared later and so is destroyed before they are unlocked.
    std::unique_ptr<NezapisovatelnaSlozka> zamcenaData, zamcenyHospodar;
    switch (Stav(stav)) {
    case bezSouboru:
        break;
    case prazdnySoubor:
        zapis(databaze(), QByteArray());
        break;
    case nahodneBajty:
        obsah.resize(64 * 1024);
        // The fixed seed gives the same bytes in each run. The 65536 bytes are filled as 16384
        // numbers of four bytes.
        QRandomGenerator(42).fillRange(reinterpret_cast<quint32 *>(obsah.data()), obsah.size() / 4);
        zapis(databaze(), obsah);
        break;
    case bezTabulek:
    case napulVytvorena: {
        Databaze d(QStringLiteral("polovicni"));
        d.DBConnection.setDatabase(databaze());
        VytvoreniDatabaze::VytvorSoubor(d);
        // For bezTabulek the condition fails at once and no step runs, leaving a database without
        // tables. For napulVytvorena steps 1 to 10 run, each committed so that it stays in the
        // file.
        for (int krok = 1; stav == napulVytvorena && krok <= 10; ++krok) {
            if (VytvoreniDatabaze::KrokSQL(krok, d.QInsUpd1)) {
                d.QInsUpd1.exec();
                d.DBConnection.commit();
            }
        }
        d.QInsUpd1.close();
        // The helper connection has to let go of the file before the form tries to open it.
        d.DBConnection.close();
        break;
    }
    case zbytekPrerusene:
        zapis(nova(), QByteArray(4096, 'x'));
        break;
    case nezapisovatelna:
        zamcenaData = std::make_unique<NezapisovatelnaSlozka>(hospodar() + QStringLiteral("Data"));
        zamcenyHospodar = std::make_unique<NezapisovatelnaSlozka>(hospodar());
        // Neither the mode bits nor chattr worked, so the state cannot be produced and the row is
        // skipped instead of failing.
        if (zamcenyHospodar->lzeZapsat())
            QSKIP("No way to make a folder unwritable here");
        break;
    }

    ScriptedMessages messages;
    TFormHlavni w;
    // An unusable database must not stop the window from showing, since the commands that repair
    // the situation are in it.
    QVERIFY(w.smiBytZobrazen());
    QCOMPARE(messages.messages().size(), pocetZprav);
    const RecordedMessage &prvni = messages.messages().first();
    QVERIFY2(prvni.text.startsWith(zacatek), qPrintable(prvni.text));
    QCOMPARE(prvni.kind, QString("W"));
    QCOMPARE(prvni.caption, QString("Upozornění"));
    // The other messages must also tell the user what to do. The two states left out were already
    // matched against the full warning, which contains that advice.
    if (stav != bezSouboru && stav != zbytekPrerusene)
        QVERIFY2(prvni.text.contains(QStringLiteral("Proveďte")) || prvni.text.contains(QStringLiteral("Zkontrolujte")),
                 qPrintable(prvni.text));
    if (pocetZprav == 2)
        QVERIFY(messages.messages().at(1).text.size() > 2); // the engine's own words
    // Groups that work with data stay disabled without a database, while creation and restore, the
    // two ways out, must stay enabled.
    for (const QString &group : w.datoveSkupiny())
        QVERIFY2(!skupinaPovolena(w, group), qPrintable(group));
    QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Obnoveni));
    QVERIFY(!QFileInfo::exists(nova()));
    if (stav == prazdnySoubor || stav == nahodneBajty)
        QCOMPARE(precti(databaze()), obsah); // start-up leaves a file it cannot use alone

    // Drops the start-up messages so that the checks below see only what creation says.
    messages.clear();
    w.prikazy().spust(PrikazyServisu::actDatabaze_Vytvoreni);
    if (vytvoreni) {
        QCOMPARE(messages.texts().last(), uspech);
        QVERIFY(skupinaPovolena(w, QStringLiteral("Účty")));
        QCOMPARE(pocetUctu(w), 2);
        QVERIFY(!QFileInfo::exists(nova()));
    } else {
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.texts().first().startsWith("Do složky dat "), qPrintable(messages.texts().first()));
        QVERIFY(!skupinaPovolena(w, QStringLiteral("Účty")));
    }
}

void TstOdolnost::secondProgramLeavesTheFirstAlone()
{
    vytvorDatabaziSUctem();
    auto prvni = spust(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/hospodar"));
    const qint64 pid = prvni->processId();
    // An open database file shows that the first program has finished claiming the data; starting
    // the second form earlier would be a race.
    QVERIFY(cekej([&] { return maOtevreno(pid, databaze()); }));
    {
        // The block destroys the refused form and its message recorder before the first program is
        // ended and a third start is tried.
        ScriptedMessages messages;
        TFormHlavni druhy;
        QVERIFY(!druhy.smiBytZobrazen());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().kind, QString("W"));
        QVERIFY2(messages.texts().first().startsWith(QStringLiteral("Hospodář už běží s těmito daty")),
                 qPrintable(messages.texts().first()));
        QVERIFY(!druhy.data().DBConnection.isConnected());
    }
    // The engine holds the file too, so creation would refuse to replace it.
    QVERIFY(VytvoreniDatabaze::SouborPouzivan(databaze()));
    ::kill(pid_t(pid), SIGTERM);
    QVERIFY(prvni->waitForFinished(10000));
    // Exit code 0 shows that the program closed in order after SIGTERM. The next start must then
    // be silent and find all three accounts.
    QCOMPARE(prvni->exitCode(), 0);

    ScriptedMessages messages;
    TFormHlavni dalsi;
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(pocetUctu(dalsi), 3);
}

void TstOdolnost::signalsEndTheProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("sDatabazi");
    QTest::newRow("SIGTERM, database open") << int(SIGTERM) << true;
    QTest::newRow("SIGINT, database open") << int(SIGINT) << true;
    QTest::newRow("SIGHUP, database open") << int(SIGHUP) << true;
    // Without a database the program is waiting in its warning when the signal comes, so the
    // signal must end it from there too.
    QTest::newRow("SIGTERM over the start-up warning") << int(SIGTERM) << false;
}

void TstOdolnost::signalsEndTheProgram()
{
    QFETCH(int, signal);
    QFETCH(bool, sDatabazi);
    if (sDatabazi)
        vytvorDatabaziSUctem();
    auto program = spust(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/hospodar"));
    const qint64 pid = program->processId();
    if (sDatabazi) {
        QVERIFY(cekej([&] { return maOtevreno(pid, databaze()); }));
    } else {
        // No database file can be watched here, so the lock file serves as the sign of life. It
        // appears before the warning does, hence the extra pause.
        QVERIFY(cekej([&] { return QFileInfo::exists(hospodar() + QStringLiteral("hospodar.lock")); }));
        QThread::msleep(300); // the warning is open by now
    }
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(pid), signal);
    QVERIFY(program->waitForFinished(10000));
    qInfo("ended %lld ms after the signal", timer.elapsed());
    // QProcess reports CrashExit when a signal kills a process, so NormalExit proves that the
    // program handled the signal and returned by itself.
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(hospodar() + QStringLiteral("hospodar.lock")));

    if (sDatabazi) {
        ScriptedMessages messages;
        TFormHlavni dalsi;
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(dalsi.panelText(1), QString("v. DB: %1").arg(UpgradeSchematu::ZnamaVerze));
        QCOMPARE(pocetUctu(dalsi), 3);
    }
}

void TstOdolnost::startEmptiesTheEngineLocksOfItsDataFolder()
{
    // A program killed while it held one of the engine's locks leaves lock tables that would
    // block the next start for ever: the next program of the same data folder starts afresh.
    vytvorDatabaziSUctem();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/hospodar");
    // Must equal the path the program builds for itself from TMPDIR and the user's number.
    const QString zamky = m_dir->path() + QStringLiteral("/tmp/hospodar-firebird-%1").arg(getuid());
    QDir().mkpath(m_dir->path() + QStringLiteral("/tmp"));
    auto prvni = spust(program, false);
    QVERIFY(cekej([&] { return maOtevreno(prvni->processId(), databaze()); }));
    const QStringList slozky = QDir(zamky).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // One data folder gives one subfolder, and the check also makes slozky.first() below valid.
    QCOMPARE(slozky.size(), 1);
    prvni->kill();
    prvni->waitForFinished();

    // A kill need not leave anything behind, so a file is planted. It must be gone once the second
    // program on the same data folder has the database open.
    const QString zbytek = zamky + QLatin1Char('/') + slozky.first() + QStringLiteral("/fb_lock_zbytek");
    QFile soubor(zbytek);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.close();
    auto druhy = spust(program, false);
    QVERIFY(cekej([&] { return maOtevreno(druhy->processId(), databaze()); }));
    QVERIFY(!QFileInfo::exists(zbytek));
    druhy->kill();
    druhy->waitForFinished();
}

void TstOdolnost::killedCreation_data()
{
    QTest::addColumn<int>("poMs");
    QTest::addColumn<bool>("staraDatabaze");
    // The delays are spread so that kills fall at different stages of creation. Six delays, each
    // with and without an old database, give twelve rows.
    for (int ms : {50, 300, 600, 900, 1400, 2500}) {
        QTest::addRow("fresh folder, killed after %d ms", ms) << ms << false;
        QTest::addRow("old database, killed after %d ms", ms) << ms << true;
    }
}

void TstOdolnost::killedCreation()
{
    QFETCH(int, poMs);
    QFETCH(bool, staraDatabaze);
    if (staraDatabaze)
        vytvorDatabaziSUctem();
    auto program = spust(QCoreApplication::applicationDirPath() + QStringLiteral("/vytvoreni_program"));
    // The delay should count from the running program, not from the request to start it.
    QVERIFY(program->waitForStarted());
    QThread::msleep(poMs);
    program->kill();
    program->waitForFinished();
    // Logged before the form is built, because start-up removes the leftover.
    qInfo("half-made file left: %s", QFileInfo::exists(nova()) ? "yes" : "no");

    ScriptedMessages messages;
    TFormHlavni w;
    QVERIFY(w.smiBytZobrazen()); // the dead program's lock is stale
    QVERIFY(!QFileInfo::exists(nova()));
    if (messages.messages().isEmpty()) {
        // A whole database: the old one, or the new one complete.
        QCOMPARE(w.panelText(1), QString("v. DB: %1").arg(UpgradeSchematu::ZnamaVerze));
        QVERIFY(VytvoreniDatabaze::ChybejiciTabulky(w.data()).isEmpty());
        const int ucty = pocetUctu(w);
        // Two accounts mean the new database was completed. Three are accepted only when there was
        // an old database, which then survived the kill.
        QVERIFY2(ucty == 2 || (staraDatabaze && ucty == 3), qPrintable(QString::number(ucty)));
    } else {
        // With an old database the warning is never acceptable: at whatever moment the kill came,
        // either the old or the new one must be there.
        QVERIFY(!staraDatabaze);
        QCOMPARE(messages.texts(), QStringList{varovaniBezDatabaze});
    }
}

void TstOdolnost::failedCreationStepKeepsTheOldDatabase()
{
    vytvorDatabaziSUctem();
    ScriptedMessages messages;
    // Built before the obstacle is placed, because start-up clears leftovers under that name. The
    // obstacle is a folder with content, so it cannot be removed like a plain file.
    TFormHlavni w;
    // Something in the way of the new file: the engine cannot create it.
    QVERIFY(QDir().mkpath(nova() + QStringLiteral("/v-ceste")));
    messages.clear();
    w.actDatabaze_VytvoreniExecute();
    QCOMPARE(messages.messages().size(), 2);
    QVERIFY(messages.texts().at(1).startsWith(QString("Nepořadilo se krok: 1\n")));
    QCOMPARE(messages.messages().at(1).kind, QString("W"));
    QVERIFY(!messages.messages().at(1).details.isEmpty());
    QVERIFY(!messages.messages().at(1).details.endsWith(QStringLiteral(" 0")));
    // After the failed step the program must be back on the old database, with its groups enabled
    // and all three accounts present.
    QVERIFY(skupinaPovolena(w, QStringLiteral("Účty")));
    QCOMPARE(pocetUctu(w), 3);
}

void TstOdolnost::databaseHeldByAnotherProgramIsNotReplaced()
{
    vytvorDatabaziSUctem();
    // Read before the lock is taken, to compare byte for byte at the end.
    const QByteArray obsah = precti(databaze());
    // Another program with the file open: it holds the same lock the engine takes.
    auto drzi = std::make_unique<QProcess>();
    drzi->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    drzi->start(QStringLiteral("flock"),
                {QStringLiteral("-x"), databaze(), QStringLiteral("sleep"), QStringLiteral("60")});
    // flock needs a moment to start and take the lock; without the wait the form could still open
    // the database.
    QVERIFY(cekej([&] { return VytvoreniDatabaze::SouborPouzivan(databaze()); }));

    ScriptedMessages messages;
    TFormHlavni w;
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.texts().first().contains(QStringLiteral("používá jiný program")));
    messages.clear();
    // Queued before the command, so that creation is confirmed and goes on to the deletion, which
    // is the step that must fail.
    messages.answer(true);
    w.prikazy().spust(PrikazyServisu::actDatabaze_Vytvoreni);
    QCOMPARE(messages.messages().size(), 2);
    QVERIFY(messages.texts().at(1).startsWith(QString("Nepodařilo se vymazat původní databázi.\n")));
    QVERIFY2(messages.texts().at(1).contains(QStringLiteral("právě používá jiný program")),
             qPrintable(messages.texts().at(1)));
    QVERIFY(!QFileInfo::exists(nova()));
    QCOMPARE(precti(databaze()), obsah);
    // Handed over so that the lock is held to the end of the test and cleanup() ends the process.
    m_procesy.push_back(std::move(drzi));
}

// Creates the application object that the forms and applicationDirPath() depend on.
QTEST_MAIN(TstOdolnost)
#include "tst_odolnost.moc"
