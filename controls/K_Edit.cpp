/*
 * Runs a line edit whose rules depend on its kind: string, mask, number or list choice. A key
 * passes HandleKeyDown and then HandleCharacter, with the hook before or after them, and only what
 * is left reaches QLineEdit. Gaining the focus runs EnterRules and losing it ExitRules, which
 * reshape the text and report errors; m_focused marks the time between. Loaded applies the
 * settings and is run by the first show or focus if it has not run yet. Without the focus, numbers
 * and text not aligned left are painted by the field itself, so what is seen can differ from
 * text().
 */
#include "controls/K_Edit.h"

#include "controls/K_EditDropDown.h"
#include "controls/ListChoice.h"
#include "controls/MaskText.h"
#include "controls/NumberText.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// The default maximum length of QLineEdit; a smaller one means that a limit has been set.
constexpr int UnlimitedLength = 32767;
const QString Digits = QStringLiteral("0123456789");

// Asks the Czech locale and not that of the system; whatever is not a comma counts as a dot.
QChar LocaleSeparator()
{
    const QString point = QLocale(QLocale::Czech, QLocale::Czechia).decimalPoint();
    return point == QLatin1String(",") ? QLatin1Char(',') : QLatin1Char('.');
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The character a key stands for, as the field's rules see it: Enter, Backspace and the
// clipboard shortcuts arrive as control characters; keys without a character give none.
QChar CharacterOf(const QKeyEvent *event)
{
    if (IsEnterKey(event->key()))
        return QLatin1Char('\r');
    if (event->key() == Qt::Key_Backspace)
        return QLatin1Char('\b');
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl together with Alt is left out, because AltGr can arrive that way and types real
    // characters. Ctrl+C gives 3, the third letter.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event->key() >= Qt::Key_A
        && event->key() <= Qt::Key_Z)
        return QChar(event->key() - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.isEmpty() || (text.size() == 1 && !text.at(0).isPrint()))
        return {};
    return text.at(0);
}

bool Usable(const QWidget *widget)
{
    // isVisible() is also false when a parent is hidden, so a control on a hidden page is not a
    // target.
    return widget && widget->isEnabled() && widget->isVisible();
}

} // namespace

TKEdit::TKEdit(QWidget *parent)
    : QLineEdit(parent),
      m_colorOnDisabled(palette().color(QPalette::Button)),
      m_colorEditOnButt(palette().color(QPalette::ToolTipBase)),
      m_buttonFont(font()),
      m_buttonFontColor(palette().color(QPalette::WindowText))
{
    m_number.DecimalSeparator = LocaleSeparator();
    m_comboBox.ColorEditOnFocus = palette().color(QPalette::ToolTipBase);
    m_unfocusedColor = palette().color(QPalette::Active, QPalette::Base);
    SetColorOnDisabled(m_colorOnDisabled);
    connect(this, &QLineEdit::textChanged, this, &TKEdit::OnTextChanged);
}

void TKEdit::Loaded()
{
    m_loaded = true;
    m_number.DecimalSeparator = LocaleSeparator();
    // Read again here, since the palette may have been changed after the constructor.
    m_unfocusedColor = palette().color(QPalette::Active, QPalette::Base);
    SetColorOnDisabled(m_colorOnDisabled);
    if (m_editType == teComboBox) {
        SetButtonVisible(true);
        // The text of a list choice comes from its list; typing only picks entries, through
        // ChooseByKey.
        setReadOnly(true);
        setText(m_comboBox.ItemIndex >= 0 ? ListChoice::ValueAt(m_comboBox.Items, m_comboBox.ItemIndex) : QString());
    }
    if (JeCiselnyTyp(m_editType)) {
        setAlignment(m_number.RightAlignment ? Qt::AlignRight : Qt::AlignLeft);
        // At least as many decimals are shown as can be entered: Decimal 2 with DecimalShow 0
        // gives 2.
        m_number.DecimalShow = std::max(m_number.Decimal, m_number.DecimalShow);
        m_number.AcceptedChars = NumberText::AcceptedChars(m_editType, m_number);
        // Reformatting the text must not change the value, so it is put back afterwards; only an
        // emptied text makes it 0.
        const double kept = m_value;
        setText(NumberText::SetupText(text(), m_editType, m_number));
        m_value = text().isEmpty() ? 0 : kept;
    }
}

