// Start-up, shutdown, the ribbon and its commands, and database creation from the main window.
#include "app/DefiniceRibbonu.h"
#include "app/Ribbon.h"
#include "app/RibbonButton.h"
#include "app/RibbonGroup.h"
#include "app/UHlavni.h"
#include "controls/HtmlCombo.h"
#include "data/UpgradeSchematu.h"
#include "energy/PrikazyMericu.h"
#include "frames/AdresarKnihoven.h"
#include "frames/IkonaProgramu.h"
#include "frames/PrehledModel.h"
#include "frames/RegistrPrikazu.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UUctyPrehled.h"
#include "reports/PrikazyReportu.h"
#include "service/PrikazyServisu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"
#include "vehicles/PrikazyAut.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString warningNoDatabase
        = QStringLiteral("Nebyla nalezena databáze. Proveďte vytvoření nové nebo obnovu DB ze zálohy (Menu Servis).");

QString builtDlls()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Dlls/");
}

// A program folder "<dir>/bin" with the given files in "<dir>/<libraries>": "Dlls" as in the
// build tree, or "lib/hospodar" as Debian's package lays them out.
QString programFolder(const QTemporaryDir &dir, const QStringList &dlls, const QString &fake = QString(),
                      const QString &libraries = QStringLiteral("Dlls"))
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QDir(dir.path()).mkpath(libraries);
    const QString target = dir.path() + QLatin1Char('/') + libraries + QLatin1Char('/');
    for (const QString &dll : dlls)
        QFile::copy(builtDlls() + dll, target + dll);
    if (!fake.isEmpty()) {
        const QString fakePath = QCoreApplication::applicationDirPath() + QStringLiteral("/fake/fake_knihovna.so");
        QFile::copy(fakePath, target + fake);
    }
    return dir.path() + QStringLiteral("/bin/");
}

bool groupEnabled(TFormHlavni &w, const QString &caption)
{
    return w.ribbon().group(caption)->isEnabled();
}

const QString questionReplace = QStringLiteral("Opravdu chcete vymazat a vytvořit prázdnou databázi?");

QString shape(const char *kind, const char *caption, const QString &text)
{
    return ScriptedMessages::shape(QString::fromLatin1(kind), QString::fromUtf8(caption), text);
}

// Every ribbon button in order: group, caption with its access letter, size, given key tip,
// short-cut of its action, and its state at start-up with a database.
struct RibbonRow
{
    const char *group;
    const char *caption;
    const char *size;
    const char *keyTip;
    const char *shortcut;
    const char *start;
};

const RibbonRow ribbonTable[] = {
        {"Finance", "&Přehled plateb", "large", "F", "", "enabled"},
        {"Finance", "&Export do XLS", "small", "", "", "disabled"},
        {"Finance", "S&tavy účtů", "small", "", "", "enabled"},
        {"Finance", "Výh&led zůstatků", "small", "L", "Ctrl+L", "enabled"},
        {"Platby", "&Nová platba", "large", "N", "Ctrl+N", "enabled"},
        {"Platby", "&Uhradit platbu", "large", "", "Ctrl+U", "disabled"},
        {"Platby", "&Editovat platbu", "small", "E", "Ctrl+E", "disabled"},
        {"Platby", "&Opakovat platbu", "small", "", "Ctrl+O", "disabled"},
        {"Platby", "&Duplikovat platbu", "small", "", "Ctrl+D", "disabled"},
        {"Platby", "&Smazat platbu", "small", "", "", "disabled"},
        {"Platby", "&Import výpisu", "small", "I", "Ctrl+I", "enabled"},
        {"Platby", "Platba z &QR kódu", "large", "Q", "Ctrl+Shift+Q", "enabled"},
        {"Platby", "QR &platba", "small", "R", "Ctrl+Shift+P", "disabled"},
        {"Součty plateb", "&Uhrazené částky", "small", "", "", "disabled"},
        {"Součty plateb", "Čá&stky k úhradě", "small", "", "", "disabled"},
        {"Auta", "&Přehled tankování", "large", "", "", "enabled"},
        {"Auta", "&Nové tankování", "small", "", "", "enabled"},
        {"Auta", "&Editovat tankování", "small", "", "", "disabled"},
        {"Odečty", "&Přehled odečtů", "large", "", "", "enabled"},
        {"Odečty", "&Nový odečet", "small", "", "", "enabled"},
        {"Odečty", "&Editovat odečet", "small", "", "", "disabled"},
        {"Sumarizace financí", "&Vývoj příjmů a výdajů", "small", "", "", "enabled"},
        {"Sumarizace financí", "&Sumarizace příjmů a výdajů", "small", "", "", "enabled"},
        {"Účty", "&Přehled účtů", "small", "", "", "enabled"},
        {"Účty", "&Nový účet", "small", "", "", "enabled"},
        {"Účty", "&Editovat účet", "small", "", "", "disabled"},
        {"Kategorie", "&Přehled kategorií", "small", "", "", "enabled"},
        {"Kategorie", "&Nová kategorie", "small", "", "", "enabled"},
        {"Kategorie", "&Editovat kategorii", "small", "", "", "disabled"},
        {"Firmy", "&Přehled firem", "small", "", "", "enabled"},
        {"Firmy", "&Nová firma", "small", "", "", "enabled"},
        {"Firmy", "&Editovat firmu", "small", "", "", "disabled"},
        {"Auto / Moto", "&Přehled vozidel", "small", "", "", "enabled"},
        {"Auto / Moto", "&Vozidlo nové", "small", "", "", "enabled"},
        {"Auto / Moto", "&Editovat vozidlo", "small", "", "", "disabled"},
        {"Měřiče energií", "&Přehled měřičů", "small", "", "", "enabled"},
        {"Měřiče energií", "&Nový měřič", "small", "", "", "enabled"},
        {"Měřiče energií", "&Editovat měřič", "small", "", "", "disabled"},
        {"Správa databáze", "&Vytvoření databáze", "small", "", "", "disabled"},
        {"Správa databáze", "&Obnovení databáze", "small", "", "", "enabled"},
        {"Správa databáze", "&Záloha databáze", "small", "", "", "enabled"},
        {"Správa databáze", "&Umístění databáze", "small", "", "", "enabled"},
        {"Aktualizace", "&Nastavení", "small", "", "", "enabled"},
        {"Aktualizace", "&Kontrola nové verze", "small", "", "", "enabled"},
        {"Aktualizace", "&Aktualizace", "small", "", "", "enabled"},
        {"Nápověda", "&Nápověda", "small", "", "", "enabled"},
        {"Nápověda", "&O programu", "small", "", "", "enabled"},
};

