// The category dialog and overview: the direction and its stored letter, the follow-up action
// left alone, the keyboard flow, the two filters and the edit command that follows each refresh.
#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "frames/SadaPrikazu.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UKategorie.h"
#include "refdata/UKategoriePrehled.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// The five direction buttons are named Smer0 to Smer4, so index 3 looks for "Smer3". The index is
// also the position of the direction's letter in TFormKategorie::smery().
QRadioButton *radio(QWidget *dlg, int index)
{
    return child<QRadioButton>(dlg, QStringLiteral("Smer%1").arg(index));
}

// Gives the index of the checked direction, or -1 when no button is checked, so a group left
// without a choice cannot be taken for the first direction.
int checkedRadio(QWidget *dlg)
{
    for (int i = 0; i < 5; ++i) {
        if (radio(dlg, i)->isChecked())
            return i;
    }
    return -1;
}

// Clicks the radio item on its round indicator, where a person would.
void choose(QWidget *dlg, int index)
{
    QRadioButton *r = radio(dlg, index);
    // The point lies near the left edge at half height. A click in the middle of the widget could
    // miss, since a radio button reacts only on its indicator and label and may be wider than
    // both.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
}

// The save button is btnUlozit in this dialog. The click is handled before the return, so callers
// can read the dialog's state straight away.
void save(QWidget *dlg)
{
    child<QPushButton>(dlg, "btnUlozit")->click();
}

} // namespace

class TstKategorie : public QObject
{
    Q_OBJECT

private slots:
    // Each test and each data row starts from the seeded categories again, which the exact row
    // counts below rely on.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void keyboardFlowMakesAnExpense();
    void directionStoredAndLoaded_data();
    void directionStoredAndLoaded();
    void unknownDirectionLeavesTheGroupAlone();
    void renamingKeepsTheFollowUpAction();
    void nameChecks_data();
    void nameChecks();
    void filters_data();
    void filters();
    void clearFilterResetsBoth();
    void newCategoryFromRibbonThenEditCommand();
    void enterInDirectionFilterMovesOn();

private:
    // Runs the ribbon command and then fetches the window from the main window by its type, so the
    // tests open the overview the way a user does.
    TFormKategoriePrehled *openOverview()
    {
        m_app->hlavni().prikazy().spust(PrikazyCiselniku::actKategorie_Prehled);
        return m_app->hlavni().JizVytvorenoMDIOkno<TFormKategoriePrehled>();
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

// Enter does not act alike everywhere: it moves on from the name, but in the direction group and
// on the check box it does nothing, and only Tab leaves them. On the save button it saves.
void TstKategorie::keyboardFlowMakesAnExpense()
{
    bool stayedAfterEnterInGroup = false;
    bool stayedAfterEnterInCheckBox = false;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Nová kategorie"));
        QCOMPARE(child<QGroupBox>(dlg, "Smer")->title(), QString(" Směr "));
        // Typed into whatever holds the focus, so the test also depends on the dialog opening with
        // the cursor in the name.
        typeText(QApplication::focusWidget(), "Knihy");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), radio(dlg, 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter must neither close the dialog nor move the focus. Both are noted here and verified
        // after the dialog has closed.
        stayedAfterEnterInGroup = dlg->isVisible() && QApplication::focusWidget() == radio(dlg, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Aktivni"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stayedAfterEnterInCheckBox = dlg->isVisible() && QApplication::focusWidget()->objectName() == "Aktivni";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // "&Uložit"
    });
    int id = 0;
    QVERIFY(UKategorie::OtevriNovy(id));
    QVERIFY(stayedAfterEnterInGroup);
    QVERIFY(stayedAfterEnterInCheckBox);
    QVERIFY(id > 0);
    // Nothing but the name was entered, so the rest are the defaults of a new category: direction
    // V, follow-up action 0, active.
    QCOMPARE(m_app->scalar(QString("SELECT nazev || '|' || smer || '|' || podminena_akce || '|' || aktivni "
                                   "FROM kategorie WHERE id_kategorie = %1")
                                   .arg(id))
                     .toString(),
             QString("Knihy|V|0|A"));
}

// Ties each button index to the letter kept in the database. The letters in button order are V, P,
// Z, N, O.
void TstKategorie::directionStoredAndLoaded_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("letter");
    QTest::newRow("Výdej") << 0 << "V";
    QTest::newRow("Příjem") << 1 << "P";
    QTest::newRow("Počáteční zůstatek") << 2 << "Z";
    QTest::newRow("Převod peněz příjem") << 3 << "N";
    QTest::newRow("Převod peněz výdej") << 4 << "O";
}