double TKEdit::ShownValue() const
{
    if (!JeCiselnyTyp(m_editType))
        return m_value;
    // Reads the text as it stands now, even in the middle of typing; a text that is no number
    // falls back to the last stored value.
    return NumberText::Read(text(), m_number.DecimalSeparator).value_or(m_value);
}

void TKEdit::SetValue(double value)
{
    const NumberText::Assigned assigned = NumberText::Assign(value, m_editType, m_number);
    // Stored before the text is set, because setText raises OnChange and its receivers may ask for
    // the value. Kinds that are not numbers keep the value and leave their text alone.
    m_value = assigned.value;
    if (!JeCiselnyTyp(m_editType))
        return;
    // With fixed decimals the text gets the same form as on leaving the field; if that fails, the
    // plain assigned text is used.
    if (m_number.FixedDecimals && m_editType != teInteger) {
        const NumberText::Normalized pevne = NumberText::ExitText(assigned.text, m_editType, m_number);
        setText(pevne.ok ? pevne.text : assigned.text);
        return;
    }
    setText(assigned.text);
}

void TKEdit::SetColorOnDisabled(const QColor &color)
{
    m_colorOnDisabled = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, color);
    setPalette(colours);
}

void TKEdit::SetButtonVisible(bool visible)
{
    // Without this return a second call with true would create another button over the first.
    if (visible == ButtonVisible())
        return;
    if (!visible) {
        delete m_button;
        m_button = nullptr;
        // Gives the text back the room that PlaceButton had reserved.
        setTextMargins(0, 0, 0, 0);
        return;
    }
    m_button = new QToolButton(this);
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::PointingHandCursor);
    // The button never takes the focus itself, so pressing it does not run the field's exit rules.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setText(m_buttonCaption);
    SetButtonFont(m_buttonFont, m_buttonFontColor);
    connect(m_button, &QToolButton::clicked, this, &TKEdit::ClickButton);
    PlaceButton();
    // A child added to a parent already on the screen stays hidden until it is shown.
    m_button->show();
}

void TKEdit::SetButtonCaption(const QString &caption)
{
    // Kept even without a button, so that one created later gets the caption.
    m_buttonCaption = caption;
    if (m_button)
        m_button->setText(caption);
}

void TKEdit::SetButtonWidth(int width)
{
    m_buttonWidth = width;
    PlaceButton();
}

QFont TKEdit::ButtonFont() const
{
    return m_button ? m_button->font() : font();
}

void TKEdit::SetButtonFont(const QFont &font, const QColor &color)
{
    m_buttonFont = font;
    // An invalid colour means that the former one stays.
    if (color.isValid())
        m_buttonFontColor = color;
    if (!m_button)
        return;
    m_button->setFont(font);
    QPalette colours = m_button->palette();
    colours.setColor(QPalette::ButtonText, m_buttonFontColor);
    m_button->setPalette(colours);
}

void TKEdit::SetVersion(const QString &ignored)
{
    // The argument is not used; the call only fits the text of a mask field to its mask again.
    Q_UNUSED(ignored);
    if (m_editType == teMask)
        setText(MakeMaskValid());
}

void TKEdit::ClickButton()
{
    // A list choice opens its drop-down before the signal, so receivers of OnClickButton already
    // see the chosen text.
    if (m_editType == teComboBox) {
        OpenDropDown();
    } else {
        setFocus(Qt::OtherFocusReason);
        if (m_colorEditOnButtActive)
            SetBackground(m_colorEditOnButt);
    }
    emit OnClickButton();
    // Directly connected receivers run inside the emit, so the button colour lasts as long as they
    // do and then gives way to the focus or the normal colour.
    if (m_editType != teComboBox && m_colorEditOnButtActive)
        SetBackground(m_colorOnFocusActive ? m_colorOnFocus : m_unfocusedColor);
    update();
}

