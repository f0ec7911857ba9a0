#pragma once
// The small frameless modal window with the entries of a list-choice field.

#include "controls/ListChoice.h"

#include <QDialog>

class TCombo;

class TKEditDropDown : public QDialog
{
    Q_OBJECT

public:
    TKEditDropDown(QWidget *field, const QList<ListChoice::Entry> &entries, int dropDownCount, bool closeIfMouseLeave);

    // Shows the list under (or above) the field; the chosen value, or nothing.
    std::optional<QString> Choose(const QString &current);
    TCombo *List() const { return m_list; }

    static bool IsOpen() { return s_open; }
    static int EffectiveCount(int dropDownCount);

private:
    void Place();

    QWidget *m_field;
    QList<ListChoice::Entry> m_entries;
    int m_rows;
    TCombo *m_list;
    static inline bool s_open = false;
};
