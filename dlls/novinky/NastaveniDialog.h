// The settings of the check for a new version: the address of the version file and how
// often the program looks at it.
#pragma once

#include <QDialog>

class NastaveniNovinek;
class QComboBox;
class QLineEdit;

class NastaveniDialog : public QDialog
{
    Q_OBJECT

public:
    NastaveniDialog(QWidget *owner, const NastaveniNovinek &nastaveni);

public slots:
    void accept() override;

private:
    const NastaveniNovinek &m_nastaveni;
    QLineEdit *m_adresa;
    QComboBox *m_interval;
};
