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
    // The edit command follows the result of each refresh, not the cursor.
    pujcEditaci(Prikaz::actAuta_editovat, PravidloEditace::poObnoveni);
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
