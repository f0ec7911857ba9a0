// The categories overview: name, direction and active flag, filtered by the active flag and
// by the direction.
#pragma once

#include "frames/PrehledForm.h"

class TFormKategoriePrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormKategoriePrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                   QWidget *parent = nullptr);

    THtmlCombo *hcSmer = nullptr;

protected:
    QStringList pevneRadky() const override;
    void NaplnFiltry() override;
    void PridejPodminky() override;
    void PridejRazeni() override;
    bool otevriEdit(int id) override;
};
