#pragma once
// The keys that move the focus on like Tab, shared by the edit fields and the list box.

#include <QFlags>

enum TKeyLikeTabKey {
    keyInLine = 0x1, // list box only: Down/Up leave the list at its ends
    keyEnter = 0x2,
    keyDownUp = 0x4,
};
Q_DECLARE_FLAGS(TKeyLikeTab, TKeyLikeTabKey)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKeyLikeTab)
