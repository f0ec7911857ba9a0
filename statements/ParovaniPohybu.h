// Matching the movements of a statement to the book: for each movement one proposal (already in
// the book, settle a planned payment, a new paid payment, a transfer between own accounts, or
// already imported)
// and the other proposals the user may switch to. Widget-free; what it needs of the book is
// read once into KnihaUctu, so that matching a long statement asks the database nothing.
#pragma once

#include "statements/OtiskVypisu.h"
#include "statements/Pohyb.h"
#include "statements/PravidlaImportu.h"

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
    UzImportovano, // the same bank reference (or content) imported before: skipped
    Nelze, // cannot be imported (currency, amount): shown with the reason
    VKnize, // a paid payment of the book stands for the movement: only linked, nothing new
};

struct Navrh
{
    DruhNavrhu druh = DruhNavrhu::NovaPlatba;
    int id_platba = -1; // Uhrada, DruhaPolovina, VKnize: the payment settled or linked
    int id_kategorie = -1; // NovaPlatba, Prevod: the category of the written payment
    std::optional<int> id_firma; // NovaPlatba: the company
    int id_uctuProtistrany = -1; // Prevod: the other own account
    int id_pravidla = -1; // NovaPlatba: the remembered rule that gave its category and company
    std::optional<QString> poznamka; // NovaPlatba: the note the user wrote; else the movement's
    QString text; // the proposal as the grid shows it, short
    QString popis; // the whole sentence with its amounts, for the tooltip; empty when `text` says all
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
    qint64 uhrazenoHalere = 0; // paid before (NULL as 0): the first instalment of one settled in part
    bool vydaj = false; // the category's direction takes money out
    QString vs; // the payment's own variable symbol (from its bank code), without leading zeros
    int id_ucet = -1; // chosen by hand from another account: that account; -1 the statement's
    qint64 zbyvaHalere() const { return castkaHalere - uhrazenoHalere; }
};

// A paid payment of the account that no imported movement refers to yet: typed by hand, or a
// planned payment settled by hand. A movement of the same amount near its day is the same money.
struct ZaplacenaPlatba
{
    int id_platba = -1;
    QDate datum_uhrazeni;
    qint64 castkaHalere = 0; // uhrazeno
    bool vydaj = false;
    QString poznamka;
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
    bool souborImportovan = false; // the file's content was imported before (only told, see OtiskVypisu)
    ImportySouboru importySouboru; // those earlier imports
    QList<PlanovanaPlatba> planovane;
    QList<PrevodVKnize> prevody;
    QList<ZaplacenaPlatba> zaplacene;
    QSet<QString> reference; // bank references (or content keys) imported into the account before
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
    QList<PravidloImportu> pravidla; // the remembered rules in use
};

// Reads KnihaUctu for the account: planned payments due up to a few days after the statement
// (overdue ones of any age), paid ones around its days; `otisk` is the SHA-256 of the file, `od` and `doDne` the
// first and last booking day of the statement. Throws DbError.
KnihaUctu NactiKnihu(Databaze &databaze, int id_ucet, const QString &otisk, const QDate &od, const QDate &doDne);

// One row of the import: the movement, the proposals (the first is the one proposed) and the
// user's choice.
struct RadekImportu
{
    Pohyb pohyb;
    QList<Navrh> moznosti;
    QString klic; // the key kept with the written movement: its reference, or its content
    int vybrana = 0;
    bool vynechan = false;

    const Navrh &navrh() const { return moznosti.at(vybrana); }
    // Written by the import: a choice that writes, and not left out by the user.
    bool zapise() const;
};

// The days before a due day on which a movement may settle a payment, and after it on which it
// still counts as paid on time (a bill paid a fortnight late included); later movements settle
// overdue payments too, but with less weight.
constexpr int OknoDni = 10;
constexpr int OknoPoSplatnosti = 21;
// The days around a paid payment's day on which a movement of its amount is that payment.
constexpr int OknoVKnize = 5;

// The key of a movement without a bank reference: its content (day, amount, counterparty,
// symbols, message) and `poradi`, its order among identical movements of that day.
QString KlicObsahu(const Pohyb &pohyb, int poradi);
// Agreement of names as people write them: without regard to case and diacritics, and a name cut
// short (GPC keeps 20 characters) agreeing by its beginning.
bool NazvySouhlasi(const QString &zVypisu, const QString &vKnize);
// A variable symbol found in a text as a whole number, leading zeros ignored.
bool VsVTextu(const QString &vs, const QString &text);

// The proposals for every movement, in the statement's order. A paid payment stands for one
// movement at most, and a planned payment is proposed to one movement at most; a movement that
// settles it in full is preferred to a partial one, then the nearer due day, then the older
// payment.
QList<RadekImportu> Navrhni(const QList<Pohyb> &pohyby, const KnihaUctu &kniha);

// Empty when the chosen proposals can be written together; otherwise why not (Czech): one
// payment chosen to be settled or linked by two movements.
QString KontrolaVyberu(const QList<RadekImportu> &radky);

// The proposal to settle the planned payment `p` by the movement.
Navrh NavrhUhrady(const Pohyb &pohyb, const PlanovanaPlatba &p, const KnihaUctu &kniha);

// The text of a proposal for the grid.
QString TextNavrhu(const Navrh &navrh, const KnihaUctu &kniha);

} // namespace Vypisy
