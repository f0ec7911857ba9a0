#pragma once
// One movement of a bank statement, as every statement reader delivers it: the same shape for
// camt.053, the fixed-width GPC/ABO format, OFX and CSV, so that matching and writing do not
// know which format the bank gave.

#include <QDate>
#include <QList>
#include <QString>

struct Pohyb
{
    QString ucet; // number or IBAN of the statement's own account
    QDate datum; // booking day
    qint64 castkaHalere = 0; // amount in whole hellers (cents): positive in, negative out
    QString mena; // currency code as the statement gives it ("CZK")
    QString protiucet; // counterparty account (number/bank code or IBAN), may be empty
    QString protiucetNazev; // counterparty name, may be empty
    QString vs; // variable symbol, digits only, may be empty
    QString zprava; // message for the payer/payee, may be empty
    QString reference; // the bank's own reference of the movement, may be empty
    int radek = 0; // line (or element position) of the movement in the file, for messages
    bool storno = false; // a reversal of an earlier movement (camt's RvslInd)
};

// A balance a statement states, to be compared with the book's balance of the account at the
// end of the same day.
struct ZustatekVypisu
{
    qint64 halere = 0;
    QDate den; // the day at whose end the balance holds; invalid when the statement gives none
    QString mena; // as the statement gives it; empty means the account's own currency

    bool platny() const { return den.isValid(); }
    bool operator==(const ZustatekVypisu &) const = default;
};

// What one reader made of one file: the statement's account and its movements, or the reason
// the file is not a statement it can read (Czech, naming the line or element).
struct Vypis
{
    QString ucet;
    QList<Pohyb> pohyby;
    QString chyba; // empty when the file was read
    // The balance before the first movement and after the last, where the format carries them.
    ZustatekVypisu pocatecni = {};
    ZustatekVypisu konecny = {};
    bool ok() const { return chyba.isEmpty(); }
};
