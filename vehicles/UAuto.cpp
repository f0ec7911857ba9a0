/*
 * Fills the general record dialog with what is particular to a vehicle: its fields, the SQL and
 * the parameters. The base class drives the course of loading, checking and writing and calls the
 * overrides here. Plate values reach the database through textSpz, so the uniqueness test and the
 * write see the same text.
 */
#include "vehicles/UAuto.h"

#include "controls/Mujedit.h"
#include "data/Query.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>

TFormAuto::TFormAuto(QWidget *parent) : TFormZaznam(QStringLiteral("vozidlo"), QStringLiteral("Vozidlo"), parent)
{
    pridejNazev();
    spz = new TMujEdit(this);
    spz->setObjectName(QStringLiteral("spz"));
    spz->setMaxLength(10);
    spz->setMinimumWidth(120);
    pridejRadek(QStringLiteral("&SPZ:"), spz);
    pridejAktivni();
    // "&Zpět" is a cancel button here: Esc closes the dialog as it does.
    dokonci(DruhZpet::storno);
    BitBtn1->setObjectName(QStringLiteral("Ulozit"));
}

void TFormAuto::naplnZeZaznamu(const Query &q)
{
    nazev->setText(q.field(QStringLiteral("nazev")).toString());
    spz->setText(q.field(QStringLiteral("spz")).toString());
    // Spaces around the stored flag are ignored; any value other than "A" leaves the box
    // unchecked.
    Aktivni->setChecked(q.field(QStringLiteral("aktivni")).toString().trimmed() == QLatin1String("A"));
}

// The plate is trimmed before the name is checked, so that " B 12" and "B 12" count as the same
// plate in the uniqueness test and when stored.
bool TFormAuto::KontrolaZadani()
{
    spz->setText(spz->text().trimmed());
    return kontrolaNazvu();
}

bool TFormAuto::kontrolaDalsichPoli()
{
    return kontrolaZnakuProDatabazi(spz, QStringLiteral("SPZ"));
}

QString TFormAuto::sqlExistence() const
{
    // The vehicle's own key is excluded, so saving it again with unchanged name and plate does not
    // report a duplicate.
    return QStringLiteral(
            "SELECT count(*) pocet FROM vozidlo WHERE nazev = :PNazev AND spz = :PSpz AND id_vozidlo <> :PID");
}

// The base class binds the parameters it knows; only the plate has to be added.
void TFormAuto::nastavParametryExistence(Query &q) const
{
    TFormZaznam::nastavParametryExistence(q);
    q.setParam(QStringLiteral("PSpz"), textSpz());
}

QString TFormAuto::textExistence() const
{
    return QStringLiteral("Kombinace tohoto názvu a SPZ již existuje.");
}

QString TFormAuto::textChybyNacteni() const
{
    return QStringLiteral("Nepořadilo se načísta data pro editaci.");
}

QStringList TFormAuto::sqlUpdate() const
{
    return {QStringLiteral(
            "UPDATE vozidlo SET nazev = :PNazev, spz = :PSpz, aktivni = :PAktivni WHERE id_vozidlo = :PID")};
}

QStringList TFormAuto::sqlInsert() const
{
    return {QStringLiteral("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES (:PNazev, :PSpz, :PAktivni)")};
}

// Serves both the INSERT and the UPDATE, so the two statements must keep the same parameter names.
// PID occurs only in the UPDATE and is not set here.
void TFormAuto::nastavParametry(Query &q) const
{
    q.setParam(QStringLiteral("PNazev"), nazev->text());
    q.setParam(QStringLiteral("PSpz"), textSpz());
    q.setParam(QStringLiteral("PAktivni"), Aktivni->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
}

QString TFormAuto::textSpz() const
{
    // An empty plate is stored as an empty text, never as NULL, so that it takes part in the
    // uniqueness test like any other plate.
    const QString text = spz->text();
    return text.isNull() ? QStringLiteral("") : text;
}

bool UAuto::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormAuto>(id);
}

bool UAuto::OtevriEdit(int id)
{
    return ZaznamDialog::OtevriEdit<TFormAuto>(id);
}
