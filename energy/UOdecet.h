// The meter reading dialog: energy type, then meter, the date and the state. It proposes the
// state from the meter's last reading and stores the consumption worked out at saving.
#pragma once

#include "energy/UdajeOdectu.h"
#include "frames/ZaznamDialog.h"

class TDatumEdit;
class THtmlCombo;
class TKEdit;

class TFormOdecet : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormOdecet(QWidget *parent = nullptr);

    void NaplnTypyEnergie();
    void NaplnMerice();
    void NavrhniStav();
    // The two figures against the previous reading; a failure is reported and gives zeros.
    UdajeOdectu SpoctiUdaje();
    void NactiZaznam() override;
    void UlozZaznam() override;

    QString captionNovy() const override { return QStringLiteral("Odečet měřiče energie"); }
    QString captionEdit() const override { return QStringLiteral("Odečet měřiče energie"); }

    THtmlCombo *hcTyp_energie = nullptr;
    THtmlCombo *hcMeric = nullptr;
    TDatumEdit *datum = nullptr;
    TKEdit *stav = nullptr;

protected:
    void naplnZeZaznamu(const Query &) override { }
    bool kontrolaDalsichPoli() override;
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;

private:
    int zvolenyMeric() const;

    UdajeOdectu m_udaje;
};

namespace UOdecet {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UOdecet
