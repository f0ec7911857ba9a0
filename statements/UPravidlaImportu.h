// The import's remembered rules, listed and kept: a rule added, changed or deleted (after a
// question whose default answer is "Ne"). Rules propose the category and company of the new
// payments of the statements imported afterwards.
#pragma once

#include <QDialog>

class Databaze;
class QPushButton;
class QTableWidget;

class TFormPravidlaImportu : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPravidlaImportu(Databaze &data, QWidget *parent = nullptr);

    // Whether a rule was added, changed or deleted.
    bool zmeneno() const { return m_zmeneno; }

    QTableWidget *tabulka = nullptr;
    QPushButton *btnNove = nullptr;
    QPushButton *btnZmenit = nullptr;
    QPushButton *btnSmazat = nullptr;
    QPushButton *btnZavrit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the rules and puts the current row on the rule `id`, if it is there.
    void nacti(int id = -1);
    void nove();
    void zmen();
    void smaz();
    void aktualizujTlacitka();

    Databaze &m_data;
    bool m_zmeneno = false;
};
