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
    // The edit command follows the result of each refresh, not the cursor.
    pujcEditaci(Prikaz::actFirmy_Editovat, PravidloEditace::poObnoveni);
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
