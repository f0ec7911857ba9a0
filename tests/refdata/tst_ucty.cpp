// The record-dialog and overview frames, shown on accounts: new, edit, cancel, checks,
// failures, the busy-query guard, the overview's filters, cursor and lent edit command.
#include "app/Ribbon.h"
#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "frames/SadaPrikazu.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UUcet.h"
#include "refdata/UUctyPrehled.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Types a name into the account dialog and presses "&Uložit".
void fillAndSave(QWidget *dlg, const QString &name)
{
    // Replaces what is there, so the helper also works in an edit dialog that has loaded a name,
    // and for a second try after a refusal.
    replaceText(child<TMujEdit>(dlg, "nazev"), name);
    child<QPushButton>(dlg, "BitBtn1")->click();
}

} // namespace

class TstUcty : public QObject
{
    Q_OBJECT

private slots:
    // Every test and data row starts with the same two seeded accounts. The expected ids and
    // counts below are worked out from them.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void keyboardFlowSavesNewAccount();
    void bankNumberIsCheckedAndKept();
    void editLoadsAndWrites();
    void cancelWritesNothing();
    void nameChecks_data();
    void nameChecks();
    void unchangedNameOnEditPasses();
    void failedWriteKeepsTheDialogWithWhatWasTyped();
    void busyQueryGuard();
    void overviewOpensOncePerKind();
    void newAccountShownInOverview();
    void newInactiveAccountOutsideFilterLeavesCursorOnFirstRow();
    void filtersAndClearFilter();
    void editCommandFollowsRowsAndWindow();
    void editCommandEditsRowUnderCursor();
    void enterInFilterMovesOn();
    void modelPassesTester();
    void failingQueryReportsAndLeavesGridEmpty();

private:
    // Opens the overview through its ribbon command. When one is already open, the same window
    // comes back with the rows it had, not queried again.
    TFormUctyPrehled *openOverview()
    {
        m_app->hlavni().prikazy().spust(PrikazyCiselniku::actUcty_Prehled);
        return m_app->hlavni().JizVytvorenoMDIOkno<TFormUctyPrehled>();
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

// Goes through the dialog with Enter alone: name, bank number, check box, save button. Here Enter
// also leaves the check box, and it saves only when the button itself has the focus.
void TstUcty::keyboardFlowSavesNewAccount()
{
    bool visibleAfterEnterInName = false;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Nový účet"));
        auto *nazev = child<TMujEdit>(dlg, "nazev");
        QVERIFY(nazev->hasFocus());
        typeText(nazev, "Spořicí účet");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("cislo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Aktivni"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
        // Read before the last Enter, so it proves that none of the earlier ones closed the
        // dialog.
        visibleAfterEnterInName = dlg->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    int id = 0;
    QVERIFY(UUcet::OtevriNovy(id));
    QVERIFY(visibleAfterEnterInName);
    // The two seeded accounts have ids 1 and 2, so the first new one gets 3.
    QCOMPARE(id, 3);
    QCOMPARE(m_app->scalar("SELECT nazev FROM ucet WHERE id_ucet = 3").toString(), QString("Spořicí účet"));
    QCOMPARE(m_app->scalar("SELECT trim(aktivni) FROM ucet WHERE id_ucet = 3").toString(), QString("A"));
}

// Three dialogs in turn: a new account whose number is first refused and then corrected, an edit
// that shows the stored number, and an attempt to give the same number to another account.
void TstUcty::bankNumberIsCheckedAndKept()
{
    // Starts from an empty list, so the single message counted below comes from the refused
    // number.
    m_app->messages().clear();
    whenModal([](QWidget *dlg) {
        typeText(child<TMujEdit>(dlg, "nazev"), "Účet v bance");
        auto *cislo = child<TMujEdit>(dlg, "cislo");
        // Only the last digit is wrong. The weighted sum of the digits must be divisible by 11:
        // 2000145399 gives 121, which is 11 × 11, while 2000145398 gives 120.
        typeText(cislo, "19-2000145398/0800");
        child<QPushButton>(dlg, "BitBtn1")->click();
        QVERIFY(dlg->isVisible());
        QVERIFY(cislo->hasFocus());
        // The same account as an IBAN: bank 0800, prefix 000019, number 2000145399. It is stored
        // as 19-2000145399/0800.
        replaceText(cislo, "CZ65 0800 0000 1920 0014 5399");
        child<QPushButton>(dlg, "BitBtn1")->click();
    });
    int id = 0;
    QVERIFY(UUcet::OtevriNovy(id));
    QCOMPARE(m_app->messages().texts().size(), 1);
    QVERIFY2(m_app->messages().texts().first().contains("kontrolní číslice"),
             qPrintable(m_app->messages().texts().first()));
    QCOMPARE(m_app->scalar(QString("SELECT cislo FROM ucet_banka WHERE id_ucet = %1").arg(id)).toString(),
             QString("19-2000145399/0800"));
    // The edit shows it; the same number for another account is refused.
    whenModal([](QWidget *dlg) {
        QCOMPARE(child<TMujEdit>(dlg, "cislo")->text(), QString("19-2000145399/0800"));
        child<QPushButton>(dlg, "Zpet")->click();
    });
    // Left by Zpet, so false is the expected result, and the number stays with the account for the
    // next step.
    QVERIFY(!UUcet::OtevriEdit(id));
    m_app->messages().clear();
    whenModal([](QWidget *dlg) {
        typeText(child<TMujEdit>(dlg, "cislo"), "19-2000145399/0800");
        child<QPushButton>(dlg, "BitBtn1")->click();
        QVERIFY(dlg->isVisible());
        child<QPushButton>(dlg, "Zpet")->click();
    });
    // Account 2 asks for a number that already belongs to the account made above. The message
    // gives the number and the name of the account that has it.
    QVERIFY(!UUcet::OtevriEdit(2));
    QCOMPARE(m_app->messages().texts(), QStringList{"Číslo účtu 19-2000145399/0800 už má účet Účet v bance."});
}

// Edits the seeded account 2: checks the loaded name and flag, changes both and reads them back.
void TstUcty::editLoadsAndWrites()
{
    whenModal([](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Editovat účet"));
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Peněženka"));
        auto *aktivni = child<QCheckBox>(dlg, "Aktivni");
        QVERIFY(aktivni->isChecked());
        // Unticked before fillAndSave(), because that call already presses the save button.
        aktivni->setChecked(false);
        fillAndSave(dlg, "Peněženka v kapse");
    });
    QVERIFY(UUcet::OtevriEdit(2));
    // The name and the flag are read as one string, so the final N is the inactive flag.
    QCOMPARE(m_app->scalar("SELECT nazev || aktivni FROM ucet WHERE id_ucet = 2").toString(),
             QString("Peněženka v kapseN"));
}

// Zpet after typing must leave the table with its two seeded accounts.
void TstUcty::cancelWritesNothing()
{
    whenModal([](QWidget *dlg) {
        typeText(child<TMujEdit>(dlg, "nazev"), "Nový");
        child<QPushButton>(dlg, "Zpet")->click();
    });
    int id = 0;
    QVERIFY(!UUcet::OtevriNovy(id));
    // A cancelled dialog sets the id to -1, so the caller's earlier 0 does not survive.
    QCOMPARE(id, -1);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM ucet").toInt(), 2);
}

// Each name is refused with exactly one message. Names are compared trimmed and without regard to
// case, and inactive accounts count as well.
void TstUcty::nameChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("spaces only") << "   "
                                 << "Položka musí být vyplněna!";
    QTest::newRow("same name") << "Peněženka"
                               << "Tento název již existuje.";
    QTest::newRow("other case, spaces") << "  peněženka "
                                        << "Tento název již existuje.";
    QTest::newRow("inactive name") << "Stará kasička"
                                   << "Tento název již existuje.";
    QTest::newRow("emoji") << QString::fromUtf8("Kasička \xF0\x9F\x90\xB7")
                           << "Položka \"Název\" obsahuje znaky, které nelze uložit (například emoji "
                              "nebo znaky cizích písem). Upravte ji, prosím.";
}

// After the refusal the same dialog is given a good name and saved, so each row also shows that a
// refused save does not spoil the next one.
void TstUcty::nameChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Needed only by the row for the inactive name, but added for all, so the final count is
    // always 2 + 1 + 1 = 4.
    m_app->exec("INSERT INTO ucet (nazev, aktivni) VALUES ('Stará kasička', 'N')");
    bool stayedOpen = false;
    whenModal([&](QWidget *dlg) {
        fillAndSave(dlg, typed);
        stayedOpen = dlg->isVisible();
        child<TMujEdit>(dlg, "nazev")->setText("Úplně nový");
        child<QPushButton>(dlg, "BitBtn1")->click();
    });
    int id = 0;
    QVERIFY(UUcet::OtevriNovy(id));
    QVERIFY(stayedOpen);
    // One message in total: the first save caused it and the corrected one passed in silence.
    QCOMPARE(m_app->messages().texts(), QStringList{message});
    QCOMPARE(m_app->scalar("SELECT count(*) FROM ucet").toInt(), 4);
}

// The uniqueness check has to leave out the account being edited; otherwise saving it unchanged
// would find its own name and refuse it.
void TstUcty::unchangedNameOnEditPasses()
{
    whenModal([](QWidget *dlg) { child<QPushButton>(dlg, "BitBtn1")->click(); });
    QVERIFY(UUcet::OtevriEdit(1));
    QVERIFY(m_app->messages().texts().isEmpty());
}

// A refused write keeps the dialog with what was typed; corrected, the same dialog saves.
void TstUcty::failedWriteKeepsTheDialogWithWhatWasTyped()
{
    // Makes the database refuse a name that passes all the dialog's own checks, so the failure
    // happens in the write itself.
    m_app->exec("ALTER TABLE ucet ADD CONSTRAINT zakazany_nazev CHECK (nazev <> 'Zakázaný')");
    bool stayedOpen = false;
    QString kept;
    // Starts as true, the failing value, so the check below cannot pass unless the handler has
    // really run.
    bool inTransaction = true;
    whenModal([&](QWidget *dlg) {
        fillAndSave(dlg, "Zakázaný");
        stayedOpen = dlg->isVisible();
        kept = child<TMujEdit>(dlg, "nazev")->text();
        // Asked while the dialog is still open: a failed write must end its transaction at once
        // and not hold it while the user corrects the text.
        inTransaction = m_app->db().DBConnection.inTransaction();
        fillAndSave(dlg, "Povolený");
    });
    int id = 0;
    QVERIFY(UUcet::OtevriNovy(id));
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QString("Zakázaný"));
    QVERIFY(!inTransaction);
    const QList<RecordedMessage> &m = m_app->messages().messages();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).kind, QString("W"));
    QVERIFY(m.at(0).text.startsWith(QString("Nepořadilo se uložit data\n")));
    // The engine's text belongs in the details, not in the message. The constraint was created
    // without quotes, so its name is reported in capitals.
    QVERIFY2(m.at(0).details.contains("ZAKAZANY_NAZEV"), qPrintable(m.at(0).details));
    QVERIFY(id > 0);
    QCOMPARE(m_app->scalar(QString("SELECT nazev FROM ucet WHERE id_ucet = %1").arg(id)).toString(), "Povolený");
    // The two seeded accounts and the corrected one; the refused attempt left no row behind.
    QCOMPARE(m_app->scalar("SELECT count(*) FROM ucet").toInt(), 3);
}

