// The flat pie chart of the summary: one slice per category, sized by its sum and labelled
// with the category's name, the colours taken from the chart's palette.
#pragma once

#include <QChartView>

class QPieSeries;

class GrafSumarizace : public QChartView
{
    Q_OBJECT

public:
    explicit GrafSumarizace(QWidget *parent = nullptr);

    // Replaces the slices: slice i has the size velikosti[i] and the label popisky[i].
    void nastavRezy(const QList<double> &velikosti, const QStringList &popisky);
    void vymaz() { nastavRezy({}, {}); }

    QPieSeries *serie() const { return m_serie; }

private:
    QPieSeries *m_serie;
};
