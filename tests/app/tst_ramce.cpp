// The two frames as a new window uses them, built without the main window: the overview's tab
// order and Enter, filters of every kind and their start values, the check before a refresh,
// lent commands with their rules, the selection, colours, a missing column; the record dialog's
// Esc, the accessible names of every field, a dialog without a name, the steps of the openers
// and the failure paths of loading and of the uniqueness count.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "energy/UMeric.h"
#include "frames/PrehledForm.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UFirma.h"
#include "refdata/UKategorie.h"
#include "refdata/UUcet.h"
#include "tests/common/HlavniOknoNadDaty.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"
#include "vehicles/UAuto.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// An overview of accounts declared on the frame with one filter of every kind, added in an
// order unlike the order of creation of the frame's own controls.
class TestPrehled : public TFormPrehled
{
public:
    // Filters are added first, in the order the tab test expects, then columns, then the rules.
    // `sloupce` lets a test ask for a column that the query does not return.
    TestPrehled(const PrehledKontext &kontext, QStringList sloupce = {"nazev", "aktivni"})
        : TFormPrehled(QStringLiteral("Test"), QStringLiteral("id_ucet"), kontext)
    {
        ucet = pridejFiltrCombo(QStringLiteral("&Filtr Účet:"), QStringLiteral("hcUcet"));
        // The start value is given as a function, and "Zruš filtr" has to bring the same date
        // back.
        od = pridejFiltrDatum(QStringLiteral("Datum od:"), QStringLiteral("datum_od"),
                              [] { return QDate(2024, 1, 1); });
        castka = pridejFiltrCislo(QStringLiteral("Uhrazeno od:"), QStringLiteral("keUhrazenoOd"));
        text = pridejFiltrText(QStringLiteral("Poznámka:"), QStringLiteral("mePoznamka"));
        box = pridejFiltrZaskrtnuti(QStringLiteral("Jen neaktivní"), QStringLiteral("cbNeaktivni"), false);
        for (const QString &pole : sloupce)
            pridejSloupec(pole, pole);
        // The text for all accounts takes entry 0, which is why PridejPodminky adds a condition
        // only for an index above 0.
        naplnFiltr(ucet, {.sql = QStringLiteral("SELECT * FROM ucet ORDER BY nazev"),
                          .klic = QStringLiteral("id_ucet"),
                          .prvni = QStringLiteral("všechny účty"),
                          .textChyby = QStringLiteral("Nepořadilo se připravit seznam účtů.")});
        nastavVyber(QAbstractItemView::ExtendedSelection);
        // An invalid QVariant means the window has no colour of its own for the cell, and the
        // shared shading applies. The value is trimmed so that padding from the database cannot
        // hide the "N".
        nastavBarvy([this](int row, const QString &pole, int role) -> QVariant {
            if (role == Qt::ForegroundRole && pole == QLatin1String("nazev")
                && model()->hodnota(row, QStringLiteral("aktivni")).toString().trimmed() == QLatin1String("N"))
                return QColor(255, 0, 0);
            return QVariant();
        });
        // Allowed on the first row only, so a mere cursor move changes the answer and a test can
        // see when the rule is evaluated again.
        pujcEditaci(PrikazyCiselniku::actUcty_editovat, [this] { return aktualniRadek() == 0 && maRadky(); });
        // The rule needs at least two selected rows. The action keeps their numbers in `secteno`,
        // where the test can read them after the command has run.
        pujcPrikaz(
                PrikazyPlateb::actPlatba_Secist_Oznacene, [this] { secteno = vybraneRadky(); },
                [this] { return vybraneRadky().size() > 1; });
    }

