// The import's remembered rules: a text found in a movement's message or its counterparty's name
// proposes the category and company of the new payment the movement makes. Kept in the table
// `pravidlo_importu`; read, written and matched here, without widgets.
#pragma once

#include "statements/Pohyb.h"

#include <QList>
#include <QString>

#include <optional>

class Databaze;

namespace Vypisy {

// Where a rule looks for its text.
enum class KdePravidlo {
    Zprava, // the message for the payer/payee
    Protistrana, // the counterparty's name
    Oboji, // either of them
};

struct PravidloImportu
{
    int id = -1;
    QString text;
    KdePravidlo kde = KdePravidlo::Oboji;
    int id_kategorie = -1;
    std::optional<int> id_firma;
    // Read for the list only: the names; for matching: the category's direction.
    QString kategorie;
    QString firma;
    bool vydaj = false;
};

// The longest text a rule may have (the column's).
constexpr int MaxDelkaPravidla = 60;

// A text without case, diacritics and repeated blanks, as names and rules are compared.
QString BezDiakritiky(const QString &text);

// The code of `kde` in the table, and back ('Z', 'P', 'O').
QChar KodKde(KdePravidlo kde);
KdePravidlo KdeZKodu(const QString &kod);
// Where a rule looks, as the user reads it.
QString TextKde(KdePravidlo kde);

// The rule for a movement: of those whose text the movement has where the rule looks and whose
// category goes the movement's way (out or in), the longest text, then the oldest rule.
// nullptr when none fits.
const PravidloImportu *NajdiPravidlo(const QList<PravidloImportu> &pravidla, const Pohyb &pohyb);

namespace PravidlaImportu {

// Every rule, by its text. `jenPouzitelne`: only those whose category is in use, each without a
// company that is no longer in use (what matching needs). Throws DbError.
QList<PravidloImportu> Nacti(Databaze &databaze, bool jenPouzitelne = false);
// Adds the rule (id < 0) or changes it, committed; returns its key. Throws DbError after rolling
// the write back.
int Uloz(Databaze &databaze, const PravidloImportu &pravidlo);
// Deletes the rule, committed. Throws DbError after rolling back.
void Smaz(Databaze &databaze, int id);

} // namespace PravidlaImportu

} // namespace Vypisy