QString ribbonRow(const QString &group, const QString &caption, bool large, const QString &keyTip,
                  const QString &shortcut, bool enabled)
{
    return QStringList{group, caption, large ? "large" : "small", keyTip, shortcut, enabled ? "enabled" : "disabled"}
            .join(" | ");
}

// Creates the database in the test folder, so that the next main window starts on it.
void createDatabase()
{
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
}

int countOf(TFormHlavni &w, const QString &table)
{
    Query q(w.data().DBConnection);
    q.setText("SELECT count(*) FROM " + table);
    q.open();
    return q.result().rows.first().first().toInt();
}

} // namespace

class TstHlavni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstStartWithoutDatabase();
    void creationThenRestartShowsVersion();
    void bookOpensAfterTheFirstFrame_data();
    void bookOpensAfterTheFirstFrame();
    void secondCreationAsksAndRebuilds();
    void fileThatIsNoDatabaseIsLeftAlone();
    void dataFolderThatCannotBeCreated();
    void missingLibraries_data();
    void missingLibraries();
    void librariesInDebiansFolder();
    void closingAsksOnlyWithDialogLibrary();
    void ribbonLayout();
    void ribbonIsBuiltAsDeclared();
    void ribbonIsBuiltFromRegistrations();
    void commandsHaveCaptionsShortcutsAndStartStates_data();
    void commandsHaveCaptionsShortcutsAndStartStates();
    void altLetterDoesNotReachRibbon();
    void altLetterBelongsToOverview();
    void replaceQuestionOnRealDialogAnswersNoOnEnter();
    void lentRoutineIsTakenBackWithItsWindow();
    void disabledGroupSilencesShortcut();
    void altShowsKeyTipsAndRunsCommand();
    void ribbonFoldsInsteadOfScrolling_data();
    void ribbonFoldsInsteadOfScrolling();
    void hintGoesToPanelTwo();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstHlavni::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    useTestFolders(m_dir->path());
}

void TstHlavni::firstStartWithoutDatabase()
{
    ScriptedMessages messages;
    TFormHlavni w;
    QVERIFY(w.smiBytZobrazen());
    for (const char *folder : {"Hospodar", "Hospodar/Data", "Hospodar/Zalohy", "Hospodar/Temp"})
        QVERIFY2(QDir(m_dir->path() + "/appdata/" + folder).exists(), folder);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().kind, QString("W"));
    QCOMPARE(messages.messages().first().caption, QString("Upozornění"));
    QCOMPARE(messages.messages().first().text, warningNoDatabase);
    for (const QString &group : w.datoveSkupiny())
        QVERIFY2(!groupEnabled(w, group), qPrintable(group));
    QVERIFY(groupEnabled(w, "Sumarizace financí"));
    QVERIFY(groupEnabled(w, "Součty plateb"));
    QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    QVERIFY(!w.prikazy().povoleno(PrikazyCiselniku::actUcty_Prehled));
    QVERIFY(w.prikazy().povoleno(PrikazyReportu::actPlatby_Vyvoj));
    QCOMPARE(w.panelText(0), QString("v. 1.0 build 0.1"));
    QCOMPARE(w.panelText(1), QString());
    QCOMPARE(w.windowTitle(), QString("Hospodar - Rodinný rozpočet přehledně"));
}

