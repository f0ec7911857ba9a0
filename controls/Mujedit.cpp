#include "controls/Mujedit.h"

#include <QKeyEvent>

TMujEdit::TMujEdit(QWidget *parent) : QLineEdit(parent) { }

void TMujEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_keyHook && m_keyHook(event)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_keyLikeTab.testFlag(keyEnter)) {
        // Accepted here, so that a dialog's default button never sees this Enter.
        event->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
