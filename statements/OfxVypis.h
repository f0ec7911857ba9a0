#pragma once
// OFX and QFX statements (SGML OFX 1 and XML OFX 2) read through libofx.
//
// libofx reads only from a file path and is not built for hostile input, so the bytes are
// first checked to look like OFX at all (an OFXHEADER or an <OFX> tag near the start) and then
// handed to it in a private temporary copy; its console chatter is switched off.
// Mapping: ACCTID the account, DTPOSTED the day, TRNAMT the amount (to hellers by rounding the
// library's double: exact for every amount with two decimals below 10^13), FITID the bank's
// reference, NAME (or PAYEEID) the counterparty, MEMO the message, CHECKNUM or REFNUM the
// variable symbol when it is digits, the statement's CURDEF the currency (a transaction's own
// CURRENCY aggregate when libofx reports it; the Debian 0.10 series does not).

#include "statements/Pohyb.h"

#include <QByteArray>
#include <QString>

class OfxVypis
{
public:
    static Vypis zeSouboru(const QString &cesta);
    // nazevSouboru only names the file in messages.
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru);

    // Whether the bytes start like an OFX file (what is handed to libofx at all).
    static bool vypadaJakoOfx(const QByteArray &data);
};