void TstHlavni::creationThenRestartShowsVersion()
{
    {
        ScriptedMessages messages;
        TFormHlavni w;
        messages.clear();
        w.prikazy().spust(PrikazyServisu::actDatabaze_Vytvoreni);
        QCOMPARE(messages.shapes(), QStringList{shape("I", "Informace", "Databáze úspěšně vytvořena.")});
        QCOMPARE(w.panelText(1), QString::number(UpgradeSchematu::ZnamaVerze));
        for (const QString &group : w.datoveSkupiny())
            QVERIFY2(groupEnabled(w, group), qPrintable(group));
        QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    }
    ScriptedMessages messages;
    TFormHlavni w;
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(w.panelText(1), QStringLiteral("v. DB: %1").arg(UpgradeSchematu::ZnamaVerze));
    QVERIFY(groupEnabled(w, "Účty"));
    QVERIFY(!w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
}

void TstHlavni::bookOpensAfterTheFirstFrame_data()
{
    QTest::addColumn<bool>("withBook");
    QTest::newRow("book present") << true;
    QTest::newRow("no book: the warning over the window") << false;
}

void TstHlavni::bookOpensAfterTheFirstFrame()
{
    QFETCH(bool, withBook);
    if (withBook) {
        ScriptedMessages messages;
        TFormHlavni w;
        w.prikazy().spust(PrikazyServisu::actDatabaze_Vytvoreni);
    }
    ScriptedMessages messages;
    TFormHlavni w(QString(), nullptr, TFormHlavni::OtevreniKnihy::poZobrazeni);
    // Everything up to the data folders and their lock has run; the book waits for the window.
    QVERIFY(w.smiBytZobrazen());
    QVERIFY(!w.startDobehl());
    QVERIFY(QFileInfo::exists(w.souborZamku()));
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(!w.data().DBConnection.isConnected());
    QCOMPARE(w.panelText(0), QString());
    // No command of the data runs on a key pressed before the book is attached.
    QVERIFY(!w.prikazy().povoleno(PrikazyPlateb::actPlatba_Nova));

    qsizetype messagesAtFirstFrame = -1;
    connect(&w, &TFormHlavni::oknoVykresleno, this, [&] { messagesAtFirstFrame = messages.messages().size(); });
    w.show();
    QTRY_VERIFY(w.startDobehl());
    QCOMPARE(messagesAtFirstFrame, 0);
    QCOMPARE(w.panelText(0), QString("v. 1.0 build 0.1"));
    if (withBook) {
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(w.data().DBConnection.isConnected());
        QCOMPARE(w.panelText(1), QStringLiteral("v. DB: %1").arg(UpgradeSchematu::ZnamaVerze));
        for (const QString &group : w.datoveSkupiny())
            QVERIFY2(groupEnabled(w, group), qPrintable(group));
    } else {
        QCOMPARE(messages.shapes(), QStringList{shape("W", "Upozornění", warningNoDatabase)});
        for (const QString &group : w.datoveSkupiny())
            QVERIFY2(!groupEnabled(w, group), qPrintable(group));
        QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    }
}

void TstHlavni::secondCreationAsksAndRebuilds()
{
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    w.data().QInsUpd1.setText("INSERT INTO ucet (nazev, aktivni) VALUES ('Navíc', 'A')");
    w.data().QInsUpd1.exec();
    w.data().DBConnection.commit();
    auto *child = new QWidget;
    w.pridejPodokno(child);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
    // A window inside the main window shows the program's icon, not Qt's logo.
    QCOMPARE(w.mdiArea()->subWindowList().first()->windowIcon().cacheKey(), IkonaProgramu::ikona().cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), IkonaProgramu::ikona().cacheKey());

    messages.clear();
    messages.answer(false);
    w.actDatabaze_VytvoreniExecute();
    QCOMPARE(messages.shapes(), QStringList{shape("Q", "Informace", questionReplace)});
    // Yes destroys the database: the question opens on "&Ne", so Enter keeps it.
    QCOMPARE(messages.messages().first().buttons, QStringList({"&Ano", "&Ne"}));
    QCOMPARE(messages.messages().first().defaultButton, QString("&Ne"));
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);

    messages.clear();
    messages.answer(true);
    w.actDatabaze_VytvoreniExecute();
    QCOMPARE(messages.shapes(), QStringList({shape("Q", "Informace", questionReplace),
                                             shape("I", "Informace", "Databáze úspěšně vytvořena.")}));
    QCOMPARE(w.mdiArea()->subWindowList().size(), 0);
    w.data().QPom1.setText("SELECT count(*) FROM ucet");
    w.data().QPom1.open();
    QCOMPARE(w.data().QPom1.result().rows.first().first().toInt(), 2);
    w.data().QPom1.close();
}

