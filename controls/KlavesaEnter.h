#pragma once
// Enter as the user means it: the main Enter (Return) and the keypad's Enter are the same key.
// The keypad's one carries Qt::KeypadModifier, which a check for "no modifier" must not count.

#include <QKeyEvent>

namespace KlavesaEnter {

inline bool je(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter with no Shift, Ctrl, Alt or Meta held.
inline bool samotny(const QKeyEvent *event)
{
    return je(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace KlavesaEnter
