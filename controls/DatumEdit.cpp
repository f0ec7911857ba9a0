/*
 * Holds a date text to a fixed ten-character mask. Digits, Backspace and Delete are turned by
 * ApplyMaskKey into a new text and caret, while a change from elsewhere, such as a paste, is put
 * right by KeepMask, which hangs on textChanged. The calendar writes its choice through SetDate,
 * so it passes the same check.
 */
#include "controls/DatumEdit.h"

#include "controls/MaskText.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {

const QString Maska = QStringLiteral("!99.99.9999");
constexpr QChar Blank = QLatin1Char(' ');
const QString Format = QStringLiteral("dd.MM.yyyy");

} // namespace

TDatumEdit::TDatumEdit(QWidget *parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    m_button->setText(QStringLiteral("▾"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAutoRaise(true);
    m_button->setToolTip(QStringLiteral("Kalendář (Alt+Dolů)"));
    connect(m_button, &QToolButton::clicked, this, &TDatumEdit::OtevriKalendar);
    // Connected before the first setText, so even the starting text goes through KeepMask.
    connect(this, &QLineEdit::textChanged, this, &TDatumEdit::KeepMask);
    setText(PrazdnyText);
    const int digitWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000"));
    setMinimumWidth(digitWidth + 40);
}

QDate TDatumEdit::Date() const
{
    // A half-filled text such as "12.  .    " does not match the format and gives an invalid date.
    return QDate::fromString(text(), Format);
}

void TDatumEdit::SetDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(Format) : PrazdnyText);
}

void TDatumEdit::OtevriKalendar()
{
    // Created at the first opening and then reused; as a child of the field it is deleted with it.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        // The popup flag makes the child a window of its own, which is why it is moved in global
        // coordinates below.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setLocale(QLocale(QLocale::Czech, QLocale::Czechia));
        // One choice can raise both signals; the second run only sets the same date again.
        const auto take = [this](QDate date) {
            SetDate(date);
            m_calendar->hide();
            setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, take);
        connect(m_calendar, &QCalendarWidget::activated, this, take);
    }
    const QDate shown = Date().isValid() ? Date() : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    // The size must be settled here, because the placing below reckons with the calendar's height
    // and width.
    m_calendar->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen *where = screen()) {
        const QRect area = where->availableGeometry();
        // Flips above the field when there is no room below: with the field at 876 to 900, a
        // height of 250 and a screen bottom of 1039, 1150 is too low, so y becomes 626.
        if (below.y() + m_calendar->height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        // The inner max keeps the upper bound from falling under the lower one, which std::clamp
        // forbids, when the calendar is wider than the screen.
        below.setX(std::clamp(below.x(), area.left(), std::max(area.left(), area.right() - m_calendar->width())));
    }
    m_calendar->move(below);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TDatumEdit::keyPressEvent(QKeyEvent *event)
{
    // The hook comes first; when it returns true, the field does nothing with the key.
    if (m_keyHook && m_keyHook(event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Arrow keys can carry the keypad modifier, which would spoil the exact comparison with Alt.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) || key == Qt::Key_F4) {
        OtevriKalendar();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_keyLikeTab.testFlag(keyEnter)) {
        event->accept();
        focusNextChild();
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        ApplyMaskKey(key, QChar());
        return;
    }
    const QString typed = event->text();
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && typed.size() == 1 && typed.at(0).isPrint()) {
        if (typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9'))
            ApplyMaskKey(0, typed.at(0));
        return; // anything else typed is not part of a date
    }
    // Caret movement and shortcuts end up here; a text pasted this way is then fitted by KeepMask.
    QLineEdit::keyPressEvent(event);
}

void TDatumEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TDatumEdit::ApplyMaskKey(int key, QChar digit)
{
    // selectionStart() is -1 without a selection, so the caret position stands in for it.
    MaskText::State state{text(), cursorPosition(), selectionStart() >= 0 ? selectionStart() : cursorPosition(),
                          int(selectedText().size())};
    if (key == Qt::Key_Backspace)
        state = MaskText::Backspace(state, Maska, Blank);
    else if (key == Qt::Key_Delete)
        state = MaskText::Delete(state, Maska, Blank);
    else
        state = MaskText::TypeDigit(state, Maska, digit, Blank);
    // setText moves the caret to the end, so the caret can only be placed afterwards.
    setText(state.text);
    setCursorPosition(state.caret);
}

// Whatever reaches the text (code, a paste through the menu) is brought back to the mask:
// a readable date in another spelling is rewritten, anything else is fitted by position.
void TDatumEdit::KeepMask()
{
    // The setText below raises textChanged again; the flag stops that inner call.
    if (m_keepingMask)
        return;
    const QString current = text();
    QString fitted = MaskText::Fit(current, Maska, Blank);
    if (current.size() != fitted.size() || fitted.at(2) != QLatin1Char('.') || fitted.at(5) != QLatin1Char('.')) {
        // A short spelling such as "1.2.2024" has 8 characters instead of 10, is read here and
        // becomes "01.02.2024".
        const QDate date = QDate::fromString(current.trimmed(), QStringLiteral("d.M.yyyy"));
        fitted = date.isValid() ? date.toString(Format) : MaskText::Fit(QString(), Maska, Blank);
        if (!date.isValid()) {
            // With no readable date, just the digits are kept and typed one by one into an empty
            // mask: "12/3/2024" is fed in as 1, 2, 3, 2, 0, 2, 4.
            QString digits;
            for (const QChar ch : current)
                if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                    digits += ch;
            MaskText::State state{fitted, 0, 0, 0};
            for (const QChar ch : std::as_const(digits))
                state = MaskText::TypeDigit(state, Maska, ch, Blank);
            fitted = state.text;
        }
    }
    if (fitted == current)
        return;
    m_keepingMask = true;
    const int caret = std::min(cursorPosition(), int(fitted.size()));
    setText(fitted);
    setCursorPosition(caret);
    m_keepingMask = false;
}

void TDatumEdit::PlaceButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button is as wide as it is high, but at least 16: a height of 24 and a frame of 2 give
    // 20. The right text margin of the same width keeps the text from running under it.
    const int side = std::max(16, height() - 2 * frame);
    m_button->setGeometry(width() - side - frame, frame, side, height() - 2 * frame);
    setTextMargins(0, 0, side, 0);
}