void TstHlavni::fileThatIsNoDatabaseIsLeftAlone()
{
    const QString path = m_dir->path() + "/appdata/Hospodar/Data/hospodar.fdb";
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a database");
    file.close();

    ScriptedMessages messages;
    TFormHlavni w;
    QVERIFY(w.smiBytZobrazen());
    // The failure report: what is wrong and what to do, the engine's own words in its details.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().kind, QString("W"));
    QVERIFY(messages.texts().first().startsWith("Databázi " + QDir::toNativeSeparators(path)
                                                + " se nepodařilo otevřít"));
    QVERIFY(messages.texts().first().contains("Proveďte vytvoření nové nebo obnovu DB ze zálohy (Menu Servis)."));
    QVERIFY(!messages.messages().first().details.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("this is not a database"));
    file.close();
    QVERIFY(!groupEnabled(w, "Účty"));

    messages.clear();
    messages.answer(true);
    w.prikazy().spust(PrikazyServisu::actDatabaze_Vytvoreni);
    QCOMPARE(messages.shapes(), QStringList({shape("Q", "Informace", questionReplace),
                                             shape("I", "Informace", "Databáze úspěšně vytvořena.")}));
}

void TstHlavni::dataFolderThatCannotBeCreated()
{
    // APPDATA names a plain file, so no folder can be made below it.
    const QString blocker = m_dir->path() + "/soubor";
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("APPDATA", QFile::encodeName(blocker));

    ScriptedMessages messages;
    TFormHlavni w;
    QCOMPARE(messages.texts(),
             QStringList{"Nepodařilo se vytvořit adresář: " + blocker
                         + "/Hospodar\n"
                           "Zkontrolujte, že do nadřazené složky lze zapisovat, a spusťte program znovu."});
    QCOMPARE(messages.messages().first().kind, QString("system"));
    QCOMPARE(w.panelText(0), QString());
    QVERIFY(!groupEnabled(w, "Účty"));
    QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Vytvoreni));
    QVERIFY(w.prikazy().povoleno(PrikazyServisu::actDatabaze_Obnoveni));
}

void TstHlavni::missingLibraries_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("fake");
    QTest::addColumn<QByteArray>("damaged"); // the fake's bytes instead of a library, when set
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("shown");
    // %SLOZKY: the sentence naming the folders searched, filled in by the test.
    const QString noHlasky = "Nebyla nalezena knihovna hlasky.so. Program bude ukončen.\n%SLOZKY";
    const QString noUloziste = "Nepodařilo se načíst knihovnu uloziste.so, program bude ukončen.\n%SLOZKY";
    const QByteArray none;
    QTest::newRow("both missing") << QStringList() << QString() << none << QStringList{noHlasky, noUloziste} << false;
    QTest::newRow("hlasky missing") << QStringList{"uloziste.so"} << QString() << none << QStringList{noHlasky}
                                    << false;
    QTest::newRow("uloziste missing") << QStringList{"hlasky.so"} << QString() << none << QStringList{noUloziste}
                                      << false;
    QTest::newRow("hlasky empty") << QStringList{"uloziste.so"} << "hlasky.so" << QByteArray("")
                                  << QStringList{noHlasky} << false;
    QTest::newRow("hlasky random bytes") << QStringList{"uloziste.so"} << "hlasky.so"
                                         << QByteArray("\x7f"
                                                       "ELF\x02\x01\x01 not really a library",
                                                       32)
                                         << QStringList{noHlasky} << false;
    QTest::newRow("uloziste random bytes") << QStringList{"hlasky.so"} << "uloziste.so" << QByteArray(5000, '\xa5')
                                           << QStringList{noUloziste} << false;
    QTest::newRow("hlasky without about box")
            << QStringList{"uloziste.so"} << "hlasky.so" << none
            << QStringList{"Nepodařilo se načíst funkci ZobrazAboutBox!", warningNoDatabase} << true;
    QTest::newRow("uloziste with one entry") << QStringList{"hlasky.so"} << "uloziste.so" << none
                                             << QStringList{"Nepodařilo se načíst funkci RegistryCtiDatum!",
                                                            "Nepodařilo se načíst funkci RegistryZapisDatum!",
                                                            "Nepodařilo se načíst funkci RegistryZapisRetezec!",
                                                            "Nepodařilo se načíst funkci RegistryCtiInteger!",
                                                            "Nepodařilo se načíst funkci RegistryZapisInteger!",
                                                            "Nepodařilo se načíst funkci RegistryCtiBoolean!",
                                                            "Nepodařilo se načíst funkci RegistryZapisBoolean!",
                                                            warningNoDatabase}
                                             << true;
}

void TstHlavni::missingLibraries()
{
    QFETCH(QStringList, present);
    QFETCH(QString, fake);
    QFETCH(QByteArray, damaged);
    QFETCH(QStringList, expected);
    QFETCH(bool, shown);
    QTemporaryDir programDir;
    const QString program = programFolder(programDir, present, damaged.isNull() ? fake : QString());
    if (!damaged.isNull()) {
        QFile file(programDir.path() + "/Dlls/" + fake);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        // The loader's reason goes to standard error.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Knihovnu .*" + QRegularExpression::escape(fake)
                                                              + " nelze načíst: ."));
    }
    const QString folders = "Knihovny programu se hledají ve složkách " + programDir.path() + "/Dlls/ a "
                            + programDir.path() + "/lib/hospodar/.";
    for (QString &text : expected)
        text.replace("%SLOZKY", folders);
    ScriptedMessages messages;
    TFormHlavni w(program);
    QCOMPARE(messages.texts(), expected);
    QCOMPARE(w.smiBytZobrazen(), shown);
}

