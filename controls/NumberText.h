#pragma once
// Widget-free rules of the number fields: normalising and reading a number text, the value
// assignment with its limits, the typed-character rules, the exit checks and the shown text.

#include "controls/K_EditTypes.h"

#include <optional>

namespace NumberText {

// The result of normalising: the new text, or the number reader's message.
struct Normalized
{
    bool ok = true;
    QString text;
    QString error;
};

// What an assignment of a value leaves in the field.
struct Assigned
{
    double value = 0;
    QString text;
};

// Where the caret and the selection are when a character is typed.
struct Caret
{
    int position = 0;
    int selectionStart = -1; // -1: nothing selected
    int selectionLength = 0;
};

QChar OtherSeparator(QChar separator);
QString ReadError(const QString &text);

Normalized Normalize(const QString &text, QChar separator, int decimal, int decimalShow);
std::optional<double> Read(const QString &text, QChar separator);

QString ShortestForm(double value, QChar separator);
QString IntegerForm(double value);
QString CutDecimals(const QString &text, QChar separator, int decimal);
double Limit(double value, double valueMin, double valueMax);
Assigned Assign(double value, TTypeEdit type, const TNumberEdit &number);

QString AcceptedChars(TTypeEdit type, const TNumberEdit &number);
std::optional<QChar> FilterTyped(QChar ch, const QString &text, const Caret &caret, const QString &accepted,
                                 QChar separator);
QString SetupText(const QString &stored, TTypeEdit type, const TNumberEdit &number);
Normalized ExitText(const QString &text, TTypeEdit type, const TNumberEdit &number);
std::optional<QString> CheckExit(const QString &text, const TNumberEdit &number, const QString &accepted);

QString Grouped(const QString &text, TTypeEdit type, const TNumberEdit &number);
QString Shown(const QString &text, TTypeEdit type, const TNumberEdit &number);

} // namespace NumberText