// Leaves the shared query QPom1 open, as if another task were still using it. The dialog then
// reports the active query each time it needs it and goes on without the result.
void TstUcty::busyQueryGuard()
{
    Query &pom = m_app->db().QPom1;
    pom.setText("SELECT * FROM ucet");
    pom.open();
    whenModal([](QWidget *dlg) {
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString()); // nothing loaded
        fillAndSave(dlg, "Peněženka"); // saved without the uniqueness test
    });
    QVERIFY(UUcet::OtevriEdit(1));
    const QList<RecordedMessage> &m = m_app->messages().messages();
    // One message from loading the record and one from the uniqueness check during the save.
    QCOMPARE(m.size(), 2);
    for (const RecordedMessage &r : m) {
        QCOMPARE(r.caption, QString("Systémová chyba"));
        QCOMPARE(r.text, QString("Detekován aktivní dotaz."));
    }
    pom.close();
    // Account 1 now bears the name of account 2, which shows that the save went through with the
    // uniqueness check skipped.
    QCOMPARE(m_app->scalar("SELECT count(*) FROM ucet WHERE nazev = 'Peněženka'").toInt(), 2);
}

// A second run of the command brings the open window forward and leaves its rows as they were;
// only the filter button queries again.
void TstUcty::overviewOpensOncePerKind()
{
    TFormUctyPrehled *okno = openOverview();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("Přehled účtů"));
    // The parent is the MDI subwindow that holds the form, and that is what gets maximised.
    QVERIFY(okno->parentWidget()->isMaximized());
    QCOMPARE(okno->model()->rowCount(), 2);
    // Added behind the overview's back, to tell a window merely brought forward from one that was
    // queried again.
    m_app->exec("INSERT INTO ucet (nazev, aktivni) VALUES ('Mimo okno', 'A')");
    QCOMPARE(openOverview(), okno);
    QCOMPARE(m_app->hlavni().mdiArea()->subWindowList().size(), 1);
    QCOMPARE(okno->model()->rowCount(), 2); // brought forward, not requeried
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 3);
}