    THtmlCombo *ucet;
    TDatumEdit *od;
    TKEdit *castka;
    TMujEdit *text;
    QCheckBox *box;
    // Returned by kontrolaPredObnovou; a test sets it to false to stop the refresh.
    bool povolitObnovu = true;
    // Counts the calls of the check, including those that refuse, so a test can tell a refused
    // refresh from one that skipped the check.
    int kontrol = 0;
    QList<int> secteno;

protected:
    // The fixed text already holds a WHERE, so each condition added later can begin with AND.
    QStringList pevneRadky() const override
    {
        return {QStringLiteral("SELECT id_ucet, nazev, aktivni FROM ucet WHERE id_ucet > 0")};
    }
    // With the box ticked and an account chosen, the query continues after "id_ucet > 0" with "AND
    // aktivni = 'N'" and "AND id_ucet = :PUcet". The key travels as a parameter, not as text.
    void PridejPodminky() override
    {
        if (box->isChecked())
            QPrehled().add(QStringLiteral("AND aktivni = 'N'"));
        // Entry 0 stands for all accounts and -1 for no choice; neither narrows the query.
        if (ucet->currentIndex() > 0) {
            QPrehled().add(QStringLiteral("AND id_ucet = :PUcet"));
            QPrehled().setParam(QStringLiteral("PUcet"), ucet->Value().toInt());
        }
    }
    void PridejRazeni() override { QPrehled().add(QStringLiteral("ORDER BY nazev")); }
    bool kontrolaPredObnovou() override
    {
        ++kontrol;
        return povolitObnovu;
    }
};

// Finds the name a field carries itself: the accessible name first, then a button's caption, which
// is how a check box passes. An empty result sends the caller to look for a label.
QString nazevPole(QWidget *pole)
{
    if (!pole->accessibleName().isEmpty())
        return pole->accessibleName();
    if (auto *button = qobject_cast<QAbstractButton *>(pole))
        return button->text();
    return QString();
}

} // namespace

// Each test gets its own database, message recorder and command set, so a changed schema or a lent
// command does not reach the next test.
class TstRamce : public QObject
{
    Q_OBJECT

private slots:
    // The order follows the dependencies: the commands take m_hlavni and the filled registry, and
    // m_okno takes both the database and the commands, so it comes last.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_messages = std::make_unique<ScriptedMessages>();
        m_hlavni = std::make_unique<QWidget>();
        // The commands the test windows lend, registered by their features as at start-up.
        RegistrPrikazu registr;
        registrujPrikazyCiselniku(registr);
        registrujPrikazyPlateb(registr);
        // cleanup does not clear this plain pointer; it is good until m_hlavni is reset, and the
        // next init replaces it.
        m_prikazy = new SadaPrikazu(m_hlavni.get(), registr);
        m_okno = std::make_unique<HlavniOknoNadDaty>(m_db->db(), *m_prikazy);
    }
    // m_okno goes first because it was handed the database and the commands; the database goes
    // last.
    void cleanup()
    {
        m_okno.reset();
        m_messages.reset();
        m_hlavni.reset();
        m_db.reset();
    }

    void tabOrderIsPanelThenGrid();
    void enterInEachFilterLandsOnNext();
    void enterOnFrameButtonPressesIt();
    void clearFilterResetsEveryKind();
    void checkBeforeRefreshCanStopIt();
    void lentCommandsFollowTheirRules();
    void extendedSelectionAndColours();
    void missingColumnIsReported();
    void escClosesOnlyCancelKindDialogs_data();
    void escClosesOnlyCancelKindDialogs();
    void everyFieldHasAName_data();
    void everyFieldHasAName();
    void copyOpenerLoadsThenBecomesNew();
    void afterSaveStepOnlyAfterSuccessfulWrite();
    void failedLoadIsReported();
    void failedCountIsReportedAndSaves();

private:
    // Points into the current database and command set, so an overview built from it must not
    // outlive the test.
    PrehledKontext kontext() { return {&m_db->db(), m_prikazy}; }
    std::unique_ptr<TestDatabase> m_db;
    // The record dialogs reach the database through it.
    std::unique_ptr<HlavniOknoNadDaty> m_okno;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<QWidget> m_hlavni;
    SadaPrikazu *m_prikazy = nullptr;
};

// Follows the focus chain from the first filter and expects the five filters in the order they
// were added, then the three buttons, then the grid.
void TstRamce::tabOrderIsPanelThenGrid()
{
    TestPrehled okno(kontext());
    const QList<QWidget *> expected
            = {okno.ucet,         okno.od,           okno.castka,       okno.text,        okno.box,
               okno.btnFiltrovat, okno.btnZrusFiltr, okno.btnBtnZavrit, okno.dbgrdPrehled};
    QCOMPARE(okno.filtry(), expected.mid(0, 5));
    QWidget *w = expected.first();
    for (int i = 1; i < expected.size(); ++i) {
        // The chain also links widgets that Tab passes over, such as labels. The loop steps at
        // least once and goes on until it meets an enabled widget that takes focus.
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled());
        QCOMPARE(w, expected.at(i));
    }
}