// One category goes through a new dialog and then an edit, so the insert, the load and the update
// are each checked for all five directions.
void TstKategorie::directionStoredAndLoaded()
{
    QFETCH(int, index);
    QFETCH(QString, letter);
    whenModal([&](QWidget *dlg) {
        typeText(child<TMujEdit>(dlg, "nazev"), "Směrová");
        choose(dlg, index);
        save(dlg);
    });
    int id = 0;
    QVERIFY(UKategorie::OtevriNovy(id));
    QCOMPARE(m_app->scalar(QString("SELECT smer FROM kategorie WHERE id_kategorie = %1").arg(id)).toString(), letter);

    // Loaded back, then saved with another direction: the update writes the new letter.
    int loaded = -1;
    whenModal([&](QWidget *dlg) {
        loaded = checkedRadio(dlg);
        // Picks the next direction, with the last wrapping round to the first: for index 4, (4 +
        // 1) % 5 is 0, so O becomes V. The new choice always differs from the loaded one, so an
        // update that wrote nothing would be noticed.
        choose(dlg, (index + 1) % 5);
        save(dlg);
    });
    QVERIFY(UKategorie::OtevriEdit(id));
    QCOMPARE(loaded, index);
    // smery() holds the letters in button order, so one character taken at the new index is the
    // letter expected in the row.
    QCOMPARE(m_app->scalar(QString("SELECT smer FROM kategorie WHERE id_kategorie = %1").arg(id)).toString(),
             TFormKategorie::smery().mid((index + 1) % 5, 1));
}

// A stored letter that matches no direction must not upset loading: the name is still filled in,
// and the group stays on its first button.
void TstKategorie::unknownDirectionLeavesTheGroupAlone()
{
    // Inserted directly, because the dialog offers no button that would store X.
    m_app->exec("INSERT INTO kategorie (nazev, smer, aktivni) VALUES ('Divná', 'X', 'A')");
    const int id = m_app->scalar("SELECT id_kategorie FROM kategorie WHERE nazev = 'Divná'").toInt();
    int loaded = -1;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Divná"));
        loaded = checkedRadio(dlg);
        child<QPushButton>(dlg, "Zpet")->click();
    });
    // Closed by Zpet, so the edit reports false.
    QVERIFY(!UKategorie::OtevriEdit(id));
    // The result is 0 and not -1: the first button is still checked, not the whole group cleared.
    QCOMPARE(loaded, 0);
}

// Renames and deactivates the seeded category PHM, which carries follow-up action 2. The update
// has to leave that value as it was, since a rename must not reset it to the 0 a new category
// gets.
void TstKategorie::renamingKeepsTheFollowUpAction()
{
    const int phm = m_app->scalar("SELECT id_kategorie FROM kategorie WHERE nazev = 'PHM'").toInt();
    whenModal([](QWidget *dlg) {
        auto *nazev = child<TMujEdit>(dlg, "nazev");
        // Selects the loaded name, so that the typed text replaces it and is not added to it.
        nazev->selectAll();
        typeText(nazev, "Pohonné hmoty");
        child<QCheckBox>(dlg, "Aktivni")->setChecked(false);
        save(dlg);
    });
    QVERIFY(UKategorie::OtevriEdit(phm));
    QCOMPARE(m_app->scalar(QString("SELECT nazev || '|' || smer || '|' || podminena_akce || '|' || aktivni "
                                   "FROM kategorie WHERE id_kategorie = %1")
                                   .arg(phm))
                     .toString(),
             QString("Pohonné hmoty|V|2|N"));
}