void TstHlavni::librariesInDebiansFolder()
{
    QTemporaryDir programDir;
    const QString program = programFolder(programDir, {"hlasky.so", "uloziste.so", "archivace.so"}, QString(),
                                          QStringLiteral("lib/hospodar"));
    ScriptedMessages messages;
    TFormHlavni w(program);
    QCOMPARE(messages.texts(), QStringList{warningNoDatabase});
    QVERIFY(w.smiBytZobrazen());
    QCOMPARE(AdresarKnihoven::slozka(program), programDir.path() + "/lib/hospodar/");
}

void TstHlavni::closingAsksOnlyWithDialogLibrary()
{
    {
        ScriptedMessages messages;
        TFormHlavni w;
        w.show();
        messages.clear();
        messages.answer(false);
        QVERIFY(!w.close());
        QCOMPARE(messages.shapes(), QStringList{shape("Q", "Informace", "Opravdu chcete ukončit program?")});
        // Closing destroys nothing: yes keeps the focus.
        QCOMPARE(messages.messages().first().defaultButton, QString("&Ano"));
        messages.answer(true);
        QVERIFY(w.close());
    }
    QTemporaryDir programDir;
    ScriptedMessages messages;
    TFormHlavni w(programFolder(programDir, {"uloziste.so"}));
    w.show();
    messages.clear();
    QVERIFY(w.close());
    QVERIFY(messages.messages().isEmpty());
}

