/*
 * The focus colour and key settings are plain fields, read at the next focus change or key press,
 * while SetColorOnDisabled changes the palette at once.
 */
#pragma once
// A list box with a focus colour that can hand the focus on with Enter and the arrow keys.

#include "controls/KeyLikeTab.h"

#include <QColor>
#include <QListWidget>

class TKListBox : public QListWidget
{
    Q_OBJECT

public:
    static inline const QString Version = QStringLiteral("1.16");

    explicit TKListBox(QWidget *parent = nullptr);

    QColor ColorOnDisabled() const { return m_colorOnDisabled; }
    void SetColorOnDisabled(const QColor &color);
    QColor ColorOnFocus() const { return m_colorOnFocus; }
    void SetColorOnFocus(const QColor &color) { m_colorOnFocus = color; }
    bool ColorOnFocusActive() const { return m_colorOnFocusActive; }
    // Switching this on while the list has the focus shows no colour until the next focus-in.
    void SetColorOnFocusActive(bool active) { m_colorOnFocusActive = active; }
    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void SetKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }

signals:
    void OnEnter();
    void OnExit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool LeavesDown(bool ctrl) const;
    bool LeavesUp(bool ctrl) const;
    void SetBackground(const QColor &color);

    QColor m_colorOnDisabled;
    QColor m_colorOnFocus = Qt::yellow;
    bool m_colorOnFocusActive = false;
    // Without keyInLine in this default, the arrows leave the list only together with Ctrl.
    TKeyLikeTab m_keyLikeTab = keyEnter | keyDownUp;
    // The background found at focus-in, put back at focus-out.
    QColor m_rememberedColor;
};
