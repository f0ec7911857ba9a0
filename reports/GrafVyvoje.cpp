/*
 * Draws a series of monthly sums as a line, with square points and month labels painted over the
 * chart. nastavBody stores the labels, replaces the points, then refits the axes, rewrites the
 * accessible text and asks for a repaint. The series and m_popisky are matched by index, and the
 * axes, the text and drawForeground all read from this pair. The constructor runs the same axis
 * and text steps on the empty series.
 */
#include "reports/GrafVyvoje.h"

#include "data/Formatovani.h"
#include "reports/OsaKc.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

GrafVyvoje::GrafVyvoje(QWidget *parent)
    : QChartView(parent), m_serie(new QLineSeries), m_osaX(new QCategoryAxis), m_osaY(new QValueAxis)
{
    setObjectName(QStringLiteral("cht1"));
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 240);

    auto *graf = new QChart;
    graf->setTitle(QStringLiteral("Vývoj financí dle měsíců"));
    QFont titulek = graf->titleFont();
    titulek.setPointSizeF(titulek.pointSizeF() * 1.3);
    titulek.setBold(true);
    graf->setTitleFont(titulek);
    graf->legend()->hide();

    m_serie->setName(QStringLiteral("Součet"));
    // The points are drawn as small squares with their labels over the chart (drawForeground).
    m_serie->setPointsVisible(false);
    graf->addSeries(m_serie);

    m_osaX->setTitleText(QStringLiteral("Měsíc"));
    m_osaX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_osaY->setTitleText(QStringLiteral("Kč"));
    // Czech numbers on the value axis, with the thousands apart ("50 000").
    graf->setLocalizeNumbers(true);
    graf->setLocale(QLocale(QLocale::Czech, QLocale::Czechia));
    m_osaY->setLabelFormat(QStringLiteral("%.0f"));
    graf->addAxis(m_osaX, Qt::AlignBottom);
    graf->addAxis(m_osaY, Qt::AlignLeft);
    // Axes can be attached only after they and the series have been added to the chart.
    m_serie->attachAxis(m_osaX);
    m_serie->attachAxis(m_osaY);
    setChart(graf);
    setAccessibleName(graf->title());
    nastavOsy();
    popisProCtecku();
}

void GrafVyvoje::nastavBody(const QList<double> &hodnoty, const QStringList &popisky)
{
    QList<QPointF> body;
    body.reserve(hodnoty.size());
    for (qsizetype i = 0; i < hodnoty.size(); ++i)
        body.append(QPointF(double(i + 1), hodnoty.at(i)));
    // The labels must be stored before nastavOsy runs, since it reads them for the X axis. The
    // points are replaced in one call, not one by one.
    m_popisky = popisky;
    m_serie->replace(body);
    nastavOsy();
    popisProCtecku();
    // The squares and labels are painted by drawForeground and are no part of the series, so a
    // repaint is requested explicitly.
    viewport()->update();
}

// The figures as text, so that a screen reader tells what the chart shows.
void GrafVyvoje::popisProCtecku()
{
    QStringList mesice;
    const QList<QPointF> body = m_serie->points();
    // QList's value() gives an empty text when there are fewer labels than points, so a short list
    // does not read past its end.
    for (qsizetype i = 0; i < body.size(); ++i)
        mesice.append(QStringLiteral("%1: %2").arg(m_popisky.value(i), FormatujCenu(body.at(i).y())));
    setAccessibleDescription(mesice.isEmpty() ? QStringLiteral("Graf je prázdný: žádné měsíce.")
                                              : mesice.join(QStringLiteral("; ")));
}

void GrafVyvoje::nastavOsy()
{
    const qsizetype n = m_serie->count();
    // The old categories must go first, or they would remain on the axis beside the new ones.
    for (const QString &stary : m_osaX->categoriesLabels())
        m_osaX->remove(stary);
    m_osaX->setStartValue(0.5);
    // Half a unit is left free on either side: twelve points span 0.5 to 12.5, and an empty chart
    // spans 0.5 to 1.5.
    m_osaX->setRange(0.5, double(std::max<qsizetype>(n, 1)) + 0.5);
    const int krok = krokPopisku();
    for (qsizetype i = 0; i < n; i += krok)
        m_osaX->append(m_popisky.value(i), double(i + 1));
    // A category axis without categories lays its title out at the chart's top left corner;
    // one blank category keeps "Měsíc" under the empty chart.
    if (n == 0)
        m_osaX->append(QStringLiteral(" "), 1.0);

    // Starting both limits at zero keeps the zero line in view. Sums from 200 to 500 give 0 to 540
    // with the headroom; sums from -100 to 400 give -100 to 440.
    double nejmensi = 0.0;
    double nejvetsi = 0.0;
    for (const QPointF &b : m_serie->points()) {
        nejmensi = std::min(nejmensi, b.y());
        nejvetsi = std::max(nejvetsi, b.y());
    }
    // Room above the highest point for its label, and round steps of 1, 2, 2.5 or 5 times a
    // power of ten between the lines.
    nejvetsi += (nejvetsi - nejmensi) * 0.08;
    nastavOsuKc(m_osaY, nejmensi, nejvetsi);
}

int GrafVyvoje::krokPopisku() const
{
    const qsizetype n = m_serie->count();
    if (n == 0)
        return 1;
    // The width of a seven-character label plus a gap of 12 pixels is the room reckoned for one
    // label.
    const int sirkaPopisku = fontMetrics().horizontalAdvance(QStringLiteral("12/2000")) + 12;
    const double mista = chart() ? chart()->plotArea().width() : width();
    // At least one label is taken to fit, so a very narrow plot cannot cause a division by zero
    // below.
    const int vejdeSe = std::max(1, int(mista / sirkaPopisku));
    // Rounded up, so that no more labels are drawn than fit: with room for 20, 120 points give a
    // step of 6 and 121 a step of 7.
    return std::max(1, int(std::ceil(double(n) / vejdeSe)));
}

void GrafVyvoje::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    const QList<QPointF> body = m_serie->points();
    if (body.isEmpty())
        return;
    // The painter is borrowed, so its pen and brush are put back by the matching restore.
    painter->save();
    const QColor barva = m_serie->color();
    painter->setPen(barva);
    painter->setBrush(barva);
    const int krok = krokPopisku();
    const QFontMetrics fm(painter->font());
    for (qsizetype i = 0; i < body.size(); ++i) {
        // The position is worked out at each painting, so the marks follow the line when the
        // window or the axes change.
        const QPointF misto = chart()->mapToPosition(body.at(i), m_serie);
        painter->drawRect(QRectF(misto.x() - 3.5, misto.y() - 3.5, 7, 7));
        // Every point gets its square, but only each `krok`-th one, from the first on, gets a
        // label.
        if (i % krok != 0)
            continue;
        const QString text = m_popisky.value(i);
        const double sirka = fm.horizontalAdvance(text);
        // Centred over the point, with the text's baseline 8 pixels above it to clear the square.
        painter->drawText(QPointF(misto.x() - sirka / 2, misto.y() - 8), text);
    }
    painter->restore();
}
