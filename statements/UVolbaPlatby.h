// The choice of the planned payment a movement settles, from the unpaid payments of all the
// family's accounts: a filter line narrows the list as one types (note, company, category,
// amount, due day, account), Up and Down move in the list, Enter chooses, Esc goes back.
#pragma once

#include "statements/PlatbyKUhrade.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormVolbaPlatby : public QDialog
{
    Q_OBJECT

public:
    // `platby`: the payments the movement `pohyb` may settle.
    TFormVolbaPlatby(const QList<Vypisy::PlatbaKUhrade> &platby, const Pohyb &pohyb, QWidget *parent = nullptr);

    // The payment chosen, after the dialog was accepted.
    std::optional<Vypisy::PlatbaKUhrade> vybrana() const;

    QLineEdit *edHledat = nullptr;
    QTableWidget *tabulka = nullptr;
    QPushButton *btnVybrat = nullptr;
    QPushButton *btnZpet = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filtruj();
    void vyber();

    QList<Vypisy::PlatbaKUhrade> m_platby; // in the order of the rows
    QStringList m_hledane; // each row's texts, normalised for the filter
    QLabel *m_pocet = nullptr;
};
