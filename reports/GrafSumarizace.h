// The flat pie chart of the summary: one slice per category, sized by its sum and labelled
// with the category's name. The slices take clearly different hues; the names, sums and shares
// stand in the legend beside the pie (labels on the pie would run into each other), and the
// same figures are the chart's accessible description.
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
    // The legend's line of each slice: "name: amount (share)", or the negative sum told.
    QStringList radkyLegendy() const;

private:
    QPieSeries *m_serie;
    QStringList m_radkyLegendy;
};
