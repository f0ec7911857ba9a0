#pragma once
// The kinds, enumerations and the widget-free settings groups of the typed edit field.

#include <QChar>
#include <QString>

enum TTypeEdit { teCurrency, teFloat, teInteger, teString, teMask, teComboBox };
enum TCurrencyPos { ncCurr_Right, ncCurr_Left, ncCurrRight, ncCurrLeft };
enum TNumberArea { naUnspecified, naOnlyPositive, naOnlyNegative, naPositive, naNegative };
enum TMaskOn { moNone, moRevision, moRevisionSys, moSystem };
enum TCursorEndField { cfNormal, cfPosition, cfBegin, cfEnd, cfZeroElsePosition, cfZeroElseBegin, cfZeroElseEnd };
enum TCaseMode { cmNormal, cmProperCase, cmLowerCase, cmUpperCase };
enum TExitString { esNormal, esLeft, esRight, esLeftRight };

inline bool JeCiselnyTyp(TTypeEdit typ)
{
    return typ == teCurrency || typ == teFloat || typ == teInteger;
}

// Settings of the number kinds (teCurrency, teFloat, teInteger).
struct TNumberEdit
{
    quint8 Decimal = 2;
    quint8 DecimalShow = 2;
    double ValueMin = 0;
    double ValueMax = 0;
    TNumberArea NumberArea = naUnspecified;
    bool Valid = false;
    bool NumberTextToValue = true;
    bool NumberNoneDoZero = false;
    quint8 NumberCount = 3;
    QChar Space = QLatin1Char(' ');
    QString CurrText = QStringLiteral("Kč");
    bool CurrTextShow = true;
    TCurrencyPos CurrPosition = ncCurr_Right;
    bool RightAlignment = true;
    bool CursorZeroOver = false;
    // A money field of a dialog: whatever sets its text (leaving it, a value from code) writes
    // the DecimalShow decimals, "1234,50" rather than the shortest form "1234,5".
    bool FixedDecimals = false;
    // Worked out at set-up: what may be typed, and the user's decimal separator.
    QString AcceptedChars;
    QChar DecimalSeparator = QLatin1Char(',');
};

// Settings of teMask.
struct TMaskSpecEdit
{
    QString Mask;
    TMaskOn MaskOnEnter = moNone;
    TMaskOn MaskOnExit = moNone;
    bool MaskDelShift = false; // kept with the settings; no editing rule depends on it
    QString AcceptedChars; // worked out on entering
};

// Settings of teString.
struct TStringEdit
{
    TExitString ExitString = esNormal;
    QString Filtr;
    bool FiltrUse = false;
    QString AlignLeftChar; // at most one character
};
