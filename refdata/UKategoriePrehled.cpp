/*
 * Lists categories by name, with filters for the active flag and the direction. The constructor
 * creates the filters and columns and then calls NaplnFiltry, while PridejPodminky later turns the
 * chosen direction into a condition. The combo pairs each caption with the letter stored in the
 * table, so its items may be in any order as long as "all" stays first.
 */
#include "refdata/UKategoriePrehled.h"

#include "controls/HtmlCombo.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UKategorie.h"

TFormKategoriePrehled::TFormKategoriePrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled kategorií"), QStringLiteral("id_kategorie"), kontext, parent)
{
    pridejFiltrAktivni();
    // Must come before NaplnFiltry() below, which uses hcSmer. That call reaches this class's own
    // version, since the constructor of the class itself is running.
    hcSmer = pridejFiltrCombo(QStringLiteral("S&měr:"), QStringLiteral("hcSmer"));
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("smer"), QStringLiteral("Směr"), Qt::AlignCenter);
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
    // The edit command follows whether the result has rows.
    pujcEditaci(PrikazyCiselniku::actKategorie_Editovat);
}

QStringList TFormKategoriePrehled::pevneRadky() const
{
    return {QStringLiteral("SELECT * "), QStringLiteral("FROM kategorie"), QStringLiteral("WHERE id_kategorie > 0")};
}

void TFormKategoriePrehled::NaplnFiltry()
{
    TFormPrehled::NaplnFiltry();
    hcSmer->clear();
    // The stored values are a list separate from the visible items, so both are emptied before
    // refilling to keep them aligned.
    hcSmer->Values().clear();
    hcSmer->NaplnData(QStringLiteral("Všechny"), QStringLiteral(" "));
    hcSmer->NaplnData(QStringLiteral("Příjem"), QStringLiteral("P"));
    hcSmer->NaplnData(QStringLiteral("Výdej"), QStringLiteral("V"));
    hcSmer->NaplnData(QStringLiteral("Převod peněz - příjem"), QStringLiteral("N"));
    hcSmer->NaplnData(QStringLiteral("Převod peněz - výdej"), QStringLiteral("O"));
    hcSmer->NaplnData(QStringLiteral("Počáteční zůstatek"), QStringLiteral("Z"));
    hcSmer->setCurrentIndex(0);
}

void TFormKategoriePrehled::PridejPodminky()
{
    pridejPodminkuAktivni();
    // Index 0 is "Všechny" and adds no condition, so its blank value never reaches the query.
    // Choosing "Výdej" at index 2 adds the condition with PSmer set to "V".
    if (hcSmer->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND smer = :PSmer "));
        QPrehled().setParam(QStringLiteral("PSmer"), hcSmer->Value());
    }
}

void TFormKategoriePrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY nazev"));
}

bool TFormKategoriePrehled::otevriEdit(int id)
{
    return UKategorie::OtevriEdit(id);
}