// A saved new account opens the overview with the cursor on it.
void TstUcty::newAccountShownInOverview()
{
    whenModal([](QWidget *dlg) { fillAndSave(dlg, "Bankovní účet"); });
    m_app->hlavni().prikazy().spust(PrikazyCiselniku::actUcty_Novy);
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormUctyPrehled>();
    QVERIFY(okno);
    QCOMPARE(okno->model()->rowCount(), 3);
    QCOMPARE(okno->aktualniKlic(), 3);
    QCOMPARE(okno->aktualniRadek(), 0); // "Bankovní účet" sorts first

    whenModal([](QWidget *dlg) { child<QPushButton>(dlg, "Zpet")->click(); });
    m_app->hlavni().prikazy().spust(PrikazyCiselniku::actUcty_Novy);
    // The second dialog was cancelled, and the window from the first save is still the only one.
    QCOMPARE(m_app->hlavni().mdiArea()->subWindowList().size(), 1);
}

// The new account is inactive while the overview shows active ones, so the refreshed grid has no
// row for it and the cursor falls back to the first. Its name would sort to the top, so if it
// slipped through, the current key would not be 1.
void TstUcty::newInactiveAccountOutsideFilterLeavesCursorOnFirstRow()
{
    TFormUctyPrehled *okno = openOverview();
    whenModal([](QWidget *dlg) {
        child<QCheckBox>(dlg, "Aktivni")->setChecked(false);
        fillAndSave(dlg, "Aaa neaktivní");
    });
    m_app->hlavni().prikazy().spust(PrikazyCiselniku::actUcty_Novy);
    QCOMPARE(okno->model()->rowCount(), 2);
    QCOMPARE(okno->aktualniRadek(), 0);
    QCOMPARE(okno->aktualniKlic(), 1);
}

