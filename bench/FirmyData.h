// Companies for the overview benchmark: realistic Czech names and addresses, the same on
// every run, written into a database in one transaction.
#pragma once

#include <QString>

class Databaze;

struct Firma
{
    QString nazev;
    QString nazev2;
    QString ulice;
    QString mesto;
    QString psc;
    QString telefon;
    QString info1;
};

// The company with this ordinal number; the same for the same number on every run.
Firma vymyslenaFirma(int poradi);

// Inserts `pocet` active companies and commits once.
void vlozFirmy(Databaze &databaze, int pocet);