QString TKEdit::MakeMaskValid() const
{
    return m_editType == teMask ? MaskText::Fit(text(), m_maskEdit.Mask) : QString();
}

void TKEdit::keyPressEvent(QKeyEvent *event)
{
    // Accepted at the start because several branches below return without passing the key on.
    event->accept();
    // m_keyFirstInherited puts the hook before the field's own rules; otherwise it comes after
    // them and sees only keys that they let through.
    if (m_keyFirstInherited && m_keyHook && m_keyHook(event))
        return;
    if (HandleKeyDown(event))
        return;
    QChar ch = CharacterOf(event);
    if (!ch.isNull() && HandleCharacter(ch))
        return;
    // The rules may have replaced the character, for example "a" by "A" in upper-case mode. A new
    // event then carries it, so that the hook and QLineEdit both see the final character.
    if (!ch.isNull() && ch.isPrint() && event->text() != QString(ch)) {
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch));
        if (!m_keyFirstInherited && m_keyHook && m_keyHook(&changed))
            return;
        QLineEdit::keyPressEvent(&changed);
        return;
    }
    if (!m_keyFirstInherited && m_keyHook && m_keyHook(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TKEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed characters go through the same rules as typed ones in the kinds that filter.
    if (m_editType == teString) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text is used; text still being composed is not shown in these kinds.
    const QString committed = event->commitString();
    event->accept();
    for (const QChar ch : committed) {
        // The made-up key press has no key code of its own, so its character alone decides what
        // happens, and the hook sees it like any other.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        keyPressEvent(&key);
    }
}

bool TKEdit::HandleKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    const bool deletion = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (m_editType == teMask && deletion) {
        SavePrevious();
        ApplyMaskKey(key, QChar());
        return true;
    }
    // Deletes the whole entry, not one character. With OffDelKey nothing is deleted, but the key
    // is still used up.
    if (m_editType == teComboBox && deletion) {
        if (!m_comboBox.OffDelKey)
            setText(QString());
        return true;
    }
    const Move move = MoveForKey(event);
    // MoveFocus returns true for each move other than None, so the key ends here even when a page
    // move finds no target.
    if (move != Move::None)
        return MoveFocus(move);
    // The shortcut works only while the button exists.
    if (m_button && !m_buttonShortCut.isEmpty()
        && m_buttonShortCut.matches(QKeySequence(event->keyCombination())) == QKeySequence::ExactMatch) {
        ClickButton();
        return true;
    }
    return false;
}

TKEdit::Move TKEdit::MoveForKey(const QKeyEvent *event) const
{
    // Shift is not in the list, so Shift+Down moves the focus as Down does.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && m_keyLikeTab.testFlag(keyDownUp)) {
        switch (event->key()) {
        case Qt::Key_Down:
            return Move::Next;
        case Qt::Key_Up:
            return Move::Previous;
        case Qt::Key_PageDown:
            return Move::PageNext;
        case Qt::Key_PageUp:
            return Move::PagePrevious;
        default:
            break;
        }
    }
    // Left leaves at position 0 and Right behind the last character, for "abc" at position 3. With
    // a selection the arrow keeps its usual work of removing it.
    if (plain && m_editType == teString && !hasSelectedText()) {
        const TExitString exit = m_stringEdit.ExitString;
        if (event->key() == Qt::Key_Left && cursorPosition() == 0 && (exit == esLeft || exit == esLeftRight))
            return Move::Previous;
        if (event->key() == Qt::Key_Right && cursorPosition() == text().size()
            && (exit == esRight || exit == esLeftRight))
            return Move::Next;
    }
    return Move::None;
}