// The filter entries are 0 for active, 1 for inactive and 2 for all. With one inactive account
// added to the two seeded ones, they give 2, 1 and 3 rows.
void TstUcty::filtersAndClearFilter()
{
    m_app->exec("INSERT INTO ucet (nazev, aktivni) VALUES ('Zrušený', 'N')");
    TFormUctyPrehled *okno = openOverview();
    QCOMPARE(okno->hcAktivni->currentText(), QString("Aktivní"));
    okno->hcAktivni->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 1);
    // The column is asked for in capitals here and in small letters elsewhere; hodnota() has to
    // find it either way.
    QCOMPARE(okno->model()->hodnota(0, "NAZEV").toString(), QString("Zrušený"));
    okno->hcAktivni->setCurrentIndex(2);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 3);
    // Puts the list back on its first entry and queries again, with no click on btnFiltrovat.
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->hcAktivni->currentIndex(), 0);
    QCOMPARE(okno->model()->rowCount(), 2);
    QCOMPARE(okno->aktualniRadek(), 0);
}

// The edit command is lent by the overview. It is disabled before the window opens, enabled while
// there is a row, disabled over an empty grid, and without a handler once the window has closed.
void TstUcty::editCommandFollowsRowsAndWindow()
{
    SadaPrikazu &p = m_app->hlavni().prikazy();
    QVERIFY(!p.povoleno(PrikazyCiselniku::actUcty_editovat));
    TFormUctyPrehled *okno = openOverview();
    QVERIFY(p.povoleno(PrikazyCiselniku::actUcty_editovat));
    okno->hcAktivni->setCurrentIndex(1); // no inactive accounts
    okno->btnFiltrovat->click();
    QVERIFY(!p.povoleno(PrikazyCiselniku::actUcty_editovat));
    okno->btnZrusFiltr->click();
    QVERIFY(p.povoleno(PrikazyCiselniku::actUcty_editovat));
    okno->btnBtnZavrit->click();
    // The window disappears only when the event loop has run, so the check is repeated until it is
    // gone.
    QTRY_VERIFY(!m_app->hlavni().JizVytvorenoMDIOkno<TFormUctyPrehled>());
    QVERIFY(!p.povoleno(PrikazyCiselniku::actUcty_editovat));
    // Being disabled is not enough: a handler left behind would refer to a closed window.
    QVERIFY(!p.maObsluhu(PrikazyCiselniku::actUcty_editovat));
}

