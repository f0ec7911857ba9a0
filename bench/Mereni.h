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
// builds, disk flushes) falls on every side alike; every other round in the reverse order. One
// result per side, in the given order.
QList<VysledekMereni> zmerStridave(int pocet, const QList<MerenyBeh> &strany);
// The median of the ratios a/b of two sides measured in the same rounds: a round the machine
// slowed down moves both sides of its ratio alike.
double medianPomeru(const VysledekMereni &a, const VysledekMereni &b);

// The peak resident memory of the whole process so far.
double spickaProcesuMb();

// The peak resident memory a stretch of work adds to the process: the kernel's high-water
// mark starts again from the present size when the object is made.
class SpickaPameti
{
public:
    SpickaPameti();
    long pridanoKb() const;
    double pridanoMb() const { return pridanoKb() / 1024.0; }

private:
    long m_zacatekKb;
};
