#include "GrafSumarizace.h"

#include <QChart>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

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
    m_serie->setPieSize(0.62);
    graf->addSeries(m_serie);
    setChart(graf);
}

void GrafSumarizace::nastavRezy(const QList<double> &velikosti, const QStringList &popisky)
{
    m_serie->clear();
    for (qsizetype i = 0; i < velikosti.size(); ++i) {
        // A slice cannot be smaller than nothing: a negative sum is drawn as an empty slice.
        QPieSlice *rez = m_serie->append(popisky.value(i), std::max(0.0, velikosti.at(i)));
        rez->setLabelVisible(true);
    }
}
