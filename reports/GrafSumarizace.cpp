/*
 * Draws category sums as a pie and explains them in its legend. All data enters through
 * nastavRezy, which rebuilds the slices and the stored legend lines, then copies those lines to
 * the legend markers and the accessible description, so the three tell the same figures. The
 * constructor passes it empty lists to set up the empty state.
 */
#include "reports/GrafSumarizace.h"

#include "data/Formatovani.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>

namespace {

// Twelve hues far apart on the colour wheel, alternating light and dark, so that neighbouring
// slices never look alike.
const QList<QColor> &paleta()
{
    static const QList<QColor> barvy = {
            QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
            QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
            QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79), QColor(0xff, 0xd7, 0x00),
    };
    return barvy;
}

QString procenta(double podil)
{
    // Takes a fraction, not a percentage: 0.256 becomes "25,6 %" with the Czech decimal comma.
    return QLocale(QLocale::Czech, QLocale::Czechia).toString(podil * 100.0, 'f', 1) + QStringLiteral(" %");
}

QString radekLegendy(const QString &nazev, double castka, double celkem)
{
    if (castka < 0.0)
        return QStringLiteral("%1: %2 (záporný součet, v koláči není)").arg(nazev, FormatujCenu(castka));
    // `celkem` counts positive sums only. For 300, 100 and -50 it is 400, so the shares are 75 and
    // 25 percent. When it is zero the share is zero, which avoids a division by zero.
    const double podil = celkem > 0.0 ? castka / celkem : 0.0;
    return QStringLiteral("%1: %2 (%3)").arg(nazev, FormatujCenu(castka), procenta(podil));
}

} // namespace

GrafSumarizace::GrafSumarizace(QWidget *parent) : QChartView(parent), m_serie(new QPieSeries)
{
    setObjectName(QStringLiteral("cht1"));
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 240);

    auto *graf = new QChart;
    graf->setTitle(QStringLiteral("Koláč financí"));
    QFont titulek = graf->titleFont();
    titulek.setPointSizeF(titulek.pointSizeF() * 1.3);
    titulek.setBold(true);
    graf->setTitleFont(titulek);
    graf->legend()->setAlignment(Qt::AlignRight);
    graf->legend()->setShowToolTips(true);
    m_serie->setPieSize(0.8);
    // The chart takes ownership of the series and the view that of the chart, so m_serie is only a
    // borrowed pointer.
    graf->addSeries(m_serie);
    setChart(graf);
    setAccessibleName(graf->title());
    nastavRezy({}, {});
}

void GrafSumarizace::nastavRezy(const QList<double> &velikosti, const QStringList &popisky)
{
    m_serie->clear();
    m_radkyLegendy.clear();
    // The total has to be complete before the next loop, whose legend lines all need it.
    double celkem = 0.0;
    for (double v : velikosti)
        celkem += std::max(0.0, v);
    for (qsizetype i = 0; i < velikosti.size(); ++i) {
        // A slice cannot be smaller than nothing: a negative sum is drawn as an empty slice
        // and told in the legend.
        QPieSlice *rez = m_serie->append(popisky.value(i), std::max(0.0, velikosti.at(i)));
        rez->setLabelVisible(false);
        // Colours repeat after the twelfth slice: index 12 gets the first colour again.
        const QColor barva = paleta().at(i % paleta().size());
        rez->setColor(barva);
        rez->setBorderColor(Qt::white);
        m_radkyLegendy.append(radekLegendy(popisky.value(i), velikosti.at(i), celkem));
    }
    // The markers exist only once the slices have been appended. Their text is replaced here,
    // while the slices keep the bare category names.
    const QList<QLegendMarker *> znacky = chart()->legend()->markers(m_serie);
    for (qsizetype i = 0; i < znacky.size() && i < m_radkyLegendy.size(); ++i)
        znacky.at(i)->setLabel(m_radkyLegendy.at(i));
    setAccessibleDescription(m_radkyLegendy.isEmpty() ? QStringLiteral("Koláč je prázdný: žádné součty.")
                                                      : m_radkyLegendy.join(QStringLiteral("; ")));
}

QStringList GrafSumarizace::radkyLegendy() const
{
    return m_radkyLegendy;
}
