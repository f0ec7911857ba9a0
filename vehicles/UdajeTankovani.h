// The four figures of a refuelling, worked out against the vehicle's previous refuelling:
// distance, consumption per 100 km, cost per km and km per day. Without widgets or database.
#pragma once

#include <QDate>
#include <optional>

// The vehicle's latest refuelling dated strictly before the one being saved.
struct PredchoziTankovani
{
    QDate datum;
    int kilometry = 0;
};

struct UdajeTankovani
{
    int ujeto = 0;
    double prumerna_spotreba = 0;
    double naklady_km = 0;
    double km_za_den = 0;
    // The odometer equals the previous one: nothing can be set against a distance of 0, and
    // the three figures per km stay 0. The caller reports it.
    bool nulovaVzdalenost = false;
};

// `kilometry` is the odometer as typed (its fraction is dropped); the figures are rounded to
// two decimals with halves to the even neighbour. Without a previous refuelling all are 0.
UdajeTankovani SpoctiUdajeTankovani(double kilometry, double natankovano, double castka, const QDate &datum,
                                    const std::optional<PredchoziTankovani> &predchozi);