void TstRamce::enterInEachFilterLandsOnNext()
{
    TestPrehled okno(kontext());
    okno.show();
    // Without an active window setFocus would not change QApplication::focusWidget, and the
    // comparison below would mean nothing.
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    const QList<QWidget *> chain = {okno.ucet, okno.od, okno.castka, okno.text, okno.box, okno.btnFiltrovat};
    // The last entry is only a target: six widgets give five key presses, and Enter on the button
    // itself is left to the next test.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        chain.at(i)->setFocus();
        QTest::keyClick(chain.at(i), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain.at(i + 1));
    }
    QCOMPARE(okno.model()->rowCount(), 0); // Enter in a filter only moves on
}

// Uses both keys, Return on the main block and Enter on the keypad, because Qt reports them as
// different keys.
void TstRamce::enterOnFrameButtonPressesIt()
{
    TestPrehled okno(kontext());
    okno.show();
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    okno.btnFiltrovat->setFocus();
    QTest::keyClick(okno.btnFiltrovat, Qt::Key_Return);
    QCOMPARE(okno.kontrol, 1);
    // Both accounts of the test database are shown, as the filters at their start values leave
    // nothing out.
    QCOMPARE(okno.model()->rowCount(), 2);
    okno.btnBtnZavrit->setFocus();
    QTest::keyClick(okno.btnBtnZavrit, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!okno.isVisible());
}

// Moves all five filters away from their start values, so a kind that is not reset shows up by
// itself.
void TstRamce::clearFilterResetsEveryKind()
{
    TestPrehled okno(kontext());
    QCOMPARE(okno.ucet->currentText(), QString("všechny účty"));
    QCOMPARE(okno.od->Date(), QDate(2024, 1, 1));
    // With two accounts the list has entries 0 to 2, so this picks the last one.
    okno.ucet->setCurrentIndex(2);
    okno.od->SetDate(QDate(2025, 5, 5));
    okno.castka->setText("12");
    okno.text->setText("nájem");
    okno.box->setChecked(true);
    okno.btnZrusFiltr->click();
    QCOMPARE(okno.ucet->currentIndex(), 0);
    QCOMPARE(okno.od->Date(), QDate(2024, 1, 1));
    QVERIFY(okno.castka->text().isEmpty());
    QVERIFY(okno.text->text().isEmpty());
    QVERIFY(!okno.box->isChecked());
    QCOMPARE(okno.kontrol, 0); // "Zruš filtr" refreshes without the check
    // Two rows show that the query ran with the filters already cleared; the chosen account alone
    // would have given one row at most.
    QCOMPARE(okno.model()->rowCount(), 2);
}

// A refused check must leave the grid as it was, here empty, and must not block the next attempt.
void TstRamce::checkBeforeRefreshCanStopIt()
{
    TestPrehled okno(kontext());
    okno.povolitObnovu = false;
    okno.btnFiltrovat->click();
    QCOMPARE(okno.kontrol, 1);
    QCOMPARE(okno.model()->rowCount(), 0);
    okno.povolitObnovu = true;
    okno.btnFiltrovat->click();
    QCOMPARE(okno.model()->rowCount(), 2);
}

