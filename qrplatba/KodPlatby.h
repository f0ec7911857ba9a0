// Between the book and a payment's code: the planned payment an invoice's code proposes (its
// company found by account or name, the category the company had last) and the code that pays
// an unpaid expense. No widgets; the reads go through the caller's query.
#pragma once

#include "payments/Platba.h"
#include "payments/SymbolyPlatby.h"
#include "qrplatba/Spayd.h"

#include <optional>

class Query;

namespace QrPlatba {

struct NavrhPlatby
{
    Platby::Platba platba; // a new payment: no key, no account, not paid
    Platby::SymbolyPlatby symboly;
    // The company the code's account or name found; otherwise the name (and account) that a new
    // one would get.
    std::optional<int> id_firma;
    QString nazevFirmy;
};

struct VysledekNavrhu
{
    std::optional<NavrhPlatby> navrh;
    QString chyba;
};

// The planned payment of a read code: refuses another currency than CZK and an amount the
// book cannot hold.
VysledekNavrhu Navrhni(Query &dotaz, const Spayd &kod, const QDate &dnes);

// The company that has the account (normalised), or the active company of the name.
std::optional<int> FirmaPodleUctu(Query &dotaz, const QString &ucet);
std::optional<int> FirmaPodleNazvu(Query &dotaz, const QString &nazev);
// Makes a company of the name with the account; returns its key. Within the running transaction.
int ZalozFirmu(Query &dotaz, const QString &nazev, const QString &ucet);

// What a payment's code needs beside the payment: the company's name and the account to pay.
struct Prijemce
{
    QString nazev;
    QString ucet;
};

// The recipient of a payment: the account kept with it, else the company's newest bank account.
Prijemce PrijemcePlatby(Query &dotaz, const std::optional<int> &id_firma, const Platby::SymbolyPlatby &symboly);

struct VysledekKodu
{
    std::optional<Spayd> kod;
    QString chyba;
};

// The code that pays the rest of an unpaid expense: its account as an IBAN, the amount still
// due, CZK, the due day, the symbols, the note as the message, the company's name. Refuses a
// paid payment, an income and a payment without an account to pay to.
VysledekKodu KodProPlatbu(const Platby::Platba &platba, const Platby::SymbolyPlatby &symboly, const Prijemce &prijemce,
                          bool vydaj);

// The same for the stored payment of the key.
VysledekKodu KodProPlatbu(Query &dotaz, int id_platba);

} // namespace QrPlatba
