// The refuelling overview: the refuellings with their vehicle and the four figures worked out
// at saving, newest first, optionally for one vehicle. Only the newest row of the view can be
// edited.
#pragma once

#include "frames/PrehledForm.h"

class TFormTankovaniPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormTankovaniPrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                   QWidget *parent = nullptr);

    THtmlCombo *hcAuto = nullptr;

protected:
    void NaplnFiltry() override;
    QStringList pevneRadky() const override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    bool otevriEdit(int id) override;
};
