#pragma once
// The ISO 20022 bank-to-customer statement camt.053, versions 001.02 to 001.08, read with
// QXmlStreamReader.
//
// Per entry (Ntry): Amt with its currency (Ccy), CdtDbtInd (CRDT in, DBIT out), BookgDt/Dt or
// BookgDt/DtTm (else ValDt), AcctSvcrRef as the bank's reference (else the first TxDtls'
// Refs/AcctSvcrRef, else its Refs/EndToEndId), the counterparty from TxDtls/RltdPties (the
// debtor of a credit, the creditor of a debit: Nm, and Acct/Id/IBAN or Acct/Id/Othr/Id with
// the bank code of RltdAgts appended when the number has none), the message from
// RmtInf/Ustrd (else AddtlTxInf or AddtlNtryInf).
//
// The variable symbol, in this order: RmtInf/Strd/CdtrRefInf/Ref when it is digits or holds
// "VS:..."; a "VS:123", "VS 123" or "/VS123" inside RmtInf/Ustrd; the same inside
// Refs/EndToEndId, where Czech banks put "/VS123/SS456/KS0308".
//
// Hostile files: a DTD (and with it any entity declaration) is refused before it is used,
// element nesting is capped, and so is the text of one element.

#include "statements/Pohyb.h"

#include <QByteArray>
#include <QString>

class CamtVypis
{
public:
    static Vypis zeSouboru(const QString &cesta);
    // nazevSouboru only names the file in messages.
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru);

    static constexpr int nejvetsiHloubka = 64;
    static constexpr int nejdelsiText = 64 * 1024;
};
