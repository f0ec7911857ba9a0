// Which account of the book a statement belongs to, by the number the statement gives, and the
// book's balance of that account to set beside the statement's. Widget-free; every failure
// throws DbError.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Databaze;

class UcetVypisu
{
public:
    explicit UcetVypisu(Databaze &data) : m_data(data) { }

    // The number as the book compares it: a full number or IBAN normalised; a domestic number
    // without its bank code (a GPC header has none) as "prefix-number". Empty for anything else.
    static QString klic(const QString &cislo);
    // Whether a number kept for an account and a statement's number name the same account;
    // a number without a bank code agrees with the same number at any bank.
    static bool stejnyUcet(const QString &cisloUctu, const QString &cisloVypisu);

    // The account that has the statement's number; -1 when none or, for a number without a
    // bank code, more than one has it.
    int najdi(const QString &cisloVypisu) const;
    // The number kept for the account; empty when it has none.
    QString cislo(int id_ucet) const;
    // Keeps the statement's number for the account when the account has none and no other
    // account has it, committed; false when nothing was kept.
    bool zapamatuj(int id_ucet, const QString &cisloVypisu) const;
    // The balance of the account at the end of the day, as the balances overview sums it.
    qint64 zustatekKnihy(int id_ucet, const QDate &den) const;

private:
    Databaze &m_data;
};
