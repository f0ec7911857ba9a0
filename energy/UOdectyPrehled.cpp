#include "energy/UOdectyPrehled.h"

#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "energy/PrikazyMericu.h"
#include "energy/UOdecet.h"

namespace {

constexpr Qt::Alignment vpravo = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFormOdectyPrehled::TFormOdectyPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled odečtů energetických měřičů"), QStringLiteral("id_odecet_energie"), kontext,
                   parent)
{
    hcTyp_Energie = pridejFiltrCombo(QStringLiteral("&Filtr Typ energie:"), QStringLiteral("hcTyp_Energie"));
    hcMeric = pridejFiltrCombo(QStringLiteral("&Měřič:"), QStringLiteral("hcMeric"));
    hcMeric->setMinimumWidth(200);
    pridejSloupec(QStringLiteral("datum"), QStringLiteral("Datum"));
    pridejSloupec(QStringLiteral("enazev"), QStringLiteral("Energie"));
    pridejSloupec({.pole = QStringLiteral("mnazev"), .titulek = QStringLiteral("Měřič"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("stav"), QStringLiteral("Stav"), vpravo);
    pridejSloupec(QStringLiteral("spotreba"), QStringLiteral("Spotřeba"), vpravo);
    pridejSloupec(QStringLiteral("prumerna_spotreba"), QStringLiteral("Prům. spotř."), vpravo, Formatuj2Desetiny);
    NaplnFiltry();
    // The meter filter follows the user's choice of type; the grid waits for "Filtrovat".
    connect(hcTyp_Energie, &QComboBox::activated, this, [this] { NaplnMerice(); });
    // The figures of a reading are set against the reading before it, so only the newest
    // reading of the view may be changed.
    pujcEditaci(PrikazyMericu::actOdecty_Editovat, [this] { return maRadky() && aktualniRadek() == 0; });
}

void TFormOdectyPrehled::NaplnFiltry()
{
    NaplnTypyEnergie();
    NaplnMerice();
}

void TFormOdectyPrehled::NaplnTypyEnergie()
{
    naplnFiltr(hcTyp_Energie, {.sql = QStringLiteral("SELECT * FROM typ_energie WHERE aktivni = 'A' ORDER BY nazev"),
                               .klic = QStringLiteral("id_typ_energie"),
                               .prvni = QStringLiteral("všechny typy"),
                               .textChyby = QStringLiteral("Nepořadilo se připravit seznam typů energií."),
                               .odmitnoutAktivniDotaz = true});
}

void TFormOdectyPrehled::NaplnMerice()
{
    SeznamZDotazu seznam{.sql = QStringLiteral("SELECT * FROM meric_energie WHERE aktivni = 'A' ORDER BY nazev"),
                         .klic = QStringLiteral("id_meric_energie"),
                         .prvni = QStringLiteral("všechny měřiče"),
                         .textChyby = QStringLiteral("Nepořadilo se připravit seznam měřičů energií."),
                         .odmitnoutAktivniDotaz = true};
    if (hcTyp_Energie->currentIndex() > 0) {
        seznam.sql = QStringLiteral("SELECT * FROM meric_energie WHERE id_typ_energie = :PTyp AND "
                                    "aktivni = 'A' ORDER BY nazev");
        seznam.parametry = {{QStringLiteral("PTyp"), hcTyp_Energie->Value().toInt()}};
    }
    naplnFiltr(hcMeric, seznam);
}

QStringList TFormOdectyPrehled::pevneRadky() const
{
    return {QStringLiteral("SELECT O.id_odecet_energie, O.datum, O.spotreba, O.prumerna_spotreba, "
                           "O.stav, M.nazev as mnazev, "
                           "E.nazev as enazev"),
            QStringLiteral("FROM odecet_energie O, typ_energie E, meric_energie M"),
            QStringLiteral("WHERE O.id_meric_energie = M.id_meric_energie"),
            QStringLiteral("AND M.id_typ_energie = E.id_typ_energie")};
}

void TFormOdectyPrehled::PridejPodminky()
{
    if (hcTyp_Energie->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND E.id_typ_energie = :PTyp"));
        QPrehled().setParam(QStringLiteral("PTyp"), hcTyp_Energie->Value().toInt());
    }
    if (hcMeric->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND M.id_meric_energie = :PMeric"));
        QPrehled().setParam(QStringLiteral("PMeric"), hcMeric->Value().toInt());
    }
}

void TFormOdectyPrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY O.datum DESC"));
}

bool TFormOdectyPrehled::otevriEdit(int id)
{
    return UOdecet::OtevriEdit(id);
}