void TstUcty::editCommandEditsRowUnderCursor()
{
    TFormUctyPrehled *okno = openOverview();
    // Row 1 and not the first, so a command that ignored the cursor would open the wrong account.
    okno->dbgrdPrehled->setCurrentIndex(okno->model()->index(1, 0)); // "Peněženka"
    whenModal([](QWidget *dlg) {
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Peněženka"));
        fillAndSave(dlg, "Hotovost");
    });
    m_app->hlavni().prikazy().akce(PrikazyCiselniku::actUcty_editovat)->trigger();
    // The refresh after the save finds the account again by its key, although its name has
    // changed.
    QCOMPARE(okno->aktualniKlic(), 2);
    QCOMPARE(okno->model()->hodnota(okno->aktualniRadek(), "nazev").toString(), QString("Hotovost"));
}

void TstUcty::enterInFilterMovesOn()
{
    TFormUctyPrehled *okno = openOverview();
    // The focus and the Alt shortcut work only in an active window, so the test waits for it
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&m_app->hlavni()));
    // The label's shortcut passes the focus to the list it belongs to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); // "&Filtr Aktivní:"
    QVERIFY(okno->hcAktivni->hasFocus());
    QVERIFY(!m_app->hlavni().ribbon().keyTipsShown()); // Alt was not pressed alone
    QTest::keyClick(okno->hcAktivni, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), okno->btnFiltrovat);
    // Enter has moved on without changing the chosen entry.
    QCOMPARE(okno->hcAktivni->currentIndex(), 0);
    // Enter on a focused frame button presses it: "&Zavřít" closes the window.
    okno->btnBtnZavrit->setFocus();
    QTest::keyClick(okno->btnBtnZavrit, Qt::Key_Return);
    // Closing is finished by the event loop, so the check has to wait for it.
    QTRY_VERIFY(!m_app->hlavni().JizVytvorenoMDIOkno<TFormUctyPrehled>());
}

void TstUcty::modelPassesTester()
{
    TFormUctyPrehled *okno = openOverview();
    // Attached before the filter changes, so it follows the signals of the new query and fails the
    // test if the model breaks the rules of Qt's item models.
    QAbstractItemModelTester tester(okno->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    okno->hcAktivni->setCurrentIndex(2);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->data(okno->model()->index(0, 0)).toString(), QString("Běžný účet"));
    // Row 0 has a background of its own and row 1 has none, so the view falls back to its default
    // there.
    QVERIFY(okno->model()->data(okno->model()->index(0, 0), Qt::BackgroundRole).isValid());
    QVERIFY(!okno->model()->data(okno->model()->index(1, 0), Qt::BackgroundRole).isValid());
}

void TstUcty::failingQueryReportsAndLeavesGridEmpty()
{
    TFormUctyPrehled *okno = openOverview();
    QCOMPARE(okno->model()->rowCount(), 2);
    // Removes a column the overview's query needs, so the next query fails while the grid still
    // shows two rows.
    m_app->exec("ALTER TABLE ucet DROP aktivni");
    okno->btnFiltrovat->click();
    QCOMPARE(m_app->messages().messages().size(), 1);
    // Told in Czech; the engine's text only in the details.
    QCOMPARE(m_app->messages().messages().first().kind, QString("W"));
    QVERIFY(m_app->messages().texts().first().startsWith(QString("Údaje se nepodařilo načíst.\n")));
    QVERIFY(m_app->messages().messages().first().details.contains("AKTIVNI"));
    // The old rows are not kept after a failure, and with no row left the edit command is disabled
    // too.
    QCOMPARE(okno->model()->rowCount(), 0);
    QVERIFY(!m_app->hlavni().prikazy().povoleno(PrikazyCiselniku::actUcty_editovat));
    // No override cursor may be left set: it applies to the whole application, so the failing path
    // has to restore it as well.
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TstUcty)
#include "tst_ucty.moc"