bool TKEdit::MoveFocus(Move move)
{
    // Next and Previous fall back to the tab order when their control is missing, disabled or
    // hidden; the page moves then do nothing.
    switch (move) {
    case Move::Next:
        if (Usable(m_focusControl.Down))
            m_focusControl.Down->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
        break;
    case Move::Previous:
        if (Usable(m_focusControl.Up))
            m_focusControl.Up->setFocus(Qt::BacktabFocusReason);
        else
            focusPreviousChild();
        break;
    case Move::PageNext:
        if (Usable(m_focusControl.PgDown))
            m_focusControl.PgDown->setFocus(Qt::TabFocusReason);
        break;
    case Move::PagePrevious:
        if (Usable(m_focusControl.PgUp))
            m_focusControl.PgUp->setFocus(Qt::BacktabFocusReason);
        break;
    case Move::None:
        return false;
    }
    return true;
}

// Returns true when the character has been dealt with (discarded, applied or moved on);
// otherwise ch is what the ordinary handling is to insert.
bool TKEdit::HandleCharacter(QChar &ch)
{
    const bool number = JeCiselnyTyp(m_editType);
    const QString accepted = NumberText::AcceptedChars(m_editType, m_number);
    if (number) {
        SavePrevious();
        // Lets the other separator be typed for the field's own: where the comma is used, a dot
        // from the keypad becomes a comma. It applies only if this kind accepts the separator at
        // all.
        if (ch == OtherSeparator() && accepted.contains(ch))
            ch = m_number.DecimalSeparator;
    }
    if (m_editType == teMask) {
        SavePrevious();
        // The Backspace key was handled in HandleKeyDown; what still arrives as '\b' is Ctrl+H,
        // the eighth letter. Dots belong to the mask and are not typed.
        if (ch == QLatin1Char('\b') || ch == QLatin1Char('.'))
            return true;
    }
    // Without keyEnter the character goes on to QLineEdit, which handles Enter in its usual way.
    if (ch == QLatin1Char('\r'))
        return m_keyLikeTab.testFlag(keyEnter) ? MoveFocus(Move::Next) : false;
    if (CharacterByKind(ch))
        return true;
    // Backspace skips the filter, which judges only characters to be inserted, and is left to
    // QLineEdit.
    if (number && ch != QLatin1Char('\b')) {
        const NumberText::Caret caret{cursorPosition(), hasSelectedText() ? selectionStart() : -1,
                                      int(selectedText().size())};
        const std::optional<QChar> passed
                = NumberText::FilterTyped(ch, text(), caret, accepted, m_number.DecimalSeparator);
        if (!passed)
            return true;
        ch = *passed;
    }
    // Conversion comes last, so Filtr is compared with the character as typed: in upper-case mode
    // it must contain "a" for "A" to appear.
    ch = CaseConverted(ch);
    return false;
}

bool TKEdit::CharacterByKind(QChar ch)
{
    // Control characters lie below the space and are not filtered, so shortcuts still work in a
    // string field.
    const bool filtered = m_stringEdit.FiltrUse && ch >= QLatin1Char(' ') && !m_stringEdit.Filtr.contains(ch);
    switch (m_editType) {
    case teString:
        return filtered;
    case teMask:
        if (!filtered && MaskText::AcceptsDigits(m_maskEdit.Mask) && Digits.contains(ch))
            ApplyMaskKey(0, ch);
        // Whatever the character was, it ends here, so QLineEdit never inserts one into a mask by
        // itself.
        return true;
    case teComboBox:
        if (m_comboBox.ItemActionKey && ch.isPrint())
            ChooseByKey(ch);
        // Printable characters are used up whether or not they chose an entry; control characters
        // go on, so copying still works.
        return ch.isPrint();
    default:
        return false;
    }
}

void TKEdit::SavePrevious()
{
    // Taken before a key changes anything. ExitConversion returns to this text and caret when a
    // number fails its check, and PlaceCaret uses the position too.
    m_prevText = text();
    m_prevPos = cursorPosition();
    m_prevValue = m_value;
}

QChar TKEdit::CaseConverted(QChar ch) const
{
    switch (m_caseMode) {
    case cmUpperCase:
        return ch.toUpper();
    case cmLowerCase:
        return ch.toLower();
    case cmProperCase: {
        // A typed character replaces the selection, so its start is the place that counts. After
        // "jan " the place is 4 and the character before it a space, so "n" becomes "N"; elsewhere
        // letters stay as typed and are not lowered.
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        return at == 0 || text().at(at - 1) == QLatin1Char(' ') ? ch.toUpper() : ch;
    }
    case cmNormal:
        break;
    }
    return ch;
}

