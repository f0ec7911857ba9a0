// The summary by category: the sums paid per expense or income category in a period, over all
// accounts or one, as a grid and as a pie chart.
#pragma once

#include "frames/PrehledForm.h"

class GrafSumarizace;

class TFormSumarizace : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormSumarizace(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                             QWidget *parent = nullptr);

    THtmlCombo *hcUcet = nullptr;
    THtmlCombo *hcTyp = nullptr;
    TDatumEdit *datum_od = nullptr;
    TDatumEdit *datum_do = nullptr;
    GrafSumarizace *cht1 = nullptr;

    void NaplnUcty();
    void NaplnTypy();

protected:
    QStringList pevneRadky() const override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    void poObnoveni() override;

private:
    // The chosen account's key, 0 for "všechny účty".
    int ucet() const;
};
