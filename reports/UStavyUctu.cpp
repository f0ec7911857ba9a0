/*
 * Supplies the parts of one statement to the list frame: fixed lines, the chosen day and the
 * ordering. The texts come from the StavyUctu functions, and the form adds only the date filter
 * and two columns. The column fields must match the names which that statement returns.
 */
#include "reports/UStavyUctu.h"

#include "controls/DatumEdit.h"
#include "data/Formatovani.h"
#include "reports/DotazySestav.h"

#include <QTableView>

TFormStavyUctuPrehled::TFormStavyUctuPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Stavy účtů k danému dni"), QStringLiteral("nazev"), kontext, parent)
{
    deDatum = pridejFiltrDatum(QStringLiteral("&Filtr Ke dni:"), QStringLiteral("deDatum"),
                               [] { return QDate::currentDate(); });
    pridejSloupec({.pole = QStringLiteral("nazev"), .titulek = QStringLiteral("Název"), .minSirka = sirkaNazvu});
    pridejSloupec(QStringLiteral("stavuctu"), QStringLiteral("Stav účtu"), Qt::AlignRight | Qt::AlignVCenter,
                  FormatujCenu);
}

QStringList TFormStavyUctuPrehled::pevneRadky() const
{
    return StavyUctu::pevneRadky();
}

void TFormStavyUctuPrehled::PridejPodminky()
{
    // The day is not checked: a field without a valid date matches no payment.
    StavyUctu::nastavDen(QPrehled(), deDatum->Date());
}

void TFormStavyUctuPrehled::PridejRazeni()
{
    StavyUctu::pridejRazeni(QPrehled());
}

void TFormStavyUctuPrehled::poObnoveni()
{
    // The focus goes to the grid, so the arrow keys move through the accounts right after a
    // refresh.
    dbgrdPrehled->setFocus();
}
