#include "bench/Mereni.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <malloc.h>
#include <sys/resource.h>

namespace {

double medianZ(QList<double> hodnoty)
{
    if (hodnoty.isEmpty())
        return 0.0;
    std::sort(hodnoty.begin(), hodnoty.end());
    const qsizetype n = hodnoty.size();
    return n % 2 == 1 ? hodnoty.at(n / 2) : (hodnoty.at(n / 2 - 1) + hodnoty.at(n / 2)) / 2.0;
}

// A "VmRSS:"-like field of /proc/self/status, in kB.
long polozkaStavuKb(const char *pole)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(pole))
            return line.mid(qstrlen(pole)).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace

double VysledekMereni::median() const
{
    return medianZ(behy);
}

QString VysledekMereni::popis() const
{
    QStringList texty;
    for (double ms : behy)
        texty.append(QString::number(ms, 'f', 1));
    return QStringLiteral("median %1 ms (runs: %2)").arg(median(), 0, 'f', 2).arg(texty.join(QStringLiteral(", ")));
}

VysledekMereni zmer(int pocet, const std::function<void()> &priprava, const std::function<void()> &beh)
{
    VysledekMereni vysledek;
    for (int i = 0; i < pocet; ++i) {
        if (priprava)
            priprava();
        QElapsedTimer timer;
        timer.start();
        beh();
        vysledek.behy.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return vysledek;
}

QList<VysledekMereni> zmerStridave(int pocet, const QList<MerenyBeh> &strany)
{
    QList<VysledekMereni> vysledky(strany.size());
    for (int kolo = 0; kolo < pocet; ++kolo) {
        // Every other round runs the sides backwards, so that neither always runs first after the
        // other's leftovers (a cache it filled, garbage it left).
        for (qsizetype k = 0; k < strany.size(); ++k) {
            const qsizetype i = kolo % 2 == 0 ? k : strany.size() - 1 - k;
            vysledky[i].behy.append(zmer(1, strany.at(i).priprava, strany.at(i).beh).behy.first());
        }
    }
    return vysledky;
}

double medianPomeru(const VysledekMereni &a, const VysledekMereni &b)
{
    QList<double> pomery;
    for (qsizetype i = 0; i < qMin(a.behy.size(), b.behy.size()); ++i)
        pomery << a.behy.at(i) / b.behy.at(i);
    return medianZ(pomery);
}

double spickaProcesuMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

SpickaPameti::SpickaPameti()
{
    // Memory freed by earlier work goes back to the system first, or a run could reuse it
    // without its peak showing.
    malloc_trim(0);
    // Writing 5 resets the peak (VmHWM) to the present resident size (Linux 4.0 and later).
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    m_zacatekKb = polozkaStavuKb("VmRSS:");
}

long SpickaPameti::pridanoKb() const
{
    return std::max(0L, polozkaStavuKb("VmHWM:") - m_zacatekKb);
}
