// The warning in the status bar: when an active account would go below zero within the coming
// 30 days, one line says which, from which day and by how much; a click on it (or Enter on it)
// opens the forecast on that account. Computed at start-up and anew after a payment is saved.
#pragma once

#include <QLabel>

class HlavniOkno;
class VyhledZustatku;

class VarovaniZustatku : public QLabel
{
    Q_OBJECT

public:
    static constexpr int dnuDopredu = 30;

    VarovaniZustatku(HlavniOkno &hlavni, QWidget *parent = nullptr);

    // Computes anew from the event loop: however many saves come at once, it reads the book once.
    void naplanuj();
    // Computes now; without a database, or when reading fails, it shows nothing.
    void obnov();

    // The account the line names, 0 when none is short.
    int ucet() const { return m_ucet; }
    // The line for a forecast reaching at least `dnuDopredu` days ahead; empty when no account runs short.
    static QString textVarovani(const VyhledZustatku &vyhled);

private:
    void otevri();

    HlavniOkno &m_hlavni;
    int m_ucet = 0;
    bool m_naplanovano = false;
};
