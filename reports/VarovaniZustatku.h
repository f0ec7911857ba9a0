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

    // `uvolni`: empty panels of the status bar that the line takes the room of while it shows.
    VarovaniZustatku(HlavniOkno &hlavni, QList<QWidget *> uvolni, QWidget *parent = nullptr);

    // Computes anew from the event loop: however many saves come at once, it reads the book once.
    void naplanuj();
    // Computes now; without a database, or when reading fails, it shows nothing.
    void obnov();

    // The account the line names, 0 when none is short.
    int ucet() const { return m_ucet; }
    // The line for a forecast reaching at least `dnuDopredu` days ahead: the account that runs
    // short first; empty when none does. Short enough for the status bar at 1024 pixels.
    static QString textVarovani(const VyhledZustatku &vyhled);
    // Every account that runs short within the days, one a line (the line's tool tip).
    static QString textVsech(const VyhledZustatku &vyhled);

private:
    void otevri();
    void ukaz(bool ukazat);

    HlavniOkno &m_hlavni;
    QList<QWidget *> m_uvolni;
    int m_ucet = 0;
    bool m_naplanovano = false;
};
