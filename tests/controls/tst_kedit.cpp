// The typed edit field driven by keys and focus as a person uses it, with Czech separators.

#include "controls/K_Edit.h"
#include "controls/Mujedit.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with a field between two plain text fields, the field set up as in the dialogs.
struct Window
{
    QWidget widget;
    // The three fields start without a parent; adding them to the layout makes them children of
    // widget, which then deletes them.
    TMujEdit *before = new TMujEdit;
    TKEdit *edit = new TKEdit;
    TMujEdit *after = new TMujEdit;
    QStringList errors;

    // The order counts: type and stored text come first, then the test's own settings, and
    // Loaded() last, so that it works on the finished set-up. Settings that call SetValue replace
    // the stored text.
    explicit Window(TTypeEdit type, const QString &stored = QString(),
                    const std::function<void(TKEdit &)> &settings = {})
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        edit->SetEditType(type);
        edit->SetAutoSelect(true);
        edit->SetColorOnFocusActive(true);
        edit->SetColorOnFocus(edit->palette().color(QPalette::Base));
        edit->setText(stored);
        if (settings)
            settings(*edit);
        // Collects messages for the tests to compare. A field without this connection opens a
        // message box, as requiredThroughMessageBox shows, and that would block a test.
        QObject::connect(edit, &TKEdit::OnError, edit, [this](const QString &message) { errors << message; });
        edit->Loaded();
        widget.show();
        // Focus starts outside the field, so that Enter() brings it in by a real Tab, with all
        // that entering the field sets off.
        before->setFocus();
    }

    // Returns the result instead of checking it here, because QVERIFY leaves only the function it
    // stands in; the caller has to stop the test.
    bool Ready() { return QTest::qWaitForWindowActive(&widget); }
    void Enter() { QTest::keyClick(before, Qt::Key_Tab); }
    // Tab only asks to leave: after a failed check the focus is in the field again, so tests must
    // not take it for granted that it has moved on.
    void Leave() { QTest::keyClick(edit, Qt::Key_Tab); }
};

} // namespace