// Each row gives a name, a direction and the one message expected. A name must be unique whatever
// the direction: "Hlavní příjem" is refused also as an expense, and "  jídlo  " is compared
// trimmed and without regard to case.
void TstKategorie::nameChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("message");
    QTest::newRow("spaces only") << "   " << 0 << "Položka musí být vyplněna!";
    QTest::newRow("same name, other direction") << "Hlavní příjem" << 0 << "Tento název již existuje.";
    QTest::newRow("other case, spaces") << "  jídlo  " << 1 << "Tento název již existuje.";
    QTest::newRow("chinese") << QString::fromUtf8("食品") << 0
                             << "Položka \"Název\" obsahuje znaky, které nelze uložit (například emoji "
                                "nebo znaky cizích písem). Upravte ji, prosím.";
}

// Every row ends in a refusal: one message, the dialog still open, and the number of categories
// unchanged.
void TstKategorie::nameChecks()
{
    QFETCH(QString, typed);
    QFETCH(int, direction);
    QFETCH(QString, message);
    const int before = m_app->scalar("SELECT count(*) FROM kategorie").toInt();
    bool stayedOpen = false;
    whenModal([&](QWidget *dlg) {
        auto *nazev = child<TMujEdit>(dlg, "nazev");
        // Puts the text in at once, as if pasted, since Chinese characters cannot be sent key by
        // key.
        nazev->insert(typed);
        choose(dlg, direction);
        save(dlg);
        // Read before Zpet closes the dialog, otherwise it would be false in every case.
        stayedOpen = dlg->isVisible();
        child<QPushButton>(dlg, "Zpet")->click();
    });
    int id = 0;
    QVERIFY(!UKategorie::OtevriNovy(id));
    QVERIFY(stayedOpen);
    QCOMPARE(m_app->messages().texts(), QStringList{message});
    QCOMPARE(m_app->scalar("SELECT count(*) FROM kategorie").toInt(), before);
}

void TstKategorie::filters_data()
{
    // The seed: 27 active categories, 2 incomes, 22 expenses and one of each other direction;
    // the fixture adds one inactive expense.
    QTest::addColumn<int>("aktivni");
    // Positions in the filter list, which are not the button indexes of the dialog: here 0 is all
    // directions, 1 Příjem and 2 Výdej, while in the dialog 0 is Výdej.
    QTest::addColumn<int>("smer");
    QTest::addColumn<int>("rows");
    // The directions add up to this total: 2 + 22 + 1 + 1 + 1 = 27.
    QTest::newRow("active, all") << 0 << 0 << 27;
    QTest::newRow("active, Příjem") << 0 << 1 << 2;
    QTest::newRow("active, Výdej") << 0 << 2 << 22;
    QTest::newRow("active, Převod - příjem") << 0 << 3 << 1;
    QTest::newRow("active, Převod - výdej") << 0 << 4 << 1;
    QTest::newRow("active, Počáteční zůstatek") << 0 << 5 << 1;
    QTest::newRow("inactive, all") << 1 << 0 << 1;
    QTest::newRow("inactive, Příjem") << 1 << 1 << 0;
    // The 27 active categories and the inactive one from the fixture make 28; in the row below,
    // the same one raises the expenses from 22 to 23.
    QTest::newRow("all, all") << 2 << 0 << 28;
    QTest::newRow("all, Výdej") << 2 << 2 << 23;
}

