#pragma once
// Widget-free rules of the mask fields: fitting a text to its mask, typing and deleting
// in overwrite and plain masks, and the revision of the named date and time masks.

#include "controls/K_EditTypes.h"

#include <QDateTime>

namespace MaskText {

inline constexpr QChar DefaultBlank = QLatin1Char('_');

// The text of a mask field with its caret and selection.
struct State
{
    QString text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

QString Layout(const QString &mask);
bool IsOverwrite(const QString &mask);
bool AcceptsDigits(const QString &mask);
bool IsDigitPlace(const QString &mask, int position);
QString Fit(const QString &text, const QString &mask, QChar blank = DefaultBlank);
int FirstBlank(const QString &text, const QString &mask, QChar blank = DefaultBlank);

State TypeDigit(State state, const QString &mask, QChar digit, QChar blank = DefaultBlank);
State Backspace(State state, const QString &mask, QChar blank = DefaultBlank);
State Delete(State state, const QString &mask, QChar blank = DefaultBlank);

bool IsRevisable(const QString &mask);
QString Revise(const QString &text, const QString &mask, TMaskOn mode, const QDateTime &now,
               QChar blank = DefaultBlank);

} // namespace MaskText
