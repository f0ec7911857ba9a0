// The meters overview: name, energy type and active flag, filtered by the active flag and the
// energy type. Meters are not edited, so the window lends no edit routine.
#pragma once

#include "frames/PrehledForm.h"

class TFormMericePrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormMericePrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                QWidget *parent = nullptr);

    THtmlCombo *hcEnergie = nullptr;

protected:
    QStringList pevneRadky() const override;
    void NaplnFiltry() override;
    void PridejPodminky() override;
    void PridejRazeni() override;
};
