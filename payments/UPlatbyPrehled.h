// The payments overview: for a period the eight total rows and the paid and unpaid payments,
// filtered, coloured by due date and direction, read from the database as the grid scrolls;
// it lends the main window the payment commands, the two sums and the export.
#pragma once

#include "PlatbyDotaz.h"
#include "PrehledForm.h"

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

    // The payment dialogs of the program (set where they are linked in); a test sets its own.
    static OtviraceDialoguPlateb &aktualni();
};

class TFormPlatbyPrehled : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormPlatbyPrehled(QWidget *parent = nullptr);
    ~TFormPlatbyPrehled() override;

    // Rebuilds and reopens the statement and places the cursor on the payment `PId` (if > 0).
    void SQL_Refresh(int PId);
    FiltrPlateb filtr() const;
    PlatbyModel *platby() const { return m_platby; }

    // The routines lent to the main window.
    void EditujVybrany();
    void SmazVybrany();
    void UhradVybrany();
    void DuplikujVybrany();
    void OpakujVybrany();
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
    QStringList pevneRadky() const override { return {}; }
    void PridejRazeni() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void vytvorFiltry();
    void NaplnFiltry() override;
    void zrusFiltry() override;
    void filtrovat();
    void pujcPrikazy();
    void vratPrikazy();
    void zmenaDat();
    void proVybranou(bool (*otevri)(int id));
    void secti(bool uhrazene);
    int aktualni() const;

    PlatbyModel *m_platby;
    bool m_pujceno = false;
};
