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

// Runs `priprava` (not timed) and then `beh` (timed) `pocet` times.
VysledekMereni zmer(int pocet, const std::function<void()> &priprava, const std::function<void()> &beh);
