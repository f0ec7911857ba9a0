/*
 * Turns keys and mouse events of a list into two signals, Chosen and Cancelled, and leaves the
 * closing to their receiver.
 */
#include "controls/K_Combo.h"

#include <QKeyEvent>
#include <QMouseEvent>

TCombo::TCombo(QWidget *parent) : TKListBox(parent)
{
    // Drops the base class's default, so the arrows just move through the rows.
    SetKeyLikeTab({});
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setMouseTracking(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &TCombo::Chosen);
}

void TCombo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit Chosen();
        return;
    case Qt::Key_Escape:
        emit Cancelled();
        return;
    default:
        TKListBox::keyPressEvent(event);
    }
}

void TCombo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit Cancelled();
        return;
    }
    TKListBox::mousePressEvent(event);
}

void TCombo::enterEvent(QEnterEvent *event)
{
    m_mouseWasInside = true;
    TKListBox::enterEvent(event);
}

void TCombo::leaveEvent(QEvent *event)
{
    TKListBox::leaveEvent(event);
    // Needs an earlier enter event, so a list opened away from the pointer is not cancelled before
    // the mouse has been in it.
    if (m_closeIfMouseLeave && m_mouseWasInside)
        emit Cancelled();
}
