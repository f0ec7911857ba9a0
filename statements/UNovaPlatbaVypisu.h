// A new payment an imported movement makes, changed before the import: its category, company and
// note, and the choice to remember "this text → this category and company" as a rule of the
// import, with the text taken from the counterparty or the message and editable.
#pragma once

#include "statements/ParovaniPohybu.h"

#include <QDialog>

#include <optional>

class Databaze;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class THtmlCombo;

class TFormNovaPlatbaVypisu : public QDialog
{
    Q_OBJECT

public:
    // `navrh`: the row's proposal of a new payment, as it is now.
    TFormNovaPlatbaVypisu(Databaze &data, const Pohyb &pohyb, const Vypisy::Navrh &navrh, QWidget *parent = nullptr);

    // The proposal as changed, after the dialog was accepted (its text is the caller's).
    const Vypisy::Navrh &navrh() const { return m_navrh; }
    // The rule made and saved, when the user asked for one.
    const std::optional<Vypisy::PravidloImportu> &pravidlo() const { return m_pravidlo; }

    THtmlCombo *hcKategorie = nullptr;
    THtmlCombo *hcFirma = nullptr;
    QLineEdit *edPoznamka = nullptr;
    QCheckBox *chbPravidlo = nullptr;
    QLineEdit *edPravidlo = nullptr;
    QComboBox *cbKde = nullptr;
    QPushButton *btnPouzit = nullptr;
    QPushButton *btnZpet = nullptr;

private:
    void pouzij();

    Databaze &m_data;
    Pohyb m_pohyb;
    Vypisy::Navrh m_navrh;
    std::optional<Vypisy::PravidloImportu> m_pravidlo;
};
