#include "UUcet.h"

#include "Mujedit.h"
#include "Query.h"

#include <QCheckBox>

TFormUcet::TFormUcet(QWidget *parent) : TFormZaznam(QStringLiteral("ucet"), QStringLiteral("Účet"), parent)
{
    pridejNazev();
    pridejAktivni();
    dokonci();
}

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
