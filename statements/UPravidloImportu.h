// One remembered rule of the import, new or changed: the text, where it is looked for, and the
// category and company it proposes. Saved by "Uložit"; the dialog stays open when it cannot be.
#pragma once

#include "statements/PravidlaImportu.h"

#include <QDialog>

#include <optional>

class Databaze;
class QComboBox;
class QLineEdit;
class QPushButton;
class THtmlCombo;

class TFormPravidloImportu : public QDialog
{
    Q_OBJECT

public:
    TFormPravidloImportu(Databaze &data, const Vypisy::PravidloImportu &pravidlo, QWidget *parent = nullptr);

    // The rule as saved, after the dialog was accepted.
    const Vypisy::PravidloImportu &pravidlo() const { return m_pravidlo; }

    // The lists of the payment dialog: the categories in use (only those of the direction when
    // `vydaj` is given: out, or in) and the companies in use after an empty item.
    static void naplnKategorie(THtmlCombo *combo, Databaze &data, std::optional<bool> vydaj, QWidget *vlastnik);
    static void naplnFirmy(THtmlCombo *combo, Databaze &data, QWidget *vlastnik);
    // Where a rule looks, as a list in the order of KdePravidlo.
    static void naplnKde(QComboBox *combo);
    // The key chosen in a list; -1 for none.
    static int klic(const THtmlCombo *combo);
    // Why the rule's fields cannot be saved (Czech), with the field to go to; empty when they can.
    static QString kontrola(const QString &text, int id_kategorie);

    QLineEdit *edText = nullptr;
    QComboBox *cbKde = nullptr;
    THtmlCombo *hcKategorie = nullptr;
    THtmlCombo *hcFirma = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnZpet = nullptr;

private:
    void uloz();

    Databaze &m_data;
    Vypisy::PravidloImportu m_pravidlo;
};
