/*
 * Lists the meters with the name of their energy type and narrows them by active flag and type.
 * The query is put together in pieces: a fixed SELECT with the join, then the conditions, then the
 * ordering. The pieces depend on each other through the aliases E and M and the open WHERE clause.
 */
#include "energy/UMericePrehled.h"

#include "controls/HtmlCombo.h"

TFormMericePrehled::TFormMericePrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled měřičů"), QStringLiteral("id_meric_energie"), kontext, parent)
{
    hcAktivni = pridejFiltrCombo(QStringLiteral("&Filtr Aktivni:"), QStringLiteral("hcAktivni"));
    hcEnergie = pridejFiltrCombo(QStringLiteral("Energie:"), QStringLiteral("hcEnergie"));
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("nazevenergie"), QStringLiteral("Energie"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    // "Zruš filtr" puts back only the active filter; the energy filter keeps its choice.
    nastavZruseni(hcEnergie, {});
    // Comes after both combos are created, as filling uses hcEnergie. Called from the constructor,
    // it runs this class's version.
    NaplnFiltry();
}

void TFormMericePrehled::NaplnFiltry()
{
    TFormPrehled::NaplnFiltry();
    naplnFiltr(hcEnergie, {.sql = QStringLiteral("SELECT * FROM typ_energie WHERE aktivni = 'A' ORDER BY nazev"),
                           .klic = QStringLiteral("id_typ_energie"),
                           .prvni = QStringLiteral("všechny energie"),
                           .textChyby = QStringLiteral("Nepořadilo se připravit seznam položek.")});
}

QStringList TFormMericePrehled::pevneRadky() const
{
    // The type name gets an alias because M.* also brings a column nazev. The join does not test
    // E.aktivni, so meters of an inactive type still show under "všechny energie", although the
    // filter does not offer that type.
    return {QStringLiteral("SELECT E.nazev as nazevenergie, M.*"),
            QStringLiteral("FROM typ_energie E, meric_energie M"),
            QStringLiteral("WHERE  E.id_typ_energie = M.id_typ_energie")};
}

void TFormMericePrehled::PridejPodminky()
{
    pridejPodminkuAktivni(QStringLiteral("M.aktivni"));
    // Index 0 is the row for all energies and -1 is no choice; neither adds a condition.
    if (hcEnergie->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND M.id_typ_energie = :PTyp "));
        QPrehled().setParam(QStringLiteral("PTyp"), hcEnergie->Value().toInt());
    }
}

void TFormMericePrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY E.nazev, M.nazev"));
}