void TstHlavni::ribbonLayout()
{
    ScriptedMessages messages;
    TFormHlavni w;
    Ribbon &r = w.ribbon();
    QCOMPARE(r.tabText(0), QString("Hlavní"));
    QCOMPARE(r.tabText(1), QString("Nastavení"));
    QCOMPARE(r.tabText(2), QString("Servis"));
    QCOMPARE(r.currentTab(), 2);
    QStringList groups;
    for (RibbonGroup *g : r.groups())
        groups << g->caption();
    QCOMPARE(groups, QStringList({"Finance", "Platby", "Součty plateb", "Auta", "Odečty", "Sumarizace financí", "Účty",
                                  "Kategorie", "Firmy", "Auto / Moto", "Měřiče energií", "Správa databáze",
                                  "Aktualizace", "Nápověda"}));
    QCOMPARE(w.datoveSkupiny(), QStringList({"Finance", "Platby", "Auta", "Odečty", "Účty", "Kategorie", "Firmy",
                                             "Auto / Moto", "Měřiče energií"}));
    QCOMPARE(w.registr().chyby(), QStringList());
    QCOMPARE(r.group("Platby")->buttons().first()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(r.group("Platby")->buttons().last()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void TstHlavni::ribbonIsBuiltAsDeclared()
{
    createDatabase();
    ScriptedMessages messages;
    TFormHlavni w;
    QVERIFY(messages.messages().isEmpty());

    QStringList expected;
    for (const RibbonRow &row : ribbonTable)
        expected << ribbonRow(QString::fromUtf8(row.group), QString::fromUtf8(row.caption),
                              QByteArray(row.size) == "large", QString::fromLatin1(row.keyTip),
                              QString::fromLatin1(row.shortcut), QByteArray(row.start) == "enabled");
    QStringList built;
    for (RibbonGroup *g : w.ribbon().groups()) {
        for (RibbonButton *b : g->buttons()) {
            built << ribbonRow(g->caption(), b->caption(), b->isLarge(), b->keyTip(),
                               b->action()->shortcut().toString(), b->isEnabled());
            // The action carries the caption without "&"; so does the button's own text, which
            // would otherwise register a live Alt+letter. A large button breaks its caption into
            // two lines at the space nearest the middle.
            QCOMPARE(b->action()->text(), QString(b->caption()).remove('&'));
            QCOMPARE(QString(b->text()).replace('\n', ' '), b->action()->text());
            QCOMPARE(b->text().count('\n'), b->isLarge() && b->caption().contains(' ') ? 1 : 0);
            QCOMPARE(b->toolButtonStyle(), b->isLarge() ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        }
    }
    QCOMPARE(built, expected);
}

void TstHlavni::ribbonIsBuiltFromRegistrations()
{
    // Two features share the group "Platby"; the later one registers first, and a group of the
    // last tab comes before those of the first: the places decide the order, not the calls.
    RegistrPrikazu r;
    QVERIFY(r.pridej(
            {.id = IdPrikazu("b_import"), .popisek = "&Import", .skupina = "Platby", .poradi = 30, .keyTip = "I"}));
    QVERIFY(r.pridejSkupinu({.nazev = "Správa", .zalozka = ZalozkaRibbonu::servis, .poradi = 10}));
    QVERIFY(r.pridejSkupinu({.nazev = "Platby", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 20}));
    QVERIFY(r.pridejSkupinu({.nazev = "Finance", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 10}));
    QVERIFY(r.pridej({.id = IdPrikazu("a_smazat"), .popisek = "&Smazat", .skupina = "Platby", .poradi = 20}));
    QVERIFY(r.pridej({.id = IdPrikazu("a_nova"),
                      .popisek = "&Nová",
                      .zkratka = "Ctrl+N",
                      .skupina = "Platby",
                      .poradi = 10,
                      .velikost = VelikostTlacitka::velke}));
    QVERIFY(r.pridej({.id = IdPrikazu("a_prehled"), .popisek = "&Přehled", .skupina = "Finance", .poradi = 10}));
    QVERIFY(r.pridej({.id = IdPrikazu("s_zaloha"), .popisek = "&Záloha", .skupina = "Správa", .poradi = 10}));
    QCOMPARE(r.chyby(), QStringList());

    // An identifier or a group taken already is refused and reported; the first stays.
    QVERIFY(!r.pridej({.id = IdPrikazu("a_nova"), .popisek = "&Jiná", .skupina = "Finance", .poradi = 20}));
    QVERIFY(!r.pridejSkupinu({.nazev = "Platby", .zalozka = ZalozkaRibbonu::servis, .poradi = 20}));
    QCOMPARE(r.chyby().size(), 2);
    QVERIFY(r.chyby().at(0).contains("a_nova"));
    QVERIFY(r.chyby().at(1).contains("Platby"));

    QWidget okno;
    SadaPrikazu prikazy(&okno, r);
    Ribbon ribbon;
    postavRibbon(ribbon, r, prikazy);
    QStringList built;
    for (RibbonGroup *g : ribbon.groups()) {
        for (RibbonButton *b : g->buttons())
            built << ribbonRow(g->caption(), b->caption(), b->isLarge(), b->keyTip(),
                               b->action()->shortcut().toString(), true)
                             + b->action()->objectName();
    }
    QCOMPARE(built, QStringList({ribbonRow("Finance", "&Přehled", false, "", "", true) + "a_prehled",
                                 ribbonRow("Platby", "&Nová", true, "", "Ctrl+N", true) + "a_nova",
                                 ribbonRow("Platby", "&Smazat", false, "", "", true) + "a_smazat",
                                 ribbonRow("Platby", "&Import", false, "I", "", true) + "b_import",
                                 ribbonRow("Správa", "&Záloha", false, "", "", true) + "s_zaloha"}));
    QCOMPARE(prikazy.akce("a_nova")->text(), QString("Nová"));
    QCOMPARE(prikazy.idy(), QStringList({"b_import", "a_smazat", "a_nova", "a_prehled", "s_zaloha"}));

    // A command in a group nobody registered, and two commands in one place, are reported.
    r.pridej({.id = IdPrikazu("c_ztraceny"), .popisek = "&Ztracený", .skupina = "Nikde", .poradi = 10});
    r.pridej({.id = IdPrikazu("c_dvojity"), .popisek = "&Dvojitý", .skupina = "Platby", .poradi = 20});
    QCOMPARE(r.chyby().size(), 4);
    QVERIFY(r.chyby().at(2).contains("c_ztraceny"));
    QVERIFY(r.chyby().at(3).contains("c_dvojity"));
}

void TstHlavni::commandsHaveCaptionsShortcutsAndStartStates_data()
{
    QTest::addColumn<QString>("prikaz");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("new payment") << QString(PrikazyPlateb::actPlatba_Nova) << "Nová platba"
                                 << "Ctrl+N" << true;
    QTest::newRow("settle (no handler)") << QString(PrikazyPlateb::actPlatba_Uhradit) << "Uhradit platbu"
                                         << "Ctrl+U" << false;
    QTest::newRow("duplicate") << QString(PrikazyPlateb::actPlatba_Duplikovat) << "Duplikovat platbu"
                               << "Ctrl+D" << false;
    QTest::newRow("export") << QString(PrikazyPlateb::actPlatby_Do_Excelu) << "Export do XLS"
                            << "" << false;
    QTest::newRow("accounts") << QString(PrikazyCiselniku::actUcty_Prehled) << "Přehled účtů"
                              << "" << true;
    QTest::newRow("edit account") << QString(PrikazyCiselniku::actUcty_editovat) << "Editovat účet"
                                  << "" << false;
    QTest::newRow("vehicle") << QString(PrikazyAut::actAuta_Nove) << "Vozidlo nové"
                             << "" << true;
    QTest::newRow("meters edit") << QString(PrikazyMericu::actMerice_Editovat) << "Editovat měřič"
                                 << "" << false;
    QTest::newRow("restore") << QString(PrikazyServisu::actDatabaze_Obnoveni) << "Obnovení databáze"
                             << "" << true;
}

void TstHlavni::commandsHaveCaptionsShortcutsAndStartStates()
{
    QFETCH(QString, prikaz);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    QAction *a = w.prikazy().akce(prikaz);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->isEnabled(), enabled);
}

void TstHlavni::altLetterDoesNotReachRibbon()
{
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    w.data().QInsUpd1.setText("INSERT INTO ucet (nazev, aktivni) VALUES ('Navíc', 'A')");
    w.data().QInsUpd1.exec();
    w.data().DBConnection.commit();
    int runs = 0;
    for (const QString &prikaz : w.prikazy().idy()) {
        w.prikazy().nastavObsluhu(prikaz, [&runs] { ++runs; });
        w.prikazy().povol(prikaz, true);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    messages.clear();

    // Alt+V, Enter once wiped the database; no Alt+letter reaches a ribbon button.
    QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_Return);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(runs, 0);
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(!w.ribbon().keyTipsShown());
    QCOMPARE(countOf(w, "ucet"), 3);

    // The same letters through the key tips still run the buttons.
    QTest::keyClick(&w, Qt::Key_Alt);
    QTest::keyClick(&w, Qt::Key_S);
    QVERIFY(w.ribbon().visibleKeyTips().contains("V"));
    QTest::keyClick(&w, Qt::Key_V);
    QCOMPARE(runs, 1);
}

void TstHlavni::altLetterBelongsToOverview()
{
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    w.show();
    w.prikazy().spust(PrikazyCiselniku::actUcty_Prehled);
    auto *okno = w.JizVytvorenoMDIOkno<TFormUctyPrehled>();
    QVERIFY(okno);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    messages.clear();
    const auto focused = [&w] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    };

    QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier); // "&Tabulka:"
    QVERIFY(okno->dbgrdPrehled->hasFocus());

    QCOMPARE(okno->model()->rowCount(), 2);
    okno->hcAktivni->setCurrentIndex(1); // inactive accounts only: none
    QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier); // "Filtrov&at", pressed with a short delay
    QTRY_COMPARE(okno->model()->rowCount(), 0);
    QCOMPARE(w.ribbon().currentTab(), 2);

    QTest::keyClick(focused(), Qt::Key_Z, Qt::AltModifier); // "&Zavřít"
    QTRY_VERIFY(!w.JizVytvorenoMDIOkno<TFormUctyPrehled>());
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(!w.ribbon().keyTipsShown());
}