// Evaluates the rules at each moment they may change: before the first refresh, after it, on a
// cursor move, on a selection change and after closing.
void TstRamce::lentCommandsFollowTheirRules()
{
    auto okno = std::make_unique<TestPrehled>(kontext());
    QVERIFY(m_prikazy->maObsluhu(PrikazyCiselniku::actUcty_editovat));
    QVERIFY(!m_prikazy->povoleno(PrikazyCiselniku::actUcty_editovat)); // no rows before the first refresh
    okno->SQL_Refresh(-1);
    QVERIFY(m_prikazy->povoleno(PrikazyCiselniku::actUcty_editovat)); // first row
    // Row 1 is the second row, while the edit rule accepts row 0 only.
    okno->dbgrdPrehled->setCurrentIndex(okno->model()->index(1, 0));
    QVERIFY(!m_prikazy->povoleno(PrikazyCiselniku::actUcty_editovat)); // the rule is evaluated on a cursor move
    QVERIFY(!m_prikazy->povoleno(PrikazyPlateb::actPlatba_Secist_Oznacene));
    okno->dbgrdPrehled->selectAll();
    QVERIFY(m_prikazy->povoleno(PrikazyPlateb::actPlatba_Secist_Oznacene)); // and on a selection change
    m_prikazy->spust(PrikazyPlateb::actPlatba_Secist_Oznacene);
    QCOMPARE(okno->secteno, (QList<int>{0, 1}));
    // The object still exists after close, so the checks below show that the commands are given
    // back on closing and not on destruction.
    okno->close();
    for (IdPrikazu p : {PrikazyCiselniku::actUcty_editovat, PrikazyPlateb::actPlatba_Secist_Oznacene}) {
        QVERIFY(!m_prikazy->maObsluhu(p));
        QVERIFY(!m_prikazy->povoleno(p));
    }
}

// Adds an inactive account, the only kind the window colours red, and compares its cells with
// those of an untouched row.
void TstRamce::extendedSelectionAndColours()
{
    Query q(m_db->db().DBConnection);
    q.setText("INSERT INTO ucet (nazev, aktivni) VALUES ('Zrušený', 'N')");
    q.exec();
    m_db->db().DBConnection.commit();
    TestPrehled okno(kontext());
    QCOMPARE(okno.dbgrdPrehled->selectionMode(), QAbstractItemView::ExtendedSelection);
    okno.SQL_Refresh(-1);
    // Watches the model for breaches of Qt's model rules while the checks below read it.
    QAbstractItemModelTester tester(okno.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(okno.model()->rowCount(), 3);
    const int zruseny = okno.model()->najdi("nazev", "Zrušený");
    // Rows are sorted by name, so the new account lands behind the two existing ones, at index 2.
    QCOMPARE(zruseny, 2);
    // The window's colour over the shared shading; other cells keep the shading.
    QCOMPARE(okno.model()->data(okno.model()->index(zruseny, 0), Qt::ForegroundRole).value<QBrush>().color(),
             QColor(255, 0, 0));
    // The first account is active, so the window's rule returns nothing and the result must equal
    // what the shared function gives for row 0.
    QCOMPARE(okno.model()->data(okno.model()->index(0, 0), Qt::ForegroundRole),
             DBGridDrawColumnCell(0, Qt::ForegroundRole));
    QVERIFY(okno.model()->data(okno.model()->index(zruseny, 1), Qt::BackgroundRole).isValid()); // odd record shaded
}

// Asks for "mesto", which the fixed query does not select, so the frame has a column with no data
// behind it.
void TstRamce::missingColumnIsReported()
{
    TestPrehled okno(kontext(), {"nazev", "mesto"});
    // Has to be set before the refresh. It also makes the test fail if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nevrací sloupce: mesto"));
    okno.SQL_Refresh(-1);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().kind, QString("system"));
    QVERIFY(m_messages->messages().first().text.contains("mesto"));
    QCOMPARE(okno.model()->rowCount(), 2); // the rows are still shown
}

// The number is an index into the `openers` arrays of both tests that use these rows, so rows and
// arrays must keep the same order.
void TstRamce::escClosesOnlyCancelKindDialogs_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<bool>("closes");
    QTest::newRow("account") << 0 << false;
    QTest::newRow("category") << 1 << false;
    QTest::newRow("company") << 2 << false;
    QTest::newRow("meter") << 3 << false;
    QTest::newRow("vehicle") << 4 << true;
}

