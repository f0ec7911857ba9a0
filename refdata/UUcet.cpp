/*
 * Edits an account, whose name and active flag are in ucet and whose bank number is in ucet_banka.
 * The base class handles the first table through the SQL methods, and this class adds the loading,
 * checking and saving of the number. m_nacteneCislo keeps the number as loaded, and both the check
 * and the save skip a number that has not changed. ulozDalsi uses ID as the key, so the account's
 * row must exist before it runs.
 */
#include "refdata/UUcet.h"

#include "controls/Mujedit.h"
#include "data/CisloUctu.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "frames/Hlasky.h"

#include <QCheckBox>

TFormUcet::TFormUcet(QWidget *parent) : TFormZaznam(QStringLiteral("ucet"), QStringLiteral("Účet"), parent)
{
    pridejNazev();
    cislo = pridejRadek(QStringLiteral("Číslo účtu v &bance:"), new TMujEdit(this));
    cislo->setObjectName(QStringLiteral("cislo"));
    cislo->setMaxLength(40);
    cislo->setPlaceholderText(QStringLiteral("123-4567890/0100 nebo IBAN"));
    pridejAktivni();
    dokonci();
}

void TFormUcet::NactiZaznam()
{
    // The base class loads the account first, then the bank number is read by the same ID.
    TFormZaznam::NactiZaznam();
    // A query of its own: the shared one may be held open by its user.
    Query q(data().DBConnection);
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT cislo FROM ucet_banka WHERE id_ucet = :PID"));
        q.setParam(QStringLiteral("PID"), ID);
        q.open();
        // An account without a row in ucet_banka gives an empty number, just like a row whose
        // number is NULL.
        m_nacteneCislo = q.isEmpty() ? QString() : q.field(QStringLiteral("cislo")).toString().trimmed();
        cislo->setText(m_nacteneCislo);
        q.close();
    } catch (const DbError &e) {
        q.close();
        Hlasky::ChybaOperace(textChybyNacteni(), e, vlastnikZprav());
    }
}

bool TFormUcet::kontrolaDalsichPoli()
{
    const QString text = cislo->text().trimmed();
    cislo->setText(text);
    // An empty number is allowed, and an unchanged one is accepted as it is, so an older entry
    // that would fail the check does not stop the user from renaming the account.
    if (text.isEmpty() || (!m_nacteneCislo.isEmpty() && text == m_nacteneCislo))
        return true;
    const QString chyba = CisloUctu::Chyba(text);
    if (!chyba.isEmpty()) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Upozornění"), chyba, vlastnikZprav());
        cislo->setFocus();
        return false;
    }
    // A query of its own: the shared one may be held open by its user.
    Query q(data().DBConnection);
    try {
        q.close();
        q.clearText();
        q.clearParams();
        // Looks for another account with the same number; the condition on the id keeps the
        // account from clashing with itself.
        q.add(QStringLiteral("SELECT u.nazev FROM ucet_banka b JOIN ucet u ON u.id_ucet = b.id_ucet WHERE b.cislo = "
                             ":PCislo AND b.id_ucet <> :PID"));
        // Numbers are stored normalised, so the typed one is normalised too. An IBAN typed here is
        // thus found even if another account holds it as a Czech number.
        q.setParam(QStringLiteral("PCislo"), CisloUctu::Normalizuj(text));
        q.setParam(QStringLiteral("PID"), ID);
        q.open();
        const QString jiny = q.isEmpty() ? QString() : q.field(QStringLiteral("nazev")).toString();
        q.close();
        if (!jiny.isEmpty()) {
            Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Upozornění"),
                             QStringLiteral("Číslo účtu %1 už má účet %2.").arg(text, jiny), vlastnikZprav());
            cislo->setFocus();
            return false;
        }
    } catch (const DbError &e) {
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se ověřit číslo účtu."), e, vlastnikZprav());
        // If the check cannot be made, the number is refused, so a duplicate is not saved
        // unnoticed.
        return false;
    }
    return true;
}

// The number is kept normalised (a Czech IBAN as its Czech number); an emptied field removes it.
void TFormUcet::ulozDalsi()
{
    if (!m_nacteneCislo.isEmpty() && cislo->text().trimmed() == m_nacteneCislo)
        return;
    const QString normalizovane = CisloUctu::Normalizuj(cislo->text());
    Query &q = data().QInsUpd1;
    // This query object is shared, so whatever statement it last held is closed and cleared before
    // new text is added.
    q.close();
    q.clearText();
    q.clearParams();
    // Clearing a number keeps the row and sets it to NULL. Otherwise MATCHING on id_ucet updates
    // the account's row if there is one and inserts it if not, so repeated saves do not add
    // further rows.
    if (normalizovane.isEmpty())
        q.add(QStringLiteral("UPDATE ucet_banka SET cislo = NULL WHERE id_ucet = :PID"));
    else
        q.add(QStringLiteral("UPDATE OR INSERT INTO ucet_banka (id_ucet, cislo) VALUES (:PID, :PCislo) MATCHING "
                             "(id_ucet)"));
    q.setParam(QStringLiteral("PID"), ID);
    q.setParam(QStringLiteral("PCislo"), normalizovane);
    q.exec();
}

// The bank number is not filled here because it is not in this table; NactiZaznam reads it
// afterwards.
void TFormUcet::naplnZeZaznamu(const Query &q)
{
    nazev->setText(q.field(QStringLiteral("nazev")).toString());
    Aktivni->setChecked(q.field(QStringLiteral("aktivni")).toString().trimmed() == QLatin1String("A"));
}

QStringList TFormUcet::sqlUpdate() const
{
    return {QStringLiteral("UPDATE ucet SET nazev = :PNazev, aktivni = :PAktivni WHERE id_ucet = :PID")};
}

QStringList TFormUcet::sqlInsert() const
{
    return {QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES (:PNazev, :PAktivni)")};
}

void TFormUcet::nastavParametry(Query &q) const
{
    // Binds the values for both statements above; the bank number is bound separately in
    // ulozDalsi.
    q.setParam(QStringLiteral("PNazev"), nazev->text());
    q.setParam(QStringLiteral("PAktivni"), Aktivni->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
}

bool UUcet::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormUcet>(id);
}

bool UUcet::OtevriEdit(int id)
{
    return ZaznamDialog::OtevriEdit<TFormUcet>(id);
}