void TKEdit::ApplyMaskKey(int key, QChar digit)
{
    const QString mask = m_maskEdit.Mask;
    // Without a selection the caret serves as the start, with a length of 0.
    MaskText::State state{text(), cursorPosition(), hasSelectedText() ? selectionStart() : cursorPosition(),
                          int(selectedText().size())};
    if (key == Qt::Key_Backspace)
        state = MaskText::Backspace(state, mask);
    else if (key == Qt::Key_Delete)
        state = MaskText::Delete(state, mask);
    else
        state = MaskText::TypeDigit(state, mask, digit);
    setText(state.text);
    // Must follow setText, which leaves the caret at the end.
    setCursorPosition(state.caret);
}

void TKEdit::ChooseByKey(QChar ch)
{
    const QList<ListChoice::Entry> entries = ListChoice::Parse(m_comboBox.Items, m_comboBox.Sorted);
    // The current text is passed along with the character; when no entry is chosen, the text stays
    // as it is.
    if (const std::optional<QString> chosen = ListChoice::ChooseByKey(entries, text(), ch))
        setText(*chosen);
}

void TKEdit::OpenDropDown()
{
    const QList<ListChoice::Entry> entries = ListChoice::Parse(m_comboBox.Items, m_comboBox.Sorted);
    // An empty list opens nothing, and neither does a second drop-down while one is open.
    if (entries.isEmpty() || TKEditDropDown::IsOpen())
        return;
    setFocus(Qt::OtherFocusReason);
    SetBackground(m_comboBox.ColorEditOnFocus.isValid() ? m_comboBox.ColorEditOnFocus
                                                        : palette().color(QPalette::ToolTipBase));
    // The drop-down lives only in this call, so Choose must bring the result before it returns; no
    // result leaves the text unchanged.
    TKEditDropDown dropDown(this, entries, m_comboBox.DropDownCount, m_comboBox.CloseIfMouseLeave);
    if (const std::optional<QString> chosen = dropDown.Choose(text()))
        setText(*chosen);
    SetBackground(m_colorOnFocusActive ? m_colorOnFocus : m_unfocusedColor);
}

void TKEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_focused)
        return; // back from a menu, a drop-down or another window
    // A field can get the focus before it is first shown, and the enter rules need the settings
    // already applied.
    if (!m_loaded)
        Loaded();
    EnterRules(event->reason());
}

void TKEdit::EnterRules(Qt::FocusReason reason)
{
    // From here on PaintsItself is false, and the repaint switches from the field's own drawing to
    // that of QLineEdit.
    m_focused = true;
    update();
    if (m_editType == teMask)
        setText(MaskText::Revise(text(), m_maskEdit.Mask, m_maskEdit.MaskOnEnter, QDateTime::currentDateTime()));
    if (m_editType == teComboBox)
        m_cursorEndField = cfBegin;
    // The entries stay only in a list choice that has its button.
    if (m_editType != teComboBox || !ButtonVisible())
        m_comboBox.Items.clear();
    if (m_colorOnFocusActive)
        SetBackground(m_colorOnFocus);
    const bool right = JeCiselnyTyp(m_editType) && m_number.RightAlignment;
    setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    if (m_editType == teMask || m_editType == teString) {
        m_number.Valid = false;
        m_maskEdit.AcceptedChars = MaskText::AcceptsDigits(m_maskEdit.Mask) ? Digits : QString();
        // An empty Filtr contains no character and would block all typing, so filtering is
        // switched off.
        if (m_stringEdit.Filtr.isEmpty())
            m_stringEdit.FiltrUse = false;
    }
    // The text may hold more decimals than can be entered; they are cut before editing starts, for
    // whole numbers down to none.
    if (JeCiselnyTyp(m_editType))
        setText(NumberText::CutDecimals(text(), m_number.DecimalSeparator,
                                        m_editType == teInteger ? 0 : m_number.Decimal));
    if (m_autoSelect) {
        // A mouse click keeps the caret where the user put it, unless the setting is cfNormal; the
        // keyboard and code always select everything.
        if (m_cursorEndField == cfNormal || reason != Qt::MouseFocusReason)
            selectAll();
    } else {
        PlaceCaret();
    }
    emit OnEnter();
}

