#include "Mereni.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>

double VysledekMereni::median() const
{
    if (behy.isEmpty())
        return 0.0;
    QList<double> serazene = behy;
    std::sort(serazene.begin(), serazene.end());
    const qsizetype n = serazene.size();
    return n % 2 == 1 ? serazene.at(n / 2) : (serazene.at(n / 2 - 1) + serazene.at(n / 2)) / 2.0;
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
        for (qsizetype i = 0; i < strany.size(); ++i)
            vysledky[i].behy.append(zmer(1, strany.at(i).priprava, strany.at(i).beh).behy.first());
    }
    return vysledky;
}
