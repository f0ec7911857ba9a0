// The two figures of a meter reading, worked out against the meter's previous reading:
// the consumption since then and the average consumption per day. Without widgets or database.
#pragma once

#include <QDate>
#include <optional>

// The meter's latest reading dated strictly before the one being saved.
struct PredchoziOdecet
{
    QDate datum;
    int stav = 0;
};

struct UdajeOdectu
{
    int spotreba = 0;
    double prumerna_spotreba = 0;
};

// `stav` is the state as typed (its fraction is dropped). Without a previous reading the
// consumption is the state itself and the average 0; the average is rounded to two decimals
// with halves to the even neighbour.
UdajeOdectu SpoctiUdajeOdectu(double stav, const QDate &datum, const std::optional<PredchoziOdecet> &predchozi);
