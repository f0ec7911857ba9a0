#pragma once
// The settings groups of the typed edit field that refer to colours and other controls.

#include "controls/K_EditTypes.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

// Settings of teComboBox.
struct TComboBoxEdit
{
    QString Items; // entries separated by "|"; "value‡rest" gives an entry its own value
    int ItemIndex = -1;
    int DropDownCount = 8;
    bool Sorted = false;
    bool ItemActionKey = true;
    bool OffDelKey = false;
    bool CloseIfMouseLeave = false;
    QColor ColorEditOnFocus; // invalid: the tooltip background
};

// Explicit targets of Up, Down, Page Up and Page Down.
struct TFocusControl
{
    QPointer<QWidget> Up;
    QPointer<QWidget> Down;
    QPointer<QWidget> PgUp;
    QPointer<QWidget> PgDown;
};
