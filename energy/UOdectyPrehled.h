// The readings overview: the meter readings, newest first, with energy type, meter, state and
// the two stored figures, narrowed by energy type and meter. Only the newest row can be edited.
#pragma once

#include "frames/PrehledForm.h"

class TFormOdectyPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormOdectyPrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                QWidget *parent = nullptr);

    void NaplnTypyEnergie();
    void NaplnMerice();

    THtmlCombo *hcTyp_Energie = nullptr;
    THtmlCombo *hcMeric = nullptr;

protected:
    void NaplnFiltry() override;
    QStringList pevneRadky() const override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    bool otevriEdit(int id) override;
};