// Sets both filters, queries once, and checks the number of rows, the letter in each row and the
// state of the edit command.
void TstKategorie::filters()
{
    QFETCH(int, aktivni);
    QFETCH(int, smer);
    QFETCH(int, rows);
    m_app->exec("INSERT INTO kategorie (nazev, smer, aktivni) VALUES ('Zrušená', 'V', 'N')");
    TFormKategoriePrehled *okno = openOverview();
    QCOMPARE(okno->windowTitle(), QString("Přehled kategorií"));
    // The entry for all directions and the five directions themselves.
    QCOMPARE(okno->hcSmer->count(), 6);
    okno->hcAktivni->setCurrentIndex(aktivni);
    okno->hcSmer->setCurrentIndex(smer);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), rows);
    // The value behind the chosen entry is the letter itself, so it can be compared with the
    // column directly.
    const QString letter = okno->hcSmer->Value().trimmed();
    // Skipped for the entry for all directions, where the rows carry different letters. The row
    // count was compared just above, so r stays within the model.
    for (int r = 0; r < rows && smer > 0; ++r)
        QCOMPARE(okno->model()->hodnota(r, "smer").toString(), letter);
    // With nothing to edit, the command has to be disabled.
    QCOMPARE(m_app->hlavni().prikazy().povoleno(PrikazyCiselniku::actKategorie_Editovat), rows > 0);
}

// Starts from a combination that finds nothing, then checks that one click on btnZrusFiltr resets
// both lists, queries again and enables the edit command.
void TstKategorie::clearFilterResetsBoth()
{
    TFormKategoriePrehled *okno = openOverview();
    okno->hcAktivni->setCurrentIndex(1);
    // The seed has no inactive income, so together with the inactive filter the grid comes up
    // empty.
    okno->hcSmer->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 0);
    QVERIFY(!m_app->hlavni().prikazy().povoleno(PrikazyCiselniku::actKategorie_Editovat));
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->hcAktivni->currentIndex(), 0);
    QCOMPARE(okno->hcSmer->currentIndex(), 0);
    QCOMPARE(okno->model()->rowCount(), 27);
    // The first row becomes current again, and that is what gives the edit command something to
    // work on.
    QCOMPARE(okno->aktualniRadek(), 0);
    QVERIFY(m_app->hlavni().prikazy().povoleno(PrikazyCiselniku::actKategorie_Editovat));
}

// Creates a category while no overview is open, then edits it through the command the overview
// enables.
void TstKategorie::newCategoryFromRibbonThenEditCommand()
{
    whenModal([](QWidget *dlg) {
        typeText(child<TMujEdit>(dlg, "nazev"), "Nájem");
        choose(dlg, 0);
        save(dlg);
    });
    m_app->hlavni().prikazy().spust(PrikazyCiselniku::actKategorie_Nova);
    // The new command opens the overview by itself after a successful save, so the window exists
    // although the test never asked for it.
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormKategoriePrehled>();
    QVERIFY(okno);
    const int id = m_app->scalar("SELECT id_kategorie FROM kategorie WHERE nazev = 'Nájem'").toInt();
    // Compared by key, because the row depends on where "Nájem" falls among the seeded names.
    QCOMPARE(okno->aktualniKlic(), id);

    whenModal([](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Editovat kategorii"));
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Nájem"));
        choose(dlg, 1);
        save(dlg);
    });
    m_app->hlavni().prikazy().akce(PrikazyCiselniku::actKategorie_Editovat)->trigger();
    // After the refresh the cursor is on the same category again, whichever row it has landed in.
    QCOMPARE(okno->aktualniKlic(), id);
    QCOMPARE(okno->model()->hodnota(okno->aktualniRadek(), "smer").toString(), QString("P"));
}

// Enter goes from one filter to the next and then to the filter button, and Tab goes on to the
// button that clears the filters.
void TstKategorie::enterInDirectionFilterMovesOn()
{
    TFormKategoriePrehled *okno = openOverview();
    // hasFocus() is true only inside the active window, so the test has to wait for activation
    // before it looks at the focus.
    QVERIFY(QTest::qWaitForWindowActive(&m_app->hlavni()));
    okno->hcAktivni->setFocus();
    QTest::keyClick(okno->hcAktivni, Qt::Key_Return);
    QVERIFY(okno->hcSmer->hasFocus());
    QTest::keyClick(okno->hcSmer, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), okno->btnFiltrovat); // after the last filter
    // Enter has only moved the focus and left the chosen direction alone.
    QCOMPARE(okno->hcSmer->currentIndex(), 0);
    QTest::keyClick(okno->btnFiltrovat, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), okno->btnZrusFiltr);
}

QTEST_MAIN(TstKategorie)
#include "tst_kategorie.moc"
