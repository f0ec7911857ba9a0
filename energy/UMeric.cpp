/*
 * Runs the dialog that creates an energy meter from a type, a name and an active flag. The
 * constructor builds the rows and fills the type list; on saving, the hooks overridden here check
 * the choice of type, look for a duplicate and supply the INSERT with its values. The choice of
 * type is read in one place, zvolenyTyp, where 0 means nothing chosen.
 */
#include "energy/UMeric.h"

#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "data/Databaze.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/Kurzor.h"
#include "frames/NaplnCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>

TFormMeric::TFormMeric(QWidget *parent)
    : TFormZaznam(QStringLiteral("meric_energie"), QStringLiteral("Měřič energie"), parent)
{
    energie = new THtmlCombo(this);
    energie->setObjectName(QStringLiteral("energie"));
    energie->setMinimumWidth(200);
    pridejRadek(QStringLiteral("&Typ energie:"), energie);
    pridejNazev();
    pridejAktivni();
    dokonci();
    BitBtn1->setObjectName(QStringLiteral("Ulozit"));
    // The dialog knows no other mode than a new meter.
    Operace = QLatin1Char('N');
    // No stored row has this key as long as keys are positive, so a new meter is compared with all
    // existing ones.
    ID = -1;
    NaplnTypyEnergie();
}

void TFormMeric::NaplnTypyEnergie()
{
    naplnCombo(energie, {.sql = QStringLiteral("SELECT * FROM typ_energie WHERE aktivni = 'A' ORDER BY nazev"),
                         .klic = QStringLiteral("id_typ_energie"),
                         .textChyby = QStringLiteral("Nepořadilo se připravit seznam typů energií.")});
}

bool TFormMeric::kontrolaDalsichPoli()
{
    // Without an energy type the meter would belong to no type and never be listed.
    if (zvolenyTyp() > 0)
        return true;
    Hlasky::Informace(QStringLiteral("Položka musí být vyplněna!"), this);
    energie->setFocus();
    return false;
}

QString TFormMeric::sqlExistence() const
{
    // A name may repeat under different energy types but not within one: "Sklep" can exist for
    // types 1 and 2, but not twice for type 1.
    return QStringLiteral("SELECT count(*) pocet FROM meric_energie WHERE nazev = :PNazev AND id_typ_energie = :PTyp "
                          "AND id_meric_energie <> :PID");
}

void TFormMeric::nastavParametryExistence(Query &q) const
{
    // Only PTyp is added here; PNazev and PID of the same query are left to the base class, so
    // this call must stay.
    TFormZaznam::nastavParametryExistence(q);
    q.setParam(QStringLiteral("PTyp"), zvolenyTyp());
}

QString TFormMeric::textExistence() const
{
    return QStringLiteral("Kombinace tohoto názvu a typu energie již existuje.");
}

QStringList TFormMeric::sqlInsert() const
{
    return {QStringLiteral(
            "INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) VALUES ( :PTyp, :PNazev, :PAktivni)")};
}

void TFormMeric::nastavParametry(Query &q) const
{
    q.setParam(QStringLiteral("PTyp"), zvolenyTyp());
    q.setParam(QStringLiteral("PNazev"), nazev->text());
    q.setParam(QStringLiteral("PAktivni"), Aktivni->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
}

int TFormMeric::zvolenyTyp() const
{
    // An index of -1 means an empty list or no choice. The resulting 0 fails the > 0 test in
    // kontrolaDalsichPoli.
    return energie->currentIndex() < 0 ? 0 : energie->Value().toInt();
}

bool UMeric::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormMeric>(id);
}
