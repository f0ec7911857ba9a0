/*
 * Lists the rows of ucet in an overview window, showing name and active flag, and hands the key of
 * the edited row to the account dialog.
 */
#include "refdata/UUctyPrehled.h"

#include "refdata/PrikazyCiselniku.h"
#include "refdata/UUcet.h"

TFormUctyPrehled::TFormUctyPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled účtů"), QStringLiteral("id_ucet"), kontext, parent)
{
    pridejFiltrAktivni();
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    pujcEditaci(PrikazyCiselniku::actUcty_editovat);
}

QStringList TFormUctyPrehled::pevneRadky() const
{
    // Rows whose key is zero or less stay out. The text ends inside the WHERE clause, leaving the
    // ordering to PridejRazeni.
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM ucet "), QStringLiteral("WHERE id_ucet > 0")};
}

void TFormUctyPrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY nazev"));
}

bool TFormUctyPrehled::otevriEdit(int id)
{
    return UUcet::OtevriEdit(id);
}
