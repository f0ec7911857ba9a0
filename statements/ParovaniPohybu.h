// Matching the movements of a statement to the book: for each movement one proposal (settle a
// planned payment, a new paid payment, a transfer between own accounts, or already imported)
// and the other proposals the user may switch to. Widget-free; what it needs of the book is
// read once into KnihaUctu, so that matching a long statement asks the database nothing.
#pragma once

#include "statements/Pohyb.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Databaze;

namespace Vypisy {

enum class DruhNavrhu {
    Uhrada, // settles a planned unpaid payment of the account
    NovaPlatba, // a new paid payment
    Prevod, // a transfer to or from another own account: both halves written
    DruhaPolovina, // the other half of a transfer already in the book: only linked
    UzImportovano, // the same bank reference, or the same file, imported before: skipped
    Nelze, // cannot be imported (currency, amount): shown with the reason
};

struct Navrh
{
    DruhNavrhu druh = DruhNavrhu::NovaPlatba;
    int id_platba = -1; // Uhrada, DruhaPolovina: the payment settled or linked
    int id_kategorie = -1; // NovaPlatba, Prevod: the category of the written payment
    std::optional<int> id_firma; // NovaPlatba: the company
    int id_uctuProtistrany = -1; // Prevod: the other own account
    QString text; // the proposal as the grid shows it
};

// A planned payment of the account that a movement may settle.
struct PlanovanaPlatba
{
    int id_platba = -1;
    int id_kategorie = -1;
    std::optional<int> id_firma;
    QString poznamka;
    QDate datum_splatnosti;
    qint64 castkaHalere = 0; // castka_k_uhrade
    qint64 uhrazenoHalere = 0; // paid before (NULL as 0)
    bool vydaj = false; // the category's direction takes money out
    qint64 zbyvaHalere() const { return castkaHalere - uhrazenoHalere; }
};

// A paid transfer payment of the account no imported movement refers to yet.
struct PrevodVKnize
{
    int id_platba = -1;
    QDate datum_uhrazeni;
    qint64 castkaHalere = 0;
    bool vydaj = false;
};

struct ZHistorie
{
    int id_kategorie = -1;
    std::optional<int> id_firma;
};

// What matching needs of the book for one account.
struct KnihaUctu
{
    int id_ucet = -1;
    bool souborImportovan = false; // the file's content was imported before
    QList<PlanovanaPlatba> planovane;
    QList<PrevodVKnize> prevody;
    QSet<QString> reference; // bank references imported into the account before
    QHash<QString, ZHistorie> podleProtiuctu; // normalised counterparty account: last use
    QHash<QString, ZHistorie> podleNazvu; // company name in lower case: its last payment
    QHash<QString, int> firmyPodleCisla; // normalised bank number of a company
    QHash<int, QString> nazvyFirem;
    QHash<QString, int> vlastniUcty; // normalised bank number of another own account
    QHash<int, QString> nazvyUctu;
    QHash<int, QString> nazvyKategorii;
    int kategorieVydej = -1; // a new payment with no history: an expense ...
    int kategoriePrijem = -1; // ... or an income
    int kategoriePrevodVydej = -1;
    int kategoriePrevodPrijem = -1;
};

// Reads KnihaUctu for the account; `otisk` is the SHA-256 of the file, `od` and `doDne` the
// first and last booking day of the statement. Throws DbError.
KnihaUctu NactiKnihu(Databaze &databaze, int id_ucet, const QString &otisk, const QDate &od, const QDate &doDne);

// One row of the import: the movement, the proposals (the first is the one proposed) and the
// user's choice.
struct RadekImportu
{
    Pohyb pohyb;
    QList<Navrh> moznosti;
    int vybrana = 0;
    bool vynechan = false;

    const Navrh &navrh() const { return moznosti.at(vybrana); }
    // Written by the import: a choice that writes, and not left out by the user.
    bool zapise() const;
};

// The window of days around a due day in which a movement may settle a payment.
constexpr int OknoDni = 10;

// The proposals for every movement, in the statement's order. A planned payment is proposed
// to one movement at most; a movement that settles it in full is preferred to a partial one.
QList<RadekImportu> Navrhni(const QList<Pohyb> &pohyby, const KnihaUctu &kniha);

// Empty when the chosen proposals can be written together; otherwise why not (Czech): one
// payment chosen to be settled or linked by two movements.
QString KontrolaVyberu(const QList<RadekImportu> &radky);

// The text of a proposal for the grid.
QString TextNavrhu(const Navrh &navrh, const KnihaUctu &kniha);

} // namespace Vypisy
