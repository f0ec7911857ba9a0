/*
 * Lists companies by name and opens UFirma's dialog for editing; the base class TFormPrehled
 * assembles the query from the pieces supplied here.
 */
#include "refdata/UFirmyPrehled.h"

#include "refdata/PrikazyCiselniku.h"
#include "refdata/UFirma.h"

TFormFirmyPrehled::TFormFirmyPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehle firem"), QStringLiteral("id_firma"), kontext, parent)
{
    pridejFiltrAktivni();
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("mesto"), QStringLiteral("Město"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    // The edit command follows whether the result has rows.
    pujcEditaci(PrikazyCiselniku::actFirmy_Editovat);
}

QStringList TFormFirmyPrehled::pevneRadky() const
{
    // The condition on the id also gives the statement a WHERE, so further conditions can be
    // appended with AND.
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
