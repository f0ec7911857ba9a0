// The value combo and the Enter-as-Tab edit, driven as a person and a window use them.

#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The combo tests check how shown texts pair with hidden values and which signals a selection
// sends; the edit tests put fields in a real window, because moving the focus needs one.
class TestComboMujEdit : public QObject
{
    Q_OBJECT

private:
    // Gives the pairs the indexes 0, 1 and 2, each text with a one-letter value.
    static void FillActiveFlag(THtmlCombo &combo)
    {
        combo.NaplnData(QStringLiteral("Aktivní"), QStringLiteral("A"));
        combo.NaplnData(QStringLiteral("Neaktivní"), QStringLiteral("N"));
        combo.NaplnData(QStringLiteral("Všechny"), QStringLiteral("V"));
    }

private slots:
    // A plain QComboBox selects its first item as soon as one is added, so index -1 shows that
    // NaplnData leaves the choice open.
    void fillingSelectsNothing()
    {
        THtmlCombo combo;
        FillActiveFlag(combo);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.Value(), QString());
        QVERIFY(!combo.isEditable());
    }

    void selectByValueIgnoresCase()
    {
        THtmlCombo combo;
        FillActiveFlag(combo);
        // The spy is created after the filling, so it counts only what the selection by value
        // sends. Zero signals means that setting a value from code does not look like a change to
        // the listeners.
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        combo.NastavPrvekzHodnoty(QStringLiteral("n"));
        QCOMPARE(combo.currentText(), QStringLiteral("Neaktivní"));
        QCOMPARE(combo.Value(), QStringLiteral("N"));
        QCOMPARE(changed.count(), 0);
    }

    void missingValueClearsSelection()
    {
        THtmlCombo combo;
        FillActiveFlag(combo);
        // Something must be selected first, or the unknown value 42 would have nothing to clear.
        combo.NastavPrvekzHodnoty(QStringLiteral("V"));
        combo.NastavPrvekzHodnoty(QStringLiteral("42"));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.Value(), QString());
        // NastavPrvek searches the shown texts where NastavPrvekzHodnoty searches the values; it
        // ignores case as well.
        combo.NastavPrvek(QStringLiteral("všechny"));
        QCOMPARE(combo.Value(), QStringLiteral("V"));
        combo.NastavPrvek(QStringLiteral("Nic"));
        QCOMPARE(combo.currentIndex(), -1);
    }

    // Value 7 belongs to indexes 1 and 2, and the lower one wins. An empty text is an entry like
    // the others: searching for it finds index 0 with the value -1 and does not clear the
    // selection.
    void firstOfDuplicatesAndEmptyText()
    {
        THtmlCombo combo;
        combo.NaplnData(QString(), QStringLiteral("-1"));
        combo.NaplnData(QStringLiteral("Lidl"), QStringLiteral("7"));
        combo.NaplnData(QStringLiteral("Lidl Praha"), QStringLiteral("7"));
        combo.NastavPrvekzHodnoty(QStringLiteral("7"));
        QCOMPARE(combo.currentIndex(), 1);
        combo.NastavPrvek(QString());
        QCOMPARE(combo.Value(), QStringLiteral("-1"));
    }

    void refillStartsFromFirstValue()
    {
        THtmlCombo combo;
        FillActiveFlag(combo);
        combo.clear();
        // The values are emptied along with the items, so that 12 becomes the value of index 0 and
        // does not follow the old A, N and V.
        combo.Values().clear();
        combo.NaplnData(QStringLiteral("Hotovost"), QStringLiteral("12"));
        combo.setCurrentIndex(0);
        QCOMPARE(combo.Value(), QStringLiteral("12"));
    }

    void userChoiceIsSignalled()
    {
        THtmlCombo combo;
        FillActiveFlag(combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy activated(&combo, &QComboBox::activated);
        combo.NastavPrvekzHodnoty(QStringLiteral("A"));
        // QComboBox sends activated only for a user's action. The selection of A from code stays
        // silent, while the Down key moves from index 0 to 1 and signals once.
        QCOMPARE(activated.count(), 0);
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(combo.Value(), QStringLiteral("N"));
    }

    void enterMovesOn_data()
    {
        QTest::addColumn<bool>("enterMoves");
        QTest::newRow("keyEnter") << true;
        QTest::newRow("empty set") << false;
    }

    void enterMovesOn()
    {
        QFETCH(bool, enterMoves);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new TMujEdit;
        auto *next = new TMujEdit;
        layout->addWidget(edit);
        layout->addWidget(next);
        // The first row leaves the field as constructed, which proves that Enter moves on by
        // default; the second takes all keys out of the set.
        if (!enterMoves)
            edit->SetKeyLikeTab({});
        window.show();
        // A widget has the focus only in an active window, so hasFocus() would be false without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QSignalSpy returned(edit, &QLineEdit::returnPressed);
        QTest::keyClicks(edit, QStringLiteral("Lidl"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("Lidl"));
        QCOMPARE(next->hasFocus(), enterMoves);
        // When Enter moves the focus the line edit does not see it, so returnPressed comes only in
        // the row with the empty set.
        QCOMPARE(returned.count(), enterMoves ? 0 : 1);
    }

    // Even with keyDownUp in the set, the arrows neither move the focus nor change the typed text.
    void arrowsStayInField()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new TMujEdit;
        layout->addWidget(edit);
        layout->addWidget(new TMujEdit);
        edit->SetKeyLikeTab(keyEnter | keyDownUp);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Up);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source and not in
// a header.
QTEST_MAIN(TestComboMujEdit)
#include "tst_combo_mujedit.moc"