// Types a name, presses Esc and notes whether the dialog is still visible and still holds the
// text. The opener must return false either way, as nothing was saved.
void TstRamce::escClosesOnlyCancelKindDialogs()
{
    QFETCH(int, dialog);
    QFETCH(bool, closes);
    bool openAfterEsc = false;
    QString kept;
    // Set up before the opener is called, because the opener does not return until its dialog is
    // closed.
    whenModal([&](QWidget *dlg) {
        auto *nazev = child<TMujEdit>(dlg, "nazev");
        replaceText(nazev, "Rozepsáno");
        QTest::keyClick(nazev, Qt::Key_Escape);
        openAfterEsc = dlg->isVisible();
        kept = nazev->text();
        // A dialog that ignores Esc has to be left by its button, or the opener would keep
        // waiting.
        if (openAfterEsc)
            child<QPushButton>(dlg, "Zpet")->click();
    });
    int id = 0;
    const std::function<bool(int &)> openers[]
            = {UUcet::OtevriNovy, UKategorie::OtevriNovy, UFirma::OtevriNovy, UMeric::OtevriNovy, UAuto::OtevriNovy};
    QVERIFY(!openers[dialog](id));
    QCOMPARE(openAfterEsc, !closes);
    // The kept text matters only where Esc left the dialog open.
    if (!closes)
        QCOMPARE(kept, QString("Rozepsáno"));
}

void TstRamce::everyFieldHasAName_data()
{
    escClosesOnlyCancelKindDialogs_data();
}

// Collects every nameless input field before failing, so one run lists them all for the dialog.
void TstRamce::everyFieldHasAName()
{
    QFETCH(int, dialog);
    QStringList nameless;
    whenModal([&](QWidget *dlg) {
        for (QWidget *w : dlg->findChildren<QWidget *>()) {
            const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                               || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w);
            // The edit inside a combo box is part of that box, which is checked as a field of its
            // own.
            if (!input || qobject_cast<QLineEdit *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            QString buddy;
            // A label counts only if the field is its buddy; standing beside it is not enough.
            for (QLabel *label : dlg->findChildren<QLabel *>()) {
                if (label->buddy() == w)
                    buddy = label->text();
            }
            if (nazevPole(w).trimmed().isEmpty() && buddy.isEmpty())
                nameless << w->objectName();
        }
        child<QPushButton>(dlg, "Zpet")->click();
    });
    int id = 0;
    const std::function<bool(int &)> openers[]
            = {UUcet::OtevriNovy, UKategorie::OtevriNovy, UFirma::OtevriNovy, UMeric::OtevriNovy, UAuto::OtevriNovy};
    openers[dialog](id);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
}

// Opens account 2 as the source of a new one. The follow-up step runs after loading and before
// showing, when the dialog is already a new record, so saving adds a row instead of changing
// account 2.
void TstRamce::copyOpenerLoadsThenBecomesNew()
{
    bool loadedBeforeShown = false;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Kopie účtu"));
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Peněženka 2"));
        child<QPushButton>(dlg, "BitBtn1")->click();
    });
    int id = 0;
    const bool ok = ZaznamDialog::OtevriZeZaznamu<TFormUcet>(
            2, id, QStringLiteral("Kopie účtu"), {.poNacteni = [&](TFormUcet &d) {
                // Three conditions at once: no key yet, the operation for a new record, and the
                // window not shown so far.
                loadedBeforeShown = d.ID == -1 && d.Operace == QLatin1Char('N') && !d.isVisible();
                auto *nazev = d.findChild<TMujEdit *>("nazev");
                nazev->setText(nazev->text() + " 2");
            }});
    QVERIFY(ok);
    QVERIFY(loadedBeforeShown);
    // The test database starts with two accounts, so the copy gets key 3.
    QCOMPARE(id, 3);
    QCOMPARE(m_db->scalar("SELECT nazev FROM ucet WHERE id_ucet = 3").toString(), QString("Peněženka 2"));
    QCOMPARE(m_db->scalar("SELECT nazev FROM ucet WHERE id_ucet = 2").toString(), QString("Peněženka"));
}

