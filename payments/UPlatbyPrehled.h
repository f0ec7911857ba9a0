// The payments overview: for a period the eight total rows and the paid and unpaid payments,
// filtered, coloured by due date and direction, read from the database as the grid scrolls;
// it lends the main window the payment commands, the two sums and the export.
#pragma once

#include "frames/PrehledForm.h"
#include "payments/PlatbyDotaz.h"

class PlatbyModel;
class QCheckBox;
class TDatumEdit;
class TKEdit;
class TMujEdit;

// The dialogs the overview's commands open; each true when something was saved.
struct OtviraceDialoguPlateb
{
    bool (*edit)(int id) = nullptr;
    bool (*duplikat)(int id) = nullptr;
    bool (*uhrada)(int id) = nullptr;
    bool (*opakovani)(int id) = nullptr;
    // The code that pays the payment (the QR payments feature, where it is linked in).
    bool (*qrPlatba)(int id) = nullptr;

    // The payment dialogs of the program (set where they are linked in); a test sets its own.
    static OtviraceDialoguPlateb &aktualni();
};

class TFormPlatbyPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormPlatbyPrehled(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                QWidget *parent = nullptr);

    FiltrPlateb filtr() const;
    PlatbyModel *platby() const { return m_platby; }

    // The routines lent to the main window besides EditujVybrany.
    void SmazVybrany();
    void UhradVybrany();
    void DuplikujVybrany();
    void OpakujVybrany();
    void QrPlatbaVybrane();
    void ExportDoXls();
    void SectiUhrazene();
    void SectiKUhrade();

    THtmlCombo *hcUcet = nullptr;
    TDatumEdit *datum_od = nullptr;
    TDatumEdit *datum_do = nullptr;
    THtmlCombo *hcKategorie = nullptr;
    TKEdit *keUhrazenoOd = nullptr;
    TKEdit *keUhrazenoDo = nullptr;
    TMujEdit *mePoznamka = nullptr;
    THtmlCombo *hcFirma = nullptr;
    QCheckBox *cbNeuhrazene_Platby = nullptr;

protected:
    // The ten blocks of the statement, each with the conditions of the filters.
    void SestavSQL() override;
    void NaplnFiltry() override;
    bool kontrolaPredObnovou() override;
    void poFiltrovani() override;
    bool otevriEdit(int id) override;

private:
    void pridejFiltry();
    void pujcPrikazy();
    bool naPlatbe() const;
    void proVybranou(bool (*otevri)(int id));
    void secti(bool uhrazene);

    PlatbyModel *m_platby;
};
