// The balances of the active accounts at the end of a chosen day: the paid amounts up to and
// including the day, signed by the direction of their category.
#pragma once

#include "frames/PrehledForm.h"

class TFormStavyUctuPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormStavyUctuPrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                   QWidget *parent = nullptr);

    TDatumEdit *deDatum = nullptr;

protected:
    QStringList pevneRadky() const override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    void poObnoveni() override;
};