// Uses one step object for two saves, one that succeeds and one the database refuses, so the
// counter must stop at 1.
void TstRamce::afterSaveStepOnlyAfterSuccessfulWrite()
{
    int steps = 0;
    int keySeen = 0;
    const ZaznamDialog::Kroky<TFormUcet> kroky{.poUlozeni = [&](TFormUcet &d) {
        ++steps;
        // The step must already see the new key, the same one the opener hands back in `id`.
        keySeen = d.ID;
    }};
    whenModal([](QWidget *dlg) {
        replaceText(child<TMujEdit>(dlg, "nazev"), "Spoření");
        child<QPushButton>(dlg, "BitBtn1")->click();
    });
    int id = 0;
    QVERIFY(ZaznamDialog::OtevriNovy<TFormUcet>(id, kroky));
    QCOMPARE(steps, 1);
    QCOMPARE(keySeen, id);

    Query q(m_db->db().DBConnection);
    // The engine itself refuses this name, so the write fails after the dialog has accepted the
    // input.
    q.setText("ALTER TABLE ucet ADD CONSTRAINT zakazany CHECK (nazev <> 'Zakázaný')");
    q.exec();
    m_db->db().DBConnection.commit();
    whenModal([](QWidget *dlg) {
        replaceText(child<TMujEdit>(dlg, "nazev"), "Zakázaný");
        child<QPushButton>(dlg, "BitBtn1")->click();
        // The refused write keeps the dialog; the user leaves it.
        child<QPushButton>(dlg, "Zpet")->click();
    });
    QVERIFY(!ZaznamDialog::OtevriNovy<TFormUcet>(id, kroky));
    // `id` held the key of the first save until now, so -1 shows that the opener resets it when
    // nothing is saved.
    QCOMPARE(id, -1);
    QCOMPARE(steps, 1); // a failed write has no follow-up
    QVERIFY(m_messages->texts().first().startsWith(QString("Nepořadilo se uložit data\n")));
}

// A computed column that divides by zero makes the reading of account 1 fail, while adding the
// column succeeds. The test then checks the report and that nothing stays behind.
void TstRamce::failedLoadIsReported()
{
    Query q(m_db->db().DBConnection);
    q.setText("ALTER TABLE ucet ADD chyba COMPUTED BY (1 / 0)");
    q.exec();
    m_db->db().DBConnection.commit();
    bool opened = false;
    whenModal([&](QWidget *dlg) {
        opened = true;
        child<QPushButton>(dlg, "Zpet")->click();
    });
    QVERIFY(!UUcet::OtevriEdit(1));
    QVERIFY(opened); // the dialog still opens
    const QList<RecordedMessage> &m = m_messages->messages();
    // One report: the Czech lines first, the engine's text only in its details, no bare "0".
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).kind, QString("W"));
    QCOMPARE(m.at(0).caption, QString("Upozornění"));
    QVERIFY(m.at(0).text.startsWith(QString("Nepořadilo se načíst data\nDatabáze akci odmítla.")));
    QVERIFY2(m.at(0).details.contains("divide by zero", Qt::CaseInsensitive), qPrintable(m.at(0).details));
    // Catches an error number of zero appended to the engine's text.
    QVERIFY(!m.at(0).details.endsWith(" 0"));
    // The failed load must close its query and give the cursor back, or the next user of either
    // would find them taken.
    QVERIFY(!m_db->db().QPom1.Active());
    QVERIFY(!QApplication::overrideCursor());
}

namespace {

// An account dialog whose uniqueness count cannot run.
class UcetSChybnymPoctem : public TFormUcet
{
public:
    using TFormUcet::TFormUcet;

protected:
    // The table does not exist, so the count fails in the engine while the rest of the dialog
    // works as usual.
    QString sqlExistence() const override { return QStringLiteral("SELECT count(*) pocet FROM neni_tabulka"); }
};

} // namespace

// Enters a name that is already taken. Since the count fails, the dialog has to warn once and save
// all the same.
void TstRamce::failedCountIsReportedAndSaves()
{
    whenModal([](QWidget *dlg) {
        replaceText(child<TMujEdit>(dlg, "nazev"), "Peněženka");
        child<QPushButton>(dlg, "BitBtn1")->click();
    });
    int id = 0;
    QVERIFY(ZaznamDialog::OtevriNovy<UcetSChybnymPoctem>(id));
    QCOMPARE(id, 3); // the check passed: saved without the uniqueness test
    const QList<RecordedMessage> &m = m_messages->messages();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).kind, QString("W"));
    QCOMPARE(m.at(0).caption, QString("Upozornění"));
    QVERIFY(m.at(0).text.startsWith(QString("Nepořadilo se zjistit existenci položky\n")));
    QVERIFY(!m_db->db().QPom1.Active());
    // Two rows of that name show that the duplicate really was written.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM ucet WHERE nazev = 'Peněženka'").toInt(), 2);
}

QTEST_MAIN(TstRamce)
#include "tst_ramce.moc"
