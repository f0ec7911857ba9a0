#include "vehicles/UTankovaniPrehled.h"

#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "vehicles/PrikazyAut.h"
#include "vehicles/UTankovani.h"

namespace {

constexpr Qt::Alignment vpravo = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFormTankovaniPrehled::TFormTankovaniPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("FormTankovaniPrehled"), QStringLiteral("id_phm"), kontext, parent)
{
    hcAuto = pridejFiltrCombo(QStringLiteral("&Filtr Auto:"), QStringLiteral("hcAuto"), Enter::nic);
    hcAuto->setMinimumWidth(220);
    pridejSloupec(QStringLiteral("datum"), QStringLiteral("Datum"), vpravo);
    pridejSloupec(
            {.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název vozidla"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("spz"), QStringLiteral("SPZ"));
    pridejSloupec(QStringLiteral("kilometry"), QStringLiteral("Stav tacho"), vpravo);
    pridejSloupec(QStringLiteral("natankovano"), QStringLiteral("Natankováno"), vpravo, Formatuj2Desetiny);
    pridejSloupec(QStringLiteral("castka"), QStringLiteral("Zaplaceno"), vpravo, FormatujCenu);
    pridejSloupec(QStringLiteral("ujeto"), QStringLiteral("Ujeto"), vpravo);
    pridejSloupec(QStringLiteral("prumerna_spotreba"), QStringLiteral("Průměr. sp."), vpravo, Formatuj2Desetiny);
    pridejSloupec(QStringLiteral("naklady_km"), QStringLiteral("Náklady na km"), vpravo, FormatujCenu);
    pridejSloupec(QStringLiteral("km_za_den"), QStringLiteral("Km za 1 den"), vpravo, Formatuj2Desetiny);
    NaplnFiltry();
    // The figures of a row are set against the refuelling before it, so only the newest
    // refuelling of the view may be changed.
    pujcEditaci(PrikazyAut::actTankovani_Editovat, [this] { return maRadky() && aktualniRadek() == 0; });
}

void TFormTankovaniPrehled::NaplnFiltry()
{
    SeznamZDotazu seznam = SeznamAktivnichVozidel();
    seznam.prvni = QStringLiteral("všechny vozidla");
    naplnFiltr(hcAuto, seznam);
}

QStringList TFormTankovaniPrehled::pevneRadky() const
{
    return {QStringLiteral("SELECT id_phm, V.nazev, V.spz, P.id_phm, P.datum, P.kilometry, "
                           "P.natankovano, P.castka, P.ujeto, "
                           "prumerna_spotreba, naklady_km, km_za_den"),
            QStringLiteral("FROM phm P, vozidlo V"), QStringLiteral("WHERE P.id_vozidlo = V.id_vozidlo")};
}

void TFormTankovaniPrehled::PridejPodminky()
{
    if (hcAuto->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND P.id_vozidlo = :PVozidlo"));
        QPrehled().setParam(QStringLiteral("PVozidlo"), hcAuto->Value().toInt());
    }
}

void TFormTankovaniPrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY datum DESC"));
}

bool TFormTankovaniPrehled::otevriEdit(int id)
{
    return UTankovani::OtevriEdit(id);
}
