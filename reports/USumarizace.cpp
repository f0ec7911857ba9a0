/*
 * Sums payments by category and shows the same rows as a grid and a pie. The overrides hand the
 * filters to the Sumarizace functions, which write the fixed lines, the conditions and the
 * ordering of one statement. After the refresh poObnoveni reads the finished rows back from the
 * model, so the chart needs no query of its own.
 */
#include "reports/USumarizace.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "reports/DotazySestav.h"
#include "reports/GrafSumarizace.h"

TFormSumarizace::TFormSumarizace(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Sumarizace"), QStringLiteral("nkategorie"), kontext, parent)
{
    hcUcet = pridejFiltrCombo(QStringLiteral("&Filtr Účet:"), QStringLiteral("hcUcet"), Enter::nic);
    hcTyp = pridejFiltrCombo(QStringLiteral("Typ financí:"), QStringLiteral("hcTyp"), Enter::nic);
    hcTyp->setMinimumWidth(100);
    // The default period is the whole calendar year, its remaining months included, and both ends
    // are worked out anew whenever the default is asked for.
    datum_od = pridejFiltrDatum(QStringLiteral("Datum od:"), QStringLiteral("datum_od"),
                                [] { return QDate(QDate::currentDate().year(), 1, 1); });
    datum_do = pridejFiltrDatum(QStringLiteral("Datum do:"), QStringLiteral("datum_do"),
                                [] { return QDate(QDate::currentDate().year(), 12, 31); });

    pridejSloupec(
            {.pole = QStringLiteral("nkategorie"), .titulek = QStringLiteral("Kategorie"), .minSirka = sirkaNazvu});
    pridejSloupec({.pole = QStringLiteral("soucet_uhrazeno"),
                   .titulek = QStringLiteral("Součet"),
                   .zarovnani = Qt::AlignRight | Qt::AlignVCenter,
                   .formatovani = FormatujCenu,
                   .minSirka = 130});
    cht1 = new GrafSumarizace(this);
    pridejVedleTabulky(cht1);

    NaplnUcty();
    NaplnTypy();
}

void TFormSumarizace::NaplnUcty()
{
    naplnFiltr(hcUcet, {.sql = QStringLiteral("SELECT * FROM ucet WHERE aktivni = 'A' ORDER BY nazev"),
                        .klic = QStringLiteral("id_ucet"),
                        .prvni = QStringLiteral("všechny účty"),
                        .textChyby = QStringLiteral("Nepořadilo se připravit seznam účtů.")});
}

void TFormSumarizace::NaplnTypy()
{
    hcTyp->clear();
    hcTyp->Values().clear();
    // The value, not the caption, goes into the conditions. Expenses stand first and are therefore
    // the default.
    hcTyp->NaplnData(QStringLiteral("výdaje"), QStringLiteral("V"));
    hcTyp->NaplnData(QStringLiteral("příjmy"), QStringLiteral("P"));
    hcTyp->setCurrentIndex(0);
}

// Index 0 is the item for all accounts and -1 means an empty list; both give 0, and so a summary
// without an account condition.
int TFormSumarizace::ucet() const
{
    return hcUcet->currentIndex() > 0 ? hcUcet->Value().toInt() : 0;
}

// Whether one account is chosen changes the fixed lines as well as the ordering. PridejRazeni must
// use the same test, or the two would belong to different forms of the statement.
QStringList TFormSumarizace::pevneRadky() const
{
    return Sumarizace::pevneRadky(ucet() > 0);
}

void TFormSumarizace::PridejPodminky()
{
    Sumarizace::pridejPodminky(QPrehled(), hcTyp->Value(), datum_od->Date(), datum_do->Date(), ucet());
}

void TFormSumarizace::PridejRazeni()
{
    Sumarizace::pridejRazeni(QPrehled(), ucet() > 0);
}

void TFormSumarizace::poObnoveni()
{
    QList<double> velikosti;
    QStringList popisky;
    const PrehledModel *m = model();
    for (int r = 0; r < m->rowCount(); ++r) {
        velikosti.append(m->hodnota(r, QStringLiteral("soucet_uhrazeno")).toDouble()); // an empty sum is 0
        popisky.append(m->hodnota(r, QStringLiteral("nkategorie")).toString());
    }
    // Both lists are filled in one pass over the rows, so a size and its label share an index.
    cht1->nastavRezy(velikosti, popisky);
}
