// The balances ahead, without any window: each active account's balance today, as "Stavy účtů"
// computes it, moved by every unpaid planned payment on its due day (an overdue one today) and
// by every payment already paid for a later day; the lowest balance of each account and the day
// it first runs short. The forecast window, the status-bar warning, the tests and the benchmark
// all read it.
#pragma once

#include "data/Castka.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Query;

class VyhledZustatku
{
public:
    struct Ucet
    {
        int id = 0;
        QString nazev;
        Castka dnes; // the balance at the end of today, paid payments only
    };

    // One movement of an account, in the order of the grid: by day, then by account in the
    // order of their names, incomes before expenses, then by key; so that within a day the
    // balance sinks only once the incomes are in.
    struct Pohyb
    {
        int id_platba = 0;
        int id_ucet = 0;
        QDate den; // the day it counts: its due day, today when overdue, or its day of payment
        QDate splatnost; // the due day
        bool poSplatnosti = false; // unpaid and due before today
        bool uhrazena = false; // paid already, for a day after today
        QString poznamka;
        QString firma;
        QString kategorie;
        Castka castka; // signed: plus for an income, minus for an expense
        Castka zustatek; // the account's balance after it
    };

    // What the forecast says of one account over the period.
    struct Souhrn
    {
        int id_ucet = 0;
        QString nazev;
        Castka nejnizsi; // the lowest balance at the end of a day, today included
        QDate denNejnizsiho; // the first day it is reached
        QDate odKdyChybi; // the first day ending below zero; null when none does
        Castka chybi; // how much is missing at the end of that day
        bool bezPohybu = true; // nothing moves within the period
    };

    // The raw row of a movement as the statement gives it, before it is signed and ordered.
    struct Platba
    {
        int id_platba = 0;
        int id_ucet = 0;
        QString smer;
        QDate splatnost;
        QDate uhrazeni;
        std::optional<Castka> kUhrade;
        std::optional<Castka> uhrazeno;
        QString poznamka;
        QString firma;
        QString kategorie;
    };

    // Reads the accounts (all active ones, or the one of key `ucet` > 0), today's balances and
    // the movements up to `doDne` through `q`, then computes. Throws DbError.
    void nacti(Query &q, const QDate &dnes, const QDate &doDne, int ucet = 0);
    // Computes from rows already read: the accounts in the order of their names.
    void spocti(QList<Ucet> ucty, const QList<Platba> &platby, const QDate &dnes, const QDate &doDne);

    const QDate &dnes() const { return m_dnes; }
    const QDate &doDne() const { return m_doDne; }
    const QList<Ucet> &ucty() const { return m_ucty; }
    const QList<Pohyb> &pohyby() const { return m_pohyby; }
    const QList<Souhrn> &souhrny() const { return m_souhrny; }
    // The balance of an account at the end of a day from today on (before today: today's).
    Castka zustatek(int id_ucet, const QDate &den) const;
    // The end-of-day balances of an account from today: today first, then each day it moves.
    QList<std::pair<QDate, Castka>> prubeh(int id_ucet) const;

    // The account that first runs short, on or before `den` (the earliest day, then the order
    // of the names); none when every account stays at zero or above.
    std::optional<Souhrn> prvniNedostatek(const QDate &den) const;
    int pocetNedostatku(const QDate &den) const;

    // The sentence above the grid: the lowest balance and its day, or when the account runs
    // short, from which day and by how much.
    QString veta(const Souhrn &s) const;
    // A day as the sentences write it: "25. 1. 2027".
    static QString textDne(const QDate &den);
    // The sign of an amount by the direction of its category: plus for an income, an opening
    // balance and money moved in; minus for an expense and money moved out; nothing otherwise.
    static std::optional<int> znamenko(const QString &smer);

private:
    QDate m_dnes;
    QDate m_doDne;
    QList<Ucet> m_ucty;
    QList<Pohyb> m_pohyby;
    QList<Souhrn> m_souhrny;
    // For each account, its end-of-day balances in order of the days, today first.
    QHash<int, QList<std::pair<QDate, Castka>>> m_prubehy;
};
