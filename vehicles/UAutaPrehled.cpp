#include "UAutaPrehled.h"

#include "UAuto.h"

TFormAutaPrehled::TFormAutaPrehled(QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled vozidel"), QStringLiteral("id_vozidlo"), parent)
{
    pridejFiltrAktivni();
    pridejSloupec(QStringLiteral("nazev"), QStringLiteral("Název"));
    pridejSloupec(QStringLiteral("spz"), QStringLiteral("SPZ"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    pujcEditaci(Prikaz::actAuta_editovat);
}

QStringList TFormAutaPrehled::pevneRadky() const
{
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

void TFormAutaPrehled::poObnoveni()
{
    povolEditaci(model()->rowCount() > 0);
}
