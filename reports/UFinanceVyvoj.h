// The monthly development of one category: the sum paid in each month from a chosen start
// month up to the current month, as a grid and as a line chart.
#pragma once

#include "frames/PrehledForm.h"

class GrafVyvoje;
class QSpinBox;

class TFormPlatbyVyvoj : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormPlatbyVyvoj(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                              QWidget *parent = nullptr);

    THtmlCombo *hcSmer = nullptr;
    THtmlCombo *hcKategorie = nullptr;
    THtmlCombo *hcMesic_Od = nullptr;
    QSpinBox *seRok_Od = nullptr;
    THtmlCombo *hcFirma = nullptr;
    GrafVyvoje *cht1 = nullptr;

    void NaplnSmery();
    void NaplnKategorie();
    void NaplnMesice();
    void NaplnFirmy();
    void NaplnGraf();

protected:
    QStringList pevneRadky() const override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    bool kontrolaPredObnovou() override;
    void poObnoveni() override;

private:
    // Why a refresh found nothing to ask the database for.
    enum class Prazdno { ne, bezKategorie, poAktualnimMesici, rokMimoRozsah };

    // The chosen company's key, 0 for any (the empty first item, or none chosen).
    int firma() const;
    // Builds statement `cast` of the period (a long period takes several).
    void sestavCast(Query &q, int cast) const;
    bool rokPovolen() const;

    QList<QDate> m_mesice;
    int m_kategorie = 0;
    Prazdno m_prazdno = Prazdno::ne;
};
