#pragma once
// The list inside the drop-down of a list-choice field: Enter or a double click takes the
// entry; Esc, the right mouse button or (on request) the mouse leaving it closes it.

#include "controls/K_Box.h"

class TCombo : public TKListBox
{
    Q_OBJECT

public:
    explicit TCombo(QWidget *parent = nullptr);

    bool CloseIfMouseLeave() const { return m_closeIfMouseLeave; }
    void SetCloseIfMouseLeave(bool close) { m_closeIfMouseLeave = close; }

signals:
    void Chosen();
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_closeIfMouseLeave = false;
    bool m_mouseWasInside = false;
};
