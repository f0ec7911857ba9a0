// The companies overview: name, town and active flag, filtered by the active flag.
#pragma once

#include "frames/PrehledForm.h"

class TFormFirmyPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormFirmyPrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                               QWidget *parent = nullptr);

protected:
    QStringList pevneRadky() const override;
    void PridejRazeni() override;
    bool otevriEdit(int id) override;
};