void TKEdit::PlaceCaret()
{
    const int end = text().size();
    const std::optional<double> number = NumberText::Read(text(), m_number.DecimalSeparator);
    const bool numberKind = JeCiselnyTyp(m_editType) && !text().isEmpty();
    switch (m_cursorEndField) {
    case cfNormal:
    case cfEnd:
        setCursorPosition(end);
        break;
    case cfPosition:
        // The text may have become shorter since: a stored position of 7 in a text of 4 characters
        // gives 4.
        setCursorPosition(std::min(m_prevPos, end));
        break;
    case cfBegin:
        setCursorPosition(0);
        break;
    case cfZeroElsePosition:
    case cfZeroElseBegin:
    case cfZeroElseEnd:
        // A zero is selected when CursorZeroOver is set, so the first digit typed replaces it;
        // otherwise the caret stays where it was. Another number gets the place named by the
        // setting, and kinds that are not numbers are left alone.
        if (numberKind && number && *number == 0) {
            if (m_number.CursorZeroOver) {
                selectAll();
                return;
            }
        } else if (numberKind) {
            const int where = m_cursorEndField == cfZeroElsePosition ? std::min(m_prevPos, end)
                              : m_cursorEndField == cfZeroElseBegin  ? 0
                                                                     : end;
            setCursorPosition(where);
        }
        break;
    }
    // In a mask the first blank position overrides the place chosen above; a negative result means
    // that the mask is full.
    if (m_editType == teMask) {
        const int blank = MaskText::FirstBlank(text(), m_maskEdit.Mask);
        if (blank >= 0)
            setCursorPosition(blank);
    }
}

void TKEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A popup or a change of window is not leaving the field, and m_focused stays set so that the
    // return does not run the enter rules. m_inExit holds off a second exit while a message or a
    // focus change from the first is under way.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || m_inExit || !m_focused)
        return;
    m_inExit = true;
    // OnExit is held back when a required field was left empty, since the focus goes back to it.
    if (ExitRules())
        emit OnExit();
    m_inExit = false;
}

bool TKEdit::ExitRules()
{
    // Cleared first, so that a focus taken back by Report runs the enter rules again.
    m_focused = false;
    update();
    if (m_stringEdit.ExitString != esNormal && m_cursorEndField == cfPosition)
        m_prevPos = cursorPosition();
    if (JeCiselnyTyp(m_editType) && m_number.NumberNoneDoZero && text().isEmpty())
        setText(QStringLiteral("0"));
    // Pads on the left up to the maximum length: limit 6, character "0" and text "42" give
    // "000042". Only the first character of AlignLeftChar counts, and an empty text is not padded.
    if (m_editType == teString && !m_stringEdit.AlignLeftChar.isEmpty() && !text().isEmpty()
        && maxLength() < UnlimitedLength && text().size() < maxLength())
        setText(QString(maxLength() - text().size(), m_stringEdit.AlignLeftChar.at(0)) + text());
    if (m_editType == teMask)
        setText(MaskText::Revise(text(), m_maskEdit.Mask, m_maskEdit.MaskOnExit, QDateTime::currentDateTime()));
    if (m_colorOnFocusActive)
        SetBackground(m_unfocusedColor);
    // Checked after the filling above, so an empty number that has just become "0" passes as
    // filled in.
    if (m_requiredMonitoring && m_required && text().isEmpty()) {
        Report(QStringLiteral("Zadání položky je povinné !"), true);
        return false;
    }
    if (JeCiselnyTyp(m_editType))
        ExitConversion();
    return true;
}

