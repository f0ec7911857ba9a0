#pragma once
// The date field: day.month.year typed over the mask "  .  .    ", with a button that drops
// down a calendar, and a hook through which the window sees every key before the field.

#include "controls/KeyLikeTab.h"

#include <QDate>
#include <QLineEdit>

#include <functional>

class QCalendarWidget;
class QToolButton;

class TDatumEdit : public QLineEdit
{
    Q_OBJECT

public:
    using KeyHook = std::function<bool(QKeyEvent *)>;

    static inline const QString PrazdnyText = QStringLiteral("  .  .    ");

    explicit TDatumEdit(QWidget *parent = nullptr);

    // The date shown; a null date while the field is empty or holds no valid date.
    QDate Date() const;
    // A null date empties the field.
    void SetDate(const QDate &date);
    bool IsEmpty() const { return text() == PrazdnyText; }
    void Vymaz() { SetDate(QDate()); }

    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void SetKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }
    void SetKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

    void OtevriKalendar();
    QCalendarWidget *Kalendar() const { return m_calendar; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void KeepMask();
    void ApplyMaskKey(int key, QChar digit);
    void PlaceButton();

    QToolButton *m_button = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    TKeyLikeTab m_keyLikeTab;
    KeyHook m_keyHook;
    bool m_keepingMask = false;
};
