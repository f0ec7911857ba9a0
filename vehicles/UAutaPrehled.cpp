/*
 * Lists the vehicles, sorted by name and then plate, with a filter on the active flag. The
 * constructor sets up filter, columns and the lent edit command; the fixed query lines and the
 * ordering form the query, and an edit passes the row's key to the vehicle dialog.
 */
#include "vehicles/UAutaPrehled.h"

#include "vehicles/PrikazyAut.h"
#include "vehicles/UAuto.h"

TFormAutaPrehled::TFormAutaPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled vozidel"), QStringLiteral("id_vozidlo"), kontext, parent)
{
    pridejFiltrAktivni();
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("spz"), QStringLiteral("SPZ"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    // The edit command follows whether the result has rows.
    pujcEditaci(PrikazyAut::actAuta_editovat);
}

QStringList TFormAutaPrehled::pevneRadky() const
{
    // Rows with a key of 0 or below are kept out of the list.
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM vozidlo"), QStringLiteral("WHERE id_vozidlo > 0")};
}

void TFormAutaPrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY nazev, spz"));
}

bool TFormAutaPrehled::otevriEdit(int id)
{
    return UAuto::OtevriEdit(id);
}