bool TKEdit::ExitConversion()
{
    const NumberText::Normalized normalized = NumberText::ExitText(text(), m_editType, m_number);
    // A text that cannot be brought into shape is reported but left as it is, and the focus moves
    // on.
    if (!normalized.ok) {
        Report(normalized.error, false);
        return false;
    }
    setText(normalized.text);
    if (m_number.NumberTextToValue) {
        const std::optional<double> read = NumberText::Read(text(), m_number.DecimalSeparator);
        // An empty text counts as 0 and one that cannot be read as the lowest allowed value.
        // SetValue writes the text again, so the limit check below sees the final form.
        SetValue(text().isEmpty() ? 0.0 : read.value_or(m_number.ValueMin));
    }
    // The check at exit is made only when Valid is set.
    if (!m_number.Valid)
        return true;
    const std::optional<QString> failure
            = NumberText::CheckExit(text(), m_number, NumberText::AcceptedChars(m_editType, m_number));
    if (!failure)
        return true;
    // Reported before the text is put back, so a receiver of OnError can still read the refused
    // one.
    Report(*failure, true);
    setText(m_prevText);
    setCursorPosition(m_prevPos);
    deselect();
    return false;
}

void TKEdit::Report(const QString &message, bool takeFocusBack)
{
    // With a receiver connected, the error is left wholly to it; the message box appears only when
    // nobody listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&TKEdit::OnError)))
        emit OnError(message);
    else
        QMessageBox::warning(window(), QStringLiteral("Upozornění"), message);
    if (takeFocusBack)
        setFocus(Qt::OtherFocusReason);
}

void TKEdit::OnTextChanged(const QString &text)
{
    // Set before OnChange, so its receivers never find an old value beside an empty text.
    if (text.isEmpty())
        m_value = 0;
    emit OnChange();
    // Without the focus the field may be drawing the text itself, possibly in another form, so all
    // of it is repainted.
    if (!m_focused)
        update();
}

void TKEdit::SetBackground(const QColor &color)
{
    QPalette colours = palette();
    // Both groups are set, so the colour stays when the window loses activity; the disabled colour
    // is separate.
    colours.setColor(QPalette::Active, QPalette::Base, color);
    colours.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(colours);
}

void TKEdit::paintEvent(QPaintEvent *event)
{
    if (!PaintsItself()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Taking off the text margins keeps the text clear of the button.
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0); // the edit's own text margin
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // Numbers follow their own setting here, even before the first focus has applied it through
    // setAlignment.
    if (JeCiselnyTyp(m_editType))
        horizontal = m_number.RightAlignment ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), PaintedText());
}

bool TKEdit::PaintsItself() const
{
    if (m_focused)
        return false;
    // Left-aligned text that is not a number looks the same either way and is left to QLineEdit.
    const bool left = (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    return JeCiselnyTyp(m_editType) || !left;
}

QString TKEdit::PaintedText() const
{
    // Drawing the text itself bypasses the hiding done by QLineEdit, so it is repeated here: one
    // mask character for each character, or nothing at all for NoEcho.
    if (echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit) {
        const QChar mask(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this));
        return QString(text().size(), mask);
    }
    if (echoMode() == QLineEdit::NoEcho)
        return {};
    return JeCiselnyTyp(m_editType) ? NumberText::Shown(text(), m_editType, m_number) : text();
}

QChar TKEdit::OtherSeparator() const
{
    return NumberText::OtherSeparator(m_number.DecimalSeparator);
}

void TKEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TKEdit::showEvent(QShowEvent *event)
{
    // Applied before the first painting, so the field never appears without its settings.
    if (!m_loaded)
        Loaded();
    QLineEdit::showEvent(event);
}

void TKEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // The field's own drawing picks its colours by the enabled state and must be redone when that
    // changes.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TKEdit::PlaceButton()
{
    if (!m_button)
        return;
    // The width is at least 15 and at most that of the field; the inner max keeps the bounds in
    // order in a field narrower than 15. A setting of 10 in a field 120 wide gives 15, placed at
    // 103, with a text margin of 17.
    const int width = std::clamp(m_buttonWidth, 15, std::max(15, this->width()));
    m_button->setGeometry(this->width() - width - 2, 2, width, height() - 4);
    setTextMargins(0, 0, width + 2, 0);
}
