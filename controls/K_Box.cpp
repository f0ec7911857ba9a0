/*
 * Decides for each key whether it moves within the list or hands the focus on, and swaps the
 * background as the focus comes and goes. LeavesDown and LeavesUp hold the leaving rule for
 * keyPressEvent, and the colour replaced at focus-in is remembered for focus-out.
 */
#include "controls/K_Box.h"

#include <QKeyEvent>

TKListBox::TKListBox(QWidget *parent) : QListWidget(parent), m_colorOnDisabled(palette().color(QPalette::Button))
{
    // The initializer only stores the colour; this call puts it into the palette.
    SetColorOnDisabled(m_colorOnDisabled);
}

void TKListBox::SetColorOnDisabled(const QColor &color)
{
    m_colorOnDisabled = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, color);
    setPalette(colours);
}

void TKListBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (m_keyLikeTab.testFlag(keyDownUp)) {
        const bool down = event->key() == Qt::Key_Down || (enter && m_keyLikeTab.testFlag(keyEnter));
        // Enter counts as Down when keyEnter is set, and steps a row while the list is not to be
        // left. On the last of 3 rows min(3, 2) keeps row 2. A plain Down that does not leave goes
        // to QListWidget.
        if (down && (LeavesDown(ctrl) || enter)) {
            if (LeavesDown(ctrl))
                focusNextChild();
            else
                setCurrentRow(std::min(currentRow() + 1, count() - 1));
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Up && LeavesUp(ctrl)) {
            focusPreviousChild();
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

bool TKListBox::LeavesDown(bool ctrl) const
{
    // Ctrl leaves from any row; without it, keyInLine is needed and the list must be empty or on
    // its last row.
    return ctrl || (m_keyLikeTab.testFlag(keyInLine) && (count() == 0 || currentRow() == count() - 1));
}

bool TKListBox::LeavesUp(bool ctrl) const
{
    return ctrl || (m_keyLikeTab.testFlag(keyInLine) && (count() == 0 || currentRow() == 0));
}

void TKListBox::focusInEvent(QFocusEvent *event)
{
    if (m_colorOnFocusActive) {
        m_rememberedColor = palette().color(QPalette::Active, QPalette::Base);
        SetBackground(m_colorOnFocus);
    }
    QListWidget::focusInEvent(event);
    emit OnEnter();
}

void TKListBox::focusOutEvent(QFocusEvent *event)
{
    // The remembered colour is invalid until a focus-in has stored one, so nothing is restored
    // before that.
    if (m_colorOnFocusActive && m_rememberedColor.isValid())
        SetBackground(m_rememberedColor);
    QListWidget::focusOutEvent(event);
    emit OnExit();
}

void TKListBox::SetBackground(const QColor &color)
{
    QPalette colours = palette();
    // The disabled group is left out, as it belongs to SetColorOnDisabled.
    colours.setColor(QPalette::Active, QPalette::Base, color);
    colours.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(colours);
}
