/*
 * Drives modal dialogs from inside a test with single-shot timers, and types into widgets with
 * simulated key events. whenModal must be called before the code that blocks in a dialog, because
 * its timers fire only when an event loop runs, the dialog's own included.
 */
#include "tests/common/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <QtTest>
#include <algorithm>

namespace {

void poll(std::function<void(QWidget *)> action, QWidget *before, QElapsedTimer started, int timeoutMs)
{
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog already open at the whenModal call is skipped, so an action can call whenModal
    // again for a dialog opened on top of its own.
    if (modal && modal != before && modal->isVisible() && modal->isActiveWindow()) {
        // Becomes null if the action deletes the dialog, so the check afterwards never touches a
        // dead widget.
        QPointer<QWidget> dialog = modal;
        action(modal);
        // A dialog that the action left open (a failed check in the test) must not hang the run.
        if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
            qWarning("whenModal: the dialog was left open; closing it");
            if (auto *d = qobject_cast<QDialog *>(dialog.data()))
                d->reject();
            else
                dialog->close();
        }
        return;
    }
    if (started.elapsed() > timeoutMs) {
        qWarning("whenModal: no modal dialog appeared");
        return;
    }
    QTimer::singleShot(10, [=] { poll(action, before, started, timeoutMs); });
}

} // namespace

void whenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    QElapsedTimer started;
    started.start();
    QWidget *before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [=] { poll(action, before, started, timeoutMs); });
}

bool showsModal(const std::function<void()> &action, int waitMs)
{
    bool shown = false;
    // The watch ends before the wait does, so it never outlives `shown`.
    whenModal(
            [&shown](QWidget *w) {
                shown = true;
                w->close();
            },
            qMax(0, waitMs - 100));
    action();
    // The action may return before its dialog appears, so the event loop has to keep running for
    // the timers to find it.
    QTest::qWait(waitMs);
    return shown;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // A letter such as "č" is outside the ASCII range, so it goes as an unknown key that
        // carries its text.
        if (c.unicode() < 0x80 && c.isPrint())
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void replaceText(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // Typing replaces the selection, but empty text presses no key. An emoji is two QChars, which
    // typeText would send as separate halves.
    if (text.isEmpty())
        field->del();
    else if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isHighSurrogate(); }))
        field->insert(text);
    else
        typeText(field, text);
}
