// Display texts of money and decimal figures in the user's locale: grouped thousands,
// exactly two decimals; a null value gives an empty text.
#pragma once

#include <QString>
#include <QVariant>

QString FormatujCenu(const QVariant &value);
QString Formatuj2Desetiny(const QVariant &value);
QString FormatujProcenta(const QVariant &value);

// Whole cents of an amount, so that sums and differences are exact.
qint64 naHalere(double amount);
double zHaleru(qint64 cents);
