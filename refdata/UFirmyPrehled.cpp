#include "UFirmyPrehled.h"

#include "UFirma.h"

TFormFirmyPrehled::TFormFirmyPrehled(QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehle firem"), QStringLiteral("id_firma"), parent)
{
    pridejFiltrAktivni();
    pridejSloupec(QStringLiteral("nazev"), QStringLiteral("Název"));
    pridejSloupec(QStringLiteral("mesto"), QStringLiteral("Město"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    pujcEditaci(Prikaz::actFirmy_Editovat);
}

QStringList TFormFirmyPrehled::pevneRadky() const
{
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM firma"), QStringLiteral("WHERE id_firma >0")};
}

void TFormFirmyPrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY nazev"));
}

bool TFormFirmyPrehled::otevriEdit(int id)
{
    return UFirma::OtevriEdit(id);
}

void TFormFirmyPrehled::poObnoveni()
{
    povolEditaci(model()->rowCount() > 0);
}
