// The repetition plan: a period, a step and a count, and the copies of a payment it creates,
// each dated from the source payment and each committed on its own.
#pragma once

#include <QDialog>

class Databaze;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFormOpakovat : public QDialog
{
    Q_OBJECT

public:
    explicit TFormOpakovat(QWidget *parent = nullptr);

    // The chosen item: 0 weekly, 1 monthly, 2 yearly.
    int obdobi() const;
    // The values of the spin fields; a text that is no whole number counts as 0.
    int krok() const;
    int pocet() const;

    QGroupBox *RadioGroup1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QSpinBox *SpinEdit2 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void zmenaObdobi();

    QButtonGroup *m_obdobi = nullptr;
};

namespace UPlatbaOpakovat {
bool OtevriOpakovani(int id);
// Inserts `pocet` copies of payment `id`, shifted by 1..pocet steps of the period (0 weekly,
// 1 monthly, 2 yearly), each in its own transaction through the payments core. Returns how many
// were written; a failure is told to the user once.
int VytvorOpakovani(Databaze &db, int id, int obdobi, int pocet, int krok);
} // namespace UPlatbaOpakovat