void TstHlavni::replaceQuestionOnRealDialogAnswersNoOnEnter()
{
    createDatabase();
    TFormHlavni w; // the real hlasky.so, no stand-in
    QVERIFY(w.knihovny().hlaskyNacteny());
    w.data().QInsUpd1.setText("INSERT INTO ucet (nazev, aktivni) VALUES ('Navíc', 'A')");
    w.data().QInsUpd1.exec();
    w.data().DBConnection.commit();
    w.show();

    QString question;
    QString focused;
    whenModal([&](QWidget *dialog) {
        question = dialog->windowTitle();
        auto *button = qobject_cast<QPushButton *>(dialog->focusWidget());
        focused = button ? button->text() : QString();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    w.actDatabaze_VytvoreniExecute();
    QCOMPARE(question, QString("Informace"));
    QCOMPARE(focused, QString("&Ne"));
    QVERIFY(w.data().DBConnection.isConnected());
    QCOMPARE(countOf(w, "ucet"), 3);
}

void TstHlavni::lentRoutineIsTakenBackWithItsWindow()
{
    ScriptedMessages messages;
    TFormHlavni w;
    SadaPrikazu &p = w.prikazy();
    int runs = 0;
    auto *lender = new QObject;
    p.pujcObsluhu(PrikazyCiselniku::actUcty_editovat, lender, [&runs] { ++runs; });
    QVERIFY(!p.povoleno(PrikazyCiselniku::actUcty_editovat)); // lent, but still disabled until the window says
    p.povol(PrikazyCiselniku::actUcty_editovat, true);
    w.actDatabaze_VytvoreniExecute();
    p.akce(PrikazyCiselniku::actUcty_editovat)->trigger();
    QCOMPARE(runs, 1);
    delete lender;
    QVERIFY(!p.maObsluhu(PrikazyCiselniku::actUcty_editovat));
    QVERIFY(!p.akce(PrikazyCiselniku::actUcty_editovat)->isEnabled());
    p.akce(PrikazyCiselniku::actUcty_editovat)->trigger();
    QCOMPARE(runs, 1);
}

void TstHlavni::disabledGroupSilencesShortcut()
{
    ScriptedMessages messages;
    TFormHlavni w;
    int runs = 0;
    w.prikazy().nastavObsluhu(PrikazyPlateb::actPlatba_Nova, [&runs] { ++runs; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 0);
    w.actDatabaze_VytvoreniExecute();
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 1);
}

void TstHlavni::altShowsKeyTipsAndRunsCommand()
{
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    int runs = 0;
    w.prikazy().nastavObsluhu(PrikazyPlateb::actPlatba_Nova, [&runs] { ++runs; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Alt);
    QVERIFY(w.ribbon().keyTipsShown());
    QVERIFY(w.ribbon().visibleKeyTips().contains("D"));
    QTest::keyClick(&w, Qt::Key_D);
    QCOMPARE(w.ribbon().currentTab(), 0);
    QVERIFY(w.ribbon().visibleKeyTips().contains("F"));
    QVERIFY(w.ribbon().visibleKeyTips().contains("E"));
    QTest::keyClick(&w, Qt::Key_N);
    QVERIFY(!w.ribbon().keyTipsShown());
    QCOMPARE(runs, 1);
}

void TstHlavni::ribbonFoldsInsteadOfScrolling_data()
{
    QTest::addColumn<int>("sirka");
    QTest::newRow("1920 px: as built") << 1920;
    QTest::newRow("1280 px") << 1280;
    QTest::newRow("1024 px") << 1024;
    QTest::newRow("800 px") << 800;
}

// Every command stays on the screen at every width, reachable by the mouse and by its key tip:
// the ribbon folds its groups instead of scrolling, and at 1280 px it stays as built.
void TstHlavni::ribbonFoldsInsteadOfScrolling()
{
    QFETCH(int, sirka);
    ScriptedMessages messages;
    TFormHlavni w;
    w.actDatabaze_VytvoreniExecute();
    w.resize(sirka, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Ribbon &r = w.ribbon();
    QVERIFY(r.width() <= sirka);
    for (int zalozka : {0, 1, 2}) {
        r.setCurrentTab(zalozka);
        QTest::qWait(20);
        for (QScrollBar *bar : r.findChildren<QScrollBar *>())
            QVERIFY2(!bar->isVisible(), qPrintable(r.tabText(zalozka)));
        int cile = 0;
        for (RibbonGroup *g : r.groups()) {
            if (!g->isVisible())
                continue;
            QVERIFY(r.rect().contains(QRect(g->mapTo(&r, QPoint()), g->size())));
            if (sirka >= 1920)
                QVERIFY2(g->slozeni() == RibbonGroup::Slozeni::zadne,
                         qPrintable(QStringLiteral("%1 in %2 px: %3").arg(g->caption()).arg(r.width()).arg(w.width())));
            if (g->slozeni() == RibbonGroup::Slozeni::tlacitko) {
                QVERIFY(g->skupinoveTlacitko()->isVisible());
                QCOMPARE(g->skupinoveTlacitko()->menu()->actions().size(), g->buttons().size());
                ++cile;
                continue;
            }
            for (RibbonButton *b : g->buttons()) {
                QVERIFY2(b->isVisible() && b->width() >= b->minimumSizeHint().width(), qPrintable(b->caption()));
                QCOMPARE(b->toolTip(), b->action()->text());
                ++cile;
            }
        }
        // Each command or folded group has a key tip of its own.
        QTest::keyClick(&w, Qt::Key_Alt);
        QTest::keyClick(&w, zalozka == 0 ? Qt::Key_D : zalozka == 1 ? Qt::Key_A : Qt::Key_S);
        QStringList tipy = r.visibleKeyTips();
        QCOMPARE(tipy.size(), cile);
        QCOMPARE(tipy.removeDuplicates(), 0);
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
    }

    // Narrower still, the last group of the first tab folds into one button: its key tip drops
    // its commands down, and the command's access letter runs it.
    if (sirka > 800)
        return;
    r.setCurrentTab(0);
    RibbonGroup *posledni = nullptr;
    for (RibbonGroup *g : r.groups())
        if (g->isVisible())
            posledni = g;
    for (int uzsi = sirka; uzsi > 200 && posledni->slozeni() != RibbonGroup::Slozeni::tlacitko; uzsi -= 50) {
        w.resize(uzsi, 600);
        QTest::qWait(20);
    }
    QCOMPARE(posledni->slozeni(), RibbonGroup::Slozeni::tlacitko);
    RibbonButton *prvni = posledni->buttons().first();
    int runs = 0;
    w.prikazy().nastavObsluhu(prvni->action()->objectName(), [&runs] { ++runs; });
    QTest::keyClick(&w, Qt::Key_Alt);
    QTest::keyClick(&w, Qt::Key_D);
    const QString tip = r.visibleKeyTip(posledni->skupinoveTlacitko());
    QVERIFY(!tip.isEmpty());
    const Qt::Key pismeno = Qt::Key(prvni->accessLetter().toUpper().at(0).unicode());
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), pismeno);
    });
    QTest::keyClick(&w, Qt::Key(tip.at(0).unicode()));
    QTRY_COMPARE(runs, 1);
}

void TstHlavni::hintGoesToPanelTwo()
{
    ScriptedMessages messages;
    TFormHlavni w;
    QStatusTipEvent withBar("Krátká|Dlouhá nápověda");
    QCoreApplication::sendEvent(&w, &withBar);
    QCOMPARE(w.panelText(2), QString("Dlouhá nápověda"));
    QStatusTipEvent plain("Celá nápověda");
    QCoreApplication::sendEvent(&w, &plain);
    QCOMPARE(w.panelText(2), QString("Celá nápověda"));
}

QTEST_MAIN(TstHlavni)
#include "tst_hlavni.moc"