// Follows a TKEdit through its cycle: entering selects the text, keys are filtered or rewritten as
// they come, and leaving checks and converts. Three readings are compared: text() as edited,
// Value() as the stored number and PaintedText() as shown with grouping and currency. They may
// differ on purpose, since typing changes the text while the number usually waits for the field to
// be left. Each test sets up its own window.
class TestKEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the tests. The decimal comma in the expected texts depends on this
    // default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia)); }

    void typingMoney()
    {
        Window w(teCurrency, QStringLiteral("0,00"));
        QVERIFY(w.Ready());
        w.Enter();
        QVERIFY(w.edit->hasFocus());
        // Because entering selects everything, the first key typed replaces "0,00" instead of
        // adding to it.
        QCOMPARE(w.edit->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(w.edit, QStringLiteral("12.5"));
        QCOMPARE(w.edit->text(), QStringLiteral("12,5"));
        // The text already has its comma, so a second separator is refused, whether typed as a
        // point or as a comma.
        QTest::keyClicks(w.edit, QStringLiteral(".,"));
        QCOMPARE(w.edit->text(), QStringLiteral("12,5"));
        // The value is still the old one while the user types; it becomes 12.5 only on leaving.
        QCOMPARE(w.edit->Value(), 0.0);
        w.Leave();
        QVERIFY(w.after->hasFocus());
        QCOMPARE(w.edit->Value(), 12.5);
        QCOMPARE(w.edit->text(), QStringLiteral("12,5"));
        QCOMPARE(w.edit->PaintedText(), QStringLiteral("12,5 Kč"));
        // Rendering to a pixmap makes the painting code run; what it draws is not compared.
        QVERIFY(!w.edit->grab().isNull());
    }

    void leavingConverts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("textToValue");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("painted");
        QTest::newRow("money") << int(teCurrency) << true << "1234"
                               << "1234" << 1234.0 << "1 234 Kč";
        // With NumberTextToValue off, the value stays at the 7 set beforehand, and only the text
        // is brought to two decimals.
        QTest::newRow("text only") << int(teCurrency) << false << "1234"
                                   << "1234,00" << 7.0 << "1 234,00 Kč";
        QTest::newRow("negative") << int(teCurrency) << true << "-123456"
                                  << "-123456" << -123456.0 << "-123 456 Kč";
        // Extra decimals are cut, not rounded: rounding 0,129 would give 0,13.
        QTest::newRow("cut decimals") << int(teFloat) << true << "0,129"
                                      << "0,12" << 0.12 << "0,12";
        // An integer field drops the separator keys and keeps the digits around them, so "12,5.0"
        // reads as 1250 and not as 12.
        QTest::newRow("integer refuses separators") << int(teInteger) << true << "12,5.0"
                                                    << "1250" << 1250.0 << "1 250";
        QTest::newRow("letters refused") << int(teCurrency) << true << "1a2b"
                                         << "12" << 12.0 << "12 Kč";
        QTest::newRow("minus after digit refused") << int(teCurrency) << true << "12-"
                                                   << "12" << 12.0 << "12 Kč";
    }

    void leavingConverts()
    {
        QFETCH(int, type);
        QFETCH(bool, textToValue);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, painted);
        Window w(TTypeEdit(type), QString(), [textToValue](TKEdit &edit) {
            edit.Number().NumberTextToValue = textToValue;
            // A known value other than zero shows whether leaving has replaced it. Its text is
            // selected on entering, so the keys of the row overwrite it.
            edit.SetValue(7);
        });
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClicks(w.edit, keys);
        w.Leave();
        QCOMPARE(w.edit->text(), text);
        QCOMPARE(w.edit->Value(), value);
        QCOMPARE(w.edit->PaintedText(), painted);
        QVERIFY(w.errors.isEmpty());
    }

    // A dialog's money field carries its two decimals whatever set its text; the value is the same.
    void fixedDecimalsForMoney()
    {
        Window w(teCurrency, QStringLiteral("0,00"), [](TKEdit &edit) { edit.Number().FixedDecimals = true; });
        QVERIFY(w.Ready());
        w.Enter();
        // One typed decimal is padded to two here; in typingMoney, without FixedDecimals, "12,5"
        // stays as typed.
        QTest::keyClicks(w.edit, QStringLiteral("1234,5"));
        w.Leave();
        QCOMPARE(w.edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(w.edit->Value(), 1234.5);
        QCOMPARE(w.edit->PaintedText(), QStringLiteral("1 234,50 Kč"));
        w.edit->SetValue(-7);
        QCOMPARE(w.edit->PaintedText(), QStringLiteral("-7,00 Kč"));
        // 0.125 is exact in binary, so this fixes how a true half is treated: the result is 0,12,
        // while rounding half up would give 0,13.
        w.edit->SetValue(0.125);
        QCOMPARE(w.edit->text(), QStringLiteral("0,12"));
    }

    void minusAtStart()
    {
        Window w(teCurrency, QStringLiteral("12"));
        QVERIFY(w.Ready());
        w.Enter();
        // Home drops the selection made on entering; otherwise the minus would replace the number
        // instead of standing in front of it.
        QTest::keyClick(w.edit, Qt::Key_Home);
        QTest::keyClicks(w.edit, QStringLiteral("-"));
        QCOMPARE(w.edit->text(), QStringLiteral("-12,00"));
    }

    void loneMinusKeepsText()
    {
        Window w(teCurrency, QString(), [](TKEdit &edit) { edit.SetValue(5); });
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClicks(w.edit, QStringLiteral("-"));
        w.Leave();
        // A lone minus is no number, so the conversion fails. Text and value both stay as they
        // were and the focus still moves on, unlike the limit errors in checksOnLeaving, which
        // keep the user in the field.
        QCOMPARE(w.errors, QStringList{QStringLiteral("'' is not a valid floating point value")});
        QCOMPARE(w.edit->text(), QStringLiteral("-"));
        QCOMPARE(w.edit->Value(), 5.0);
        QVERIFY(w.after->hasFocus());
    }

    void keysMoveFocus()
    {
        Window w(teCurrency, QStringLiteral("0,00"));
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClick(w.edit, Qt::Key_Down);
        QVERIFY(w.after->hasFocus());
        // Focus is given back with the Tab reason so that the field is entered as if by keyboard
        // and selects its text again.
        w.edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.edit, Qt::Key_Up);
        QVERIFY(w.before->hasFocus());
        w.edit->setFocus(Qt::TabFocusReason);
        // The page keys have no target in this field, so they leave the focus where it is.
        QTest::keyClick(w.edit, Qt::Key_PageDown);
        QTest::keyClick(w.edit, Qt::Key_PageUp);
        QVERIFY(w.edit->hasFocus());
        QTest::keyClicks(w.edit, QStringLiteral("3"));
        QTest::keyClick(w.edit, Qt::Key_Return);
        QVERIFY(w.after->hasFocus());
        QCOMPARE(w.edit->text(), QStringLiteral("3"));
    }

    void focusControlTargets()
    {
        // Only the arrows act like Tab here, which is why Return at the end of the test leaves the
        // focus in the field.
        Window w(teInteger, QString(), [](TKEdit &edit) { edit.SetKeyLikeTab(keyDownUp); });
        auto *target = new TMujEdit(&w.widget);
        w.widget.layout()->addWidget(target);
        // An explicit target wins over the tab order: Down would otherwise go to the field after
        // this one, while target comes last.
        w.edit->FocusControl().Down = target;
        // A target also gives a use to Page Up, though the keys acting like Tab are limited to the
        // arrows.
        w.edit->FocusControl().PgUp = w.after;
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClick(w.edit, Qt::Key_Down);
        QVERIFY(target->hasFocus());
        w.edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.edit, Qt::Key_PageUp);
        QVERIFY(w.after->hasFocus());
        w.edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.edit, Qt::Key_Return);
        QVERIFY(w.edit->hasFocus());
    }

    void pasteKeyDoesNothing()
    {
        Window w(teCurrency);
        QVERIFY(w.Ready());
        QApplication::clipboard()->setText(QStringLiteral("abc99"));
        w.Enter();
        QTest::keyClicks(w.edit, QStringLiteral("5"));
        QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit->text(), QStringLiteral("5"));
        w.edit->paste(); // as from the context menu: unfiltered, cleaned when leaving
        QCOMPARE(w.edit->text(), QStringLiteral("5abc99"));
        // Leaving strips what a number cannot hold, so "5abc99" becomes 599, the digits on both
        // sides joined.
        w.Leave();
        QCOMPARE(w.edit->text(), QStringLiteral("599"));
        QCOMPARE(w.edit->Value(), 599.0);
    }

    void emptyingZeroesValue()
    {
        Window w(teCurrency, QString(), [](TKEdit &edit) { edit.Number().NumberNoneDoZero = true; });
        w.edit->SetValue(5);
        QVERIFY(w.Ready());
        w.Enter();
        // The whole text is selected, so a single Backspace empties the field.
        QTest::keyClick(w.edit, Qt::Key_Backspace);
        QCOMPARE(w.edit->text(), QString());
        // With NumberNoneDoZero the value falls to 0 as soon as the text is empty, without waiting
        // for the field to be left; the text "0" follows on leaving.
        QCOMPARE(w.edit->Value(), 0.0);
        w.Leave();
        QCOMPARE(w.edit->text(), QStringLiteral("0"));
    }

    void setUpCleansStoredText()
    {
        // No key is sent to these two fields: set-up alone cuts "12,7" to a whole number. The
        // value stays 0, so stored text is cleaned but not taken over as the value.
        Window integer(teInteger, QStringLiteral("12,7"));
        QCOMPARE(integer.edit->text(), QStringLiteral("12"));
        QCOMPARE(integer.edit->Value(), 0.0);
        Window money(teCurrency, QStringLiteral("0.00"));
        QCOMPARE(money.edit->text(), QStringLiteral("0,00"));
    }

    void checksOnLeaving_data()
    {
        QTest::addColumn<bool>("textToValue");
        QTest::addColumn<double>("valueMin");
        QTest::addColumn<double>("valueMax");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("text");
        // Without conversion to a value, the text itself is checked: 150 exceeds 100, the error is
        // raised, and the last digit is taken off, leaving "15" to be corrected.
        QTest::newRow("above limit") << false << 0.0 << 100.0 << "150"
                                     << "Maximální číselná hodnota je \"100\""
                                     << "15";
        // With conversion on, the value is limited to 100 and written back, so there is no error
        // and the focus may leave.
        QTest::newRow("limited by value") << true << 0.0 << 100.0 << "150"
                                          << ""
                                          << "100";
        // An upper limit of 0 is reported even with conversion on; taking the last digit off "5"
        // leaves an empty text.
        QTest::newRow("upper limit 0") << true << -10.0 << 0.0 << "5"
                                       << "Maximální číselná hodnota je \"0\""
                                       << "";
        // A lower limit of 0 allows no negative number, so the minus key is dropped and "5"
        // remains, within the limits.
        QTest::newRow("minus refused") << true << 0.0 << 100.0 << "-5"
                                       << ""
                                       << "5";
    }

    void checksOnLeaving()
    {
        QFETCH(bool, textToValue);
        QFETCH(double, valueMin);
        QFETCH(double, valueMax);
        QFETCH(QString, keys);
        QFETCH(QString, error);
        QFETCH(QString, text);
        Window w(teCurrency, QString(), [&](TKEdit &edit) {
            edit.Number().Valid = true;
            edit.Number().NumberTextToValue = textToValue;
            edit.Number().ValueMin = valueMin;
            edit.Number().ValueMax = valueMax;
        });
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClicks(w.edit, keys);
        w.Leave();
        // value(0) gives an empty string when nothing was reported, so rows with and without an
        // error share this comparison.
        QCOMPARE(w.errors.value(0), error);
        QCOMPARE(w.edit->hasFocus(), !error.isEmpty());
        QCOMPARE(w.edit->text(), text);
        if (!error.isEmpty()) {
            // After an error the cursor stands at the end with nothing selected, so the next key
            // continues the number instead of replacing it.
            QCOMPARE(w.edit->cursorPosition(), int(text.size()));
            QVERIFY(!w.edit->hasSelectedText());
        }
    }

    void requiredThroughMessageBox()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new TKEdit;
        auto *after = new TMujEdit;
        layout->addWidget(edit);
        layout->addWidget(after);
        edit->SetRequired(true);
        edit->Loaded();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        QString shown;
        // The message box runs its own event loop, so the key click below returns only once the
        // box is closed. The timer has to be queued beforehand to read and accept it from inside
        // that loop.
        QTimer::singleShot(0, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        QSignalSpy exits(edit, &TKEdit::OnExit);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(shown, QStringLiteral("Zadání položky je povinné !"));
        // The offscreen platform does not hand activation back to the window by itself.
        window.activateWindow();
        QTRY_VERIFY(edit->hasFocus());
        // Leaving was refused, so nobody listening to OnExit may be told that the field was left.
        QCOMPARE(exits.count(), 0);
    }

    void keyHookOrder_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("seen");
        // A hook called before the field's rules sees the raw keys, the point and the letter.
        QTest::newRow("window first") << true << ".a";
        // Called after the rules, the hook sees the comma the point was turned into, and nothing
        // of the refused letter.
        QTest::newRow("rules first") << false << ",";
    }

    void keyHookOrder()
    {
        QFETCH(bool, first);
        QFETCH(QString, seen);
        QString keys;
        Window w(teCurrency, QString(), [&](TKEdit &edit) {
            edit.SetKeyFirstInherited(first);
            edit.SetKeyHook([&keys](QKeyEvent *event) {
                keys += event->text();
                // Returning false leaves the key to the field, so both orders end with the same
                // text.
                return false;
            });
        });
        QVERIFY(w.Ready());
        w.Enter();
        QTest::keyClicks(w.edit, QStringLiteral(".a"));
        QCOMPARE(keys, seen);
        QCOMPARE(w.edit->text(), QStringLiteral(","));
    }

    void maskRevisedOnLeaving()
    {
        Window w(teMask, QString(), [](TKEdit &edit) {
            edit.MaskEdit().Mask = QStringLiteral("!99.99.9999");
            edit.MaskEdit().MaskOnExit = moRevision;
            // Without selection the cursor starts on the first place of the mask, and the digits
            // fill it place by place.
            edit.SetAutoSelect(false);
        });
        QVERIFY(w.Ready());
        w.Enter();
        QCOMPARE(w.edit->text(), QStringLiteral("__.__.____"));
        QCOMPARE(w.edit->cursorPosition(), 0);
        QTest::keyClicks(w.edit, QStringLiteral("5x"));
        // Right passes over the day's second place, so "1" lands in the month and the day stays
        // half filled.
        QTest::keyClick(w.edit, Qt::Key_Right);
        QTest::keyClicks(w.edit, QStringLiteral("1"));
        QCOMPARE(w.edit->text(), QStringLiteral("5_.1_.____"));
        QTest::keyClick(w.edit, Qt::Key_Backspace);
        QTest::keyClicks(w.edit, QStringLiteral("1"));
        QTest::keyClick(w.edit, Qt::Key_Right);
        QTest::keyClick(w.edit, Qt::Key_Right);
        QTest::keyClicks(w.edit, QStringLiteral("07"));
        QCOMPARE(w.edit->text(), QStringLiteral("5_.1_.07__"));
        w.Leave();
        // The revision on leaving completes each part: "5_" becomes 05, "1_" becomes 01 and "07__"
        // becomes 2007.
        QCOMPARE(w.edit->text(), QStringLiteral("05.01.2007"));
    }

    void listChoiceByKeys()
    {
        Window w(teComboBox, QString(), [](TKEdit &edit) {
            // Entries are separated by "|"; the part before "‡" is what the field takes as its
            // text. An entry without "‡", such as "Nový", is used whole.
            edit.ComboBox().Items = QStringLiteral("A‡Aktivní|N‡Neaktivní|Nový");
            edit.ComboBox().ItemIndex = 1;
        });
        QVERIFY(w.Ready());
        QVERIFY(w.edit->ButtonVisible());
        QVERIFY(w.edit->isReadOnly());
        QCOMPARE(w.edit->text(), QStringLiteral("N"));
        w.Enter();
        // A letter goes to the next entry beginning with it, whatever its case, and wraps round at
        // the end: from "N" to "Nový" and back to "N". A letter without a match changes nothing.
        QTest::keyClicks(w.edit, QStringLiteral("n"));
        QCOMPARE(w.edit->text(), QStringLiteral("Nový"));
        QTest::keyClicks(w.edit, QStringLiteral("n"));
        QCOMPARE(w.edit->text(), QStringLiteral("N"));
        QTest::keyClicks(w.edit, QStringLiteral("x"));
        QCOMPARE(w.edit->text(), QStringLiteral("N"));
        QTest::keyClick(w.edit, Qt::Key_Delete);
        QCOMPARE(w.edit->text(), QString());
    }

    void dropDownTakesEntry()
    {
        Window w(teComboBox, QString(), [](TKEdit &edit) {
            edit.ComboBox().Items = QStringLiteral("A‡Aktivní|N‡Neaktivní|V‡Všechny");
            edit.ComboBox().ItemIndex = 0;
            edit.SetButtonShortCut(QKeySequence(Qt::ALT | Qt::Key_Down));
        });
        QVERIFY(w.Ready());
        QSignalSpy clicks(w.edit, &TKEdit::OnClickButton);
        int rows = -1;
        // click() does not return while the list is open, so the keys that choose from it are
        // queued first and run in the list's own event loop.
        QTimer::singleShot(0, [&rows] {
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            auto *list = popup->findChild<QListWidget *>();
            // If no popup is found, rows stays at -1 and the comparison after the click fails; the
            // QVERIFY above leaves only this lambda.
            rows = list->count();
            QCOMPARE(list->currentRow(), 0);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        w.edit->Button()->click();
        QCOMPARE(rows, 3);
        QCOMPARE(w.edit->text(), QStringLiteral("N"));
        QCOMPARE(clicks.count(), 1);
        // focusWidget() names the child that holds the window's focus even while the window is
        // inactive; hasFocus() has to wait for activation below.
        QCOMPARE(w.widget.focusWidget(), w.edit);
        w.widget.activateWindow();
        QTRY_VERIFY(w.edit->hasFocus());

        QTimer::singleShot(0,
                           [] { QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Escape); });
        QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(w.edit->text(), QStringLiteral("N"));
        // The shortcut counts as a click on the button, even though Escape closed the list without
        // a choice.
        QCOMPARE(clicks.count(), 2);
    }

    void buttonOfNumberField()
    {
        Window w(teCurrency, QString(), [](TKEdit &edit) {
            edit.SetButtonVisible(true);
            edit.SetButtonWidth(2);
            edit.SetButtonShortCut(QKeySequence(Qt::Key_F2));
        });
        QVERIFY(w.Ready());
        // The requested width of 2 is not taken over; the button comes out 15 wide.
        QCOMPARE(w.edit->Button()->width(), 15);
        QSignalSpy clicks(w.edit, &TKEdit::OnClickButton);
        w.edit->Button()->click();
        QVERIFY(w.edit->hasFocus());
        QTest::keyClick(w.edit, Qt::Key_F2);
        QCOMPARE(clicks.count(), 2);
        w.edit->SetButtonVisible(false);
        // A hidden button is not merely invisible: Button() returns null, so callers must test it
        // before use.
        QVERIFY(!w.edit->Button());
    }
};

QTEST_MAIN(TestKEdit)
#include "tst_kedit.moc"
