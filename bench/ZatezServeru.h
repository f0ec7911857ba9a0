// One book on a server under load, without windows: writers save payments through the payment
// dialog's own rules and write path (with its token), readers read the payments overview and the
// balances of the accounts meanwhile. Shared by the load benchmark and its test at a small size.
#pragma once

#include "data/UmisteniDatabaze.h"

#include <QList>
#include <QString>

struct NastaveniZateze
{
    UmisteniDatabaze umisteni{QString(), UmisteniDatabaze::VychoziPort, QString()};
    QString heslo;
    int pisaru = 8;
    int ulozeniNaPisare = 2000;
    int ctenaru = 2;
    // Bare single-row inserts, each committed, in place of the program's write path.
    bool holeVlozeni = false;
    // Marks this run's payments in their note, so that the final check finds them.
    QString znacka;
};

struct VysledekZateze
{
    QList<double> msUlozeni; // one entry per save, in milliseconds
    int konfliktu = 0; // saves repeated after an update conflict or a lock
    int nejistych = 0; // saves whose commit went unanswered and were looked up by their token
    int cteni = 0; // overview and balance reads done meanwhile
    double sekund = 0; // the writers' wall-clock time
    QStringList chyby; // saves that failed for good, with the engine's text
};

// Runs the writers and readers, each on a connection of its own in a thread of its own.
VysledekZateze spustZatez(const NastaveniZateze &nastaveni);

// How the marked payments are stored: rows, distinct notes, and notes stored more than once.
struct KontrolaZateze
{
    qlonglong radku = 0;
    qlonglong ruznych = 0;
    qlonglong zdvojenych = 0;
};
KontrolaZateze zkontrolujZatez(const NastaveniZateze &nastaveni);

// The p-th percentile (0..100) of the values, nearest rank; 0 for none.
double percentil(QList<double> hodnoty, double p);
