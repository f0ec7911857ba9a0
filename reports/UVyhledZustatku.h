// The balances ahead: for all active accounts or one, from today's balance to a chosen day,
// moved by the unpaid planned payments; one sentence per account above the grid of the days
// with a movement, and a chart of the balances under it.
#pragma once

#include "frames/PrehledForm.h"
#include "reports/VyhledZustatku.h"

class GrafZustatku;
class QLabel;

class TFormVyhledZustatku : public TFormPrehled
{
    Q_OBJECT

public:
    explicit TFormVyhledZustatku(const PrehledKontext &kontext = PrehledKontext::zHlavnihoOkna(),
                                 QWidget *parent = nullptr);

    THtmlCombo *hcUcet = nullptr;
    TDatumEdit *deDoDne = nullptr;
    // The sentences of the accounts.
    QLabel *lblVety = nullptr;
    GrafZustatku *chtZustatky = nullptr;

    // Shows the forecast of one account (the warning in the status bar opens it so).
    void ukazUcet(int id_ucet);
    const VyhledZustatku &vyhled() const { return m_vyhled; }

    // The default end of the period: three months from today.
    static QDate vychoziDoDne();

protected:
    void PridejPodminky() override;
    void poObnoveni() override;

private:
    void NaplnUcty();
    void naplnVety();

    VyhledZustatku m_vyhled;
    int m_ucet = 0;
    QDate m_doDne;
};
