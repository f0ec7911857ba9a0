// Wall-clock timing of a benchmark's runs: each run gets an untimed preparation, and the
// result is the median, which a single slow run (a page flush, a scheduler hiccup) cannot move.
#pragma once

#include <QList>
#include <QString>
#include <functional>

struct VysledekMereni
{
    QList<double> behy; // milliseconds, in the order they ran
    double median() const;
    QString popis() const; // "median 12.34 ms (runs: 12.1, 12.3, ...)"
};

// One side of a comparison: an untimed preparation and the timed run.
struct MerenyBeh
{
    std::function<void()> priprava;
    std::function<void()> beh;
};

// Runs `priprava` (not timed) and then `beh` (timed) `pocet` times.
VysledekMereni zmer(int pocet, const std::function<void()> &priprava, const std::function<void()> &beh);
// Runs the sides in turn for `pocet` rounds, so that a change in the machine's load (other
// builds, disk flushes) falls on every side alike. One result per side, in the given order.
QList<VysledekMereni> zmerStridave(int pocet, const QList<MerenyBeh> &strany);
