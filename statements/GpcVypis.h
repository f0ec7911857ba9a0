#pragma once
// The Czech fixed-width statement format GPC (also called ABO): one header record "074" with
// the own account, one record "075" per movement, and optional message records "076", "078"
// and "079" that continue the movement before them. Records are 128 characters wide,
// in WIN1250 (a file in UTF-8 is recognised and read too).
//
// Columns, counted from 1 as the format's description counts them:
//   074:   1-3 "074", 4-19 own account (6 digits prefix + 10 digits number), 20-39 account
//          name, 40-45 old balance date DDMMYY, 46-60 old balance and sign, 61-75 new balance
//          and sign, 76-90 debits and sign, 91-105 credits and sign, 106-108 statement number,
//          109-114 statement date DDMMYY, 115-128 blank.
//   075:   1-3 "075", 4-19 own account, 20-35 counterparty account (prefix + number),
//          36-48 transaction number (the bank's reference), 49-60 amount in hellers,
//          61 accounting code (1 debit, 2 credit, 4 reversed debit, 5 reversed credit),
//          62-71 variable symbol, 72-81 counterparty bank code (74-77) with the constant
//          symbol (78-81), 82-91 specific symbol, 92-97 value date DDMMYY, 98-117
//          counterparty name or short text, 118 "0", 119-122 currency (ISO 4217 numeric,
//          "0203" for CZK), 123-128 due (booking) date DDMMYY.
//   076, 078, 079: 1-3 the type, then message text in fields of 35 characters.

#include "statements/Pohyb.h"

#include <QByteArray>
#include <QString>

class GpcVypis
{
public:
    static Vypis zeSouboru(const QString &cesta);
    // nazevSouboru only names the file in messages.
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru);
};
