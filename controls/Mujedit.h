#pragma once
// The single-line text field of the dialogs: Enter moves the focus on, as Tab does.

#include "controls/KeyLikeTab.h"

#include <QLineEdit>

#include <functional>

class TMujEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Sees every key before the field; returning true consumes it.
    using KeyHook = std::function<bool(QKeyEvent *)>;

    explicit TMujEdit(QWidget *parent = nullptr);

    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void SetKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }
    void SetKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TKeyLikeTab m_keyLikeTab = keyEnter;
    KeyHook m_keyHook;
};
