#pragma once
// The typed edit field: money, decimal and whole numbers kept in step with a numeric Value,
// plain and masked text, a choice from a fixed list, and an optional button at its right edge.

#include "controls/K_EditSettings.h"
#include "controls/KeyLikeTab.h"

#include <QKeySequence>
#include <QLineEdit>

#include <functional>

class QToolButton;

class TKEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Sees the keys of the field: before its own rules with KeyFirstInherited, else after them
    // and only for the keys they pass on. Returning true consumes the key.
    using KeyHook = std::function<bool(QKeyEvent *)>;

    explicit TKEdit(QWidget *parent = nullptr);

    // The set-up after the settings are made. Call it once the settings are in place; it runs
    // by itself when the field is first shown or entered if nobody did.
    void Loaded();

    TTypeEdit EditType() const { return m_editType; }
    void SetEditType(TTypeEdit type) { m_editType = type; }
    double Value() const { return m_value; }
    // The number the field shows now: Value catches up with the text only when the field is
    // left, and a command can run while the user is still in it.
    double ShownValue() const;
    void SetValue(double value);

    TNumberEdit &Number() { return m_number; }
    TMaskSpecEdit &MaskEdit() { return m_maskEdit; }
    TStringEdit &StringEdit() { return m_stringEdit; }
    TComboBoxEdit &ComboBox() { return m_comboBox; }
    TFocusControl &FocusControl() { return m_focusControl; }

    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }
    TCursorEndField CursorEndField() const { return m_cursorEndField; }
    void SetCursorEndField(TCursorEndField where) { m_cursorEndField = where; }
    TCaseMode CaseMode() const { return m_caseMode; }
    void SetCaseMode(TCaseMode mode) { m_caseMode = mode; }
    QColor ColorOnDisabled() const { return m_colorOnDisabled; }
    void SetColorOnDisabled(const QColor &color);
    QColor ColorOnFocus() const { return m_colorOnFocus; }
    void SetColorOnFocus(const QColor &color) { m_colorOnFocus = color; }
    bool ColorOnFocusActive() const { return m_colorOnFocusActive; }
    void SetColorOnFocusActive(bool on) { m_colorOnFocusActive = on; }
    QColor ColorEditOnButt() const { return m_colorEditOnButt; }
    void SetColorEditOnButt(const QColor &color) { m_colorEditOnButt = color; }
    bool ColorEditOnButtActive() const { return m_colorEditOnButtActive; }
    void SetColorEditOnButtActive(bool on) { m_colorEditOnButtActive = on; }
    bool Required() const { return m_required; }
    void SetRequired(bool on) { m_required = on; }
    bool RequiredMonitoring() const { return m_requiredMonitoring; }
    void SetRequiredMonitoring(bool on) { m_requiredMonitoring = on; }
    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void SetKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }
    bool KeyFirstInherited() const { return m_keyFirstInherited; }
    void SetKeyFirstInherited(bool on) { m_keyFirstInherited = on; }
    void SetKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

    bool ButtonVisible() const { return m_button != nullptr; }
    void SetButtonVisible(bool visible);
    QString ButtonCaption() const { return m_buttonCaption; }
    void SetButtonCaption(const QString &caption);
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int width);
    QKeySequence ButtonShortCut() const { return m_buttonShortCut; }
    void SetButtonShortCut(const QKeySequence &keys) { m_buttonShortCut = keys; }
    QFont ButtonFont() const;
    void SetButtonFont(const QFont &font, const QColor &color = QColor());
    QToolButton *Button() const { return m_button; }

    QString Version() const { return QStringLiteral("2.70"); }
    void SetVersion(const QString &ignored);

    QString PrevText() const { return m_prevText; }
    int PrevPos() const { return m_prevPos; }
    double PrevValue() const { return m_prevValue; }

    void ClickButton();
    QString MakeMaskValid() const;
    // The text as the field shows it without the focus: grouped, with the currency text.
    QString PaintedText() const;

signals:
    void OnChange();
    void OnError(const QString &message);
    void OnClickButton();
    void OnEnter();
    void OnExit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Move { None, Next, Previous, PageNext, PagePrevious };

    bool HandleKeyDown(QKeyEvent *event);
    bool HandleCharacter(QChar &ch);
    bool CharacterByKind(QChar ch);
    Move MoveForKey(const QKeyEvent *event) const;
    bool MoveFocus(Move move);
    void SavePrevious();
    QChar CaseConverted(QChar ch) const;
    void ApplyMaskKey(int key, QChar digit);
    void ChooseByKey(QChar ch);
    void OpenDropDown();

    void EnterRules(Qt::FocusReason reason);
    void PlaceCaret();
    bool ExitRules();
    bool ExitConversion();
    void Report(const QString &message, bool takeFocusBack);

    void OnTextChanged(const QString &text);
    void SetBackground(const QColor &color);
    void PlaceButton();
    bool PaintsItself() const;
    QChar OtherSeparator() const;

    TTypeEdit m_editType = teString;
    double m_value = 0;
    TNumberEdit m_number;
    TMaskSpecEdit m_maskEdit;
    TStringEdit m_stringEdit;
    TComboBoxEdit m_comboBox;
    TFocusControl m_focusControl;

    bool m_autoSelect = false;
    TCursorEndField m_cursorEndField = cfEnd;
    TCaseMode m_caseMode = cmNormal;
    QColor m_colorOnDisabled;
    QColor m_colorOnFocus = Qt::yellow;
    bool m_colorOnFocusActive = false;
    QColor m_colorEditOnButt;
    bool m_colorEditOnButtActive = false;
    bool m_required = false;
    bool m_requiredMonitoring = true;
    TKeyLikeTab m_keyLikeTab = keyEnter | keyDownUp;
    bool m_keyFirstInherited = false;
    KeyHook m_keyHook;

    QToolButton *m_button = nullptr;
    QString m_buttonCaption = QStringLiteral("··");
    int m_buttonWidth = 15;
    QKeySequence m_buttonShortCut;
    QFont m_buttonFont;
    QColor m_buttonFontColor;

    bool m_loaded = false;
    bool m_focused = false;
    bool m_inExit = false;
    QColor m_unfocusedColor;
    QString m_prevText;
    int m_prevPos = 0;
    double m_prevValue = 0;
};
