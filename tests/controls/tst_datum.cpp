// The date field: the bare mask when empty, typing over the mask, the calendar, the key hook.

#include "controls/DatumEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QVBoxLayout>

// Drives a TDatumEdit by key events and by direct calls, and compares two readings of its state:
// the masked text and the QDate it yields. Each test builds its own field, so the tests share
// nothing and may run in any order. Where keys are sent, the widget is shown and its window
// awaited first. A text can fill the mask and still name no real day; the text then stays and the
// date is invalid, so both are checked.
class TestDatum : public QObject
{
    Q_OBJECT

private slots:
    void emptyShowsBareMask()
    {
        TDatumEdit edit;
        QCOMPARE(edit.text(), QStringLiteral("  .  .    "));
        QVERIFY(edit.IsEmpty());
        QVERIFY(!edit.Date().isValid());
        edit.SetDate(QDate(2024, 2, 29));
        QCOMPARE(edit.text(), QStringLiteral("29.02.2024"));
        QCOMPARE(edit.Date(), QDate(2024, 2, 29));
        // Clearing goes back to the ten characters of the mask, with its two points, and not to an
        // empty string.
        edit.clear();
        QCOMPARE(edit.text(), QStringLiteral("  .  .    "));
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("whole date") << "05012024"
                                    << "05.01.2024" << QDate(2024, 1, 5);
        // Eleven keys, eight of them digits: the letters and the point are dropped without using
        // up a place.
        QTest::newRow("letters and points ignored") << "0a5.01x2024"
                                                    << "05.01.2024" << QDate(2024, 1, 5);
        // Four digits fill day and month only; the four blank places of the year are enough to
        // make the date invalid.
        QTest::newRow("unfinished") << "0501"
                                    << "05.01.    " << QDate();
        // Each digit fits the mask, so the text is kept; it is the conversion to QDate that fails
        // on 31 February.
        QTest::newRow("impossible day") << "31022024"
                                        << "31.02.2024" << QDate();
    }

    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        TDatumEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.Date(), date);
    }

    void backspaceEmptiesPlace()
    {
        TDatumEdit edit;
        edit.SetDate(QDate(2024, 1, 5));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        // In "05.01.2024" position 5 is just behind the month's second digit, so Backspace blanks
        // the "1" and nothing moves up.
        edit.setCursorPosition(5);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("05.0 .2024"));
        QVERIFY(!edit.Date().isValid());
        // The cursor is left on the blanked place, so "2" completes the month to 02.
        QTest::keyClicks(&edit, QStringLiteral("2"));
        QCOMPARE(edit.Date(), QDate(2024, 2, 5));
    }

    void hookSeesKeysFirst()
    {
        TDatumEdit edit;
        edit.SetKeyHook([&edit](QKeyEvent *event) {
            if (event->text() != QLatin1String("v"))
                return false;
            // The first "v" finds no date and counts from today, giving yesterday; the second
            // finds yesterday and goes one more day back.
            const QDate base = edit.Date().isValid() ? edit.Date() : QDate::currentDate();
            edit.SetDate(base.addDays(-1));
            return true;
        });
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("v"));
        QCOMPARE(edit.Date(), QDate::currentDate().addDays(-1));
        QTest::keyClicks(&edit, QStringLiteral("v"));
        QCOMPARE(edit.Date(), QDate::currentDate().addDays(-2));
    }

    void calendarTakesDate()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new TDatumEdit;
        layout->addWidget(edit);
        edit->SetDate(QDate(2024, 3, 10));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget *calendar = edit->Kalendar();
        QVERIFY(calendar && calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 10));
        calendar->setSelectedDate(QDate(2024, 3, 12));
        // In QCalendarWidget, setting the date emits no activated signal; that comes from the
        // user's Enter or double click, so it is emitted here by hand.
        emit calendar->activated(calendar->selectedDate());
        QVERIFY(!calendar->isVisible());
        QCOMPARE(edit->Date(), QDate(2024, 3, 12));
    }

    void pasteOfAnotherSpelling()
    {
        TDatumEdit edit;
        edit.setText(QStringLiteral("1.2.2024"));
        QCOMPARE(edit.text(), QStringLiteral("01.02.2024"));
        // The field still holds 01.02.2024 here: unreadable text empties it and does not leave the
        // earlier date standing.
        edit.setText(QStringLiteral("nonsense"));
        QVERIFY(edit.IsEmpty());
    }
};

QTEST_MAIN(TestDatum)
#include "tst_datum.moc"
