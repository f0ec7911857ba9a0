// The refuelling dialog: date, vehicle, odometer, fuel and amount paid. It proposes the
// odometer from the vehicle's last refuelling and stores four figures worked out at saving.
#pragma once

#include "frames/ZaznamDialog.h"
#include "vehicles/UdajeTankovani.h"

struct SeznamZDotazu;
class TDatumEdit;
class THtmlCombo;
class TKEdit;

class TFormTankovani : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormTankovani(QWidget *parent = nullptr);

    void NaplnVozidla();
    void NavrhniStav();
    // The four figures against the previous refuelling; a failure is reported and gives zeros.
    UdajeTankovani SpoctiUdaje();
    void UlozZaznam() override;

    QString captionNovy() const override { return QStringLiteral("Tankování PHM"); }
    QString captionEdit() const override { return QStringLiteral("Tankování PHM"); }

    TDatumEdit *datum = nullptr;
    THtmlCombo *vozidlo = nullptr;
    TKEdit *kilometry = nullptr;
    TKEdit *natankovano = nullptr;
    TKEdit *zaplaceno = nullptr;

protected:
    void naplnZeZaznamu(const Query &q) override;
    bool kontrolaDalsichPoli() override;
    bool zavritAktivniDotaz() const override { return true; }
    QString textChybyNacteni() const override { return QStringLiteral("Nepořadilo se načísta data pro editaci."); }
    QString textChybyUlozeni() const override { return QStringLiteral("Nepořadilo se uložit data tankování"); }
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int zvoleneVozidlo() const;

    UdajeTankovani m_udaje;
};

// The active vehicles by name, each shown as its name with its plate: " ( " + SPZ + ")".
SeznamZDotazu SeznamAktivnichVozidel();

namespace UTankovani {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UTankovani
