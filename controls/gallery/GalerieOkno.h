#pragma once
// A window that shows every input control with the settings the program uses and a few others.

#include <QWidget>

class QFormLayout;
class QLabel;
class TKEdit;

#include "controls/K_EditTypes.h"

class TGalerieOkno : public QWidget
{
    Q_OBJECT

public:
    explicit TGalerieOkno(QWidget *parent = nullptr);

private:
    QWidget *SkupinaCisel();
    QWidget *SkupinaTextu();
    QWidget *SkupinaMasek();
    TKEdit *PolozkaProgramu(TTypeEdit typ, const QString &text);
    void Sleduj(TKEdit *edit, const QString &nazev);

    QLabel *m_stav;
};
