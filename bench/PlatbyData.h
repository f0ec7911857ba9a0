// Payments for the payments overview benchmark: years of a family's payments in five accounts
// and the seed categories, about a tenth unpaid and a tenth planned and paid, written by the
// engine itself in batches (one EXECUTE BLOCK each), so that a million rows take seconds.
#pragma once

#include <QDate>

class Databaze;

// Adds three accounts (five in all) and 200 companies, then `pocet` payments issued over the
// ten years before `konec`; commits after each batch.
void vlozPlatby(Databaze &databaze, int pocet, const QDate &konec);
