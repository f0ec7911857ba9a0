// The shared checks of a text field and a date field: what they leave in the field, what
// they report and where they put the focus.
#include "controls/DatumEdit.h"
#include "controls/Mujedit.h"
#include "frames/Kontroly.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with a field under test and a second field that holds the focus before the check.
template<class Field>
struct Okno
{
    // The window must be active before the focus means anything, hence the wait. The focus then
    // goes to the other field, so if the tested field has it later, something moved it there.
    Okno()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(jine);
        layout->addWidget(pole);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        jine->setFocus();
    }
    // Has to stay the first member: members are initialised in order of declaration, and both
    // fields take this window as their parent. As their parent it also deletes them, so the struct
    // needs no destructor.
    QWidget window;
    QLineEdit *jine = new QLineEdit(&window);
    Field *pole = new Field(&window);
};

} // namespace

class TstKontroly : public QObject
{
    Q_OBJECT

private slots:
    void mujEdit_data();
    void mujEdit();
    void datum_data();
    void datum();
};

// The column left is the text expected in the field after the check, which trims the field itself
// and not only a copy.
void TstKontroly::mujEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("povinna");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("messages");

    // Five characters over the maximum of 40 set in mujEdit().
    const QString dlouhy = QString(45, QLatin1Char('x'));
    QTest::newRow("blanks trimmed") << "  Jan Novák  " << true << true << "Jan Novák" << QStringList();
    QTest::newRow("blanks only, required") << "   " << true << false << "" << QStringList{"Položka musí být zadána"};
    QTest::newRow("blanks only, optional") << "   " << false << true << "" << QStringList();
    QTest::newRow("empty, required") << "" << true << false << "" << QStringList{"Položka musí být zadána"};
    // The field itself never holds more than its maximum (40), so the check finds it cut already.
    QTest::newRow("too long") << dlouhy << true << true << QString(40, QLatin1Char('x')) << QStringList();
}

// The check may change the text, report and move the focus, and all three are compared with the
// row.
void TstKontroly::mujEdit()
{
    QFETCH(QString, text);
    QFETCH(bool, povinna);
    QFETCH(bool, result);
    QFETCH(QString, left);
    QFETCH(QStringList, messages);
    // Created before the check, so that its messages are recorded and do not wait for an answer.
    ScriptedMessages scripted;
    Okno<TMujEdit> okno;
    // Set before the text, so setText() already cuts 45 characters to 40 and the check has nothing
    // to refuse.
    okno.pole->setMaxLength(40);
    okno.pole->setText(text);

    QCOMPARE(KontrolaMujEdit(okno.pole, povinna), result);
    QCOMPARE(okno.pole->text(), left);
    QCOMPARE(scripted.texts(), messages);
    for (const RecordedMessage &m : scripted.messages()) {
        QCOMPARE(m.kind, QString("I"));
        QCOMPARE(m.caption, QString("Informace"));
    }
    // The focus moves to the field exactly when the check fails; after a pass it stays in the
    // other one.
    QCOMPARE(okno.pole->hasFocus(), !result);
}

// Unlike a text field, an optional date left empty or impossible still gives false, only without a
// message. 31022020 means 31 February and fails, 29022020 passes because 2020 is a leap year, and
// 1205 fills in only the day and month.
void TstKontroly::datum_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("povinna");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");

    const QStringList zadat{"Položka musí být zadána"};
    QTest::newRow("31.02. required") << "31022020" << true << false << zadat;
    QTest::newRow("31.02. optional") << "31022020" << false << false << QStringList();
    QTest::newRow("empty mask, required") << "" << true << false << zadat;
    QTest::newRow("empty mask, optional") << "" << false << false << QStringList();
    QTest::newRow("half a date, required") << "1205" << true << false << zadat;
    QTest::newRow("leap day") << "29022020" << true << true << QStringList();
    QTest::newRow("valid, optional") << "01012024" << false << true << QStringList();
}

// The date is typed key by key through the field's mask, then checked from outside the field.
void TstKontroly::datum()
{
    QFETCH(QString, keys);
    QFETCH(bool, povinna);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);
    ScriptedMessages scripted;
    Okno<TDatumEdit> okno;
    okno.pole->setFocus();
    // Typing starts at the beginning of the mask, so the first digits are the day.
    okno.pole->setCursorPosition(0);
    QTest::keyClicks(okno.pole, keys);
    // Moves the focus out again, so the last comparison sees only what the check did.
    okno.jine->setFocus();

    QCOMPARE(KontrolaDatum(okno.pole, povinna), result);
    QCOMPARE(scripted.texts(), messages);
    // The focus follows the message and not the result: an optional bad date returns false but
    // leaves the focus alone.
    QCOMPARE(okno.pole->hasFocus(), !messages.isEmpty());
}

QTEST_MAIN(TstKontroly)
#include "tst_kontroly.moc"
