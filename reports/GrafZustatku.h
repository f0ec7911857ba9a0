// The line chart of the forecast: one line per account, its balance at the end of each day from
// today to the last day of the period, drawn in steps (a balance changes only on a day of a
// movement); Czech axes, a legend of the accounts under the chart and a zero line.
#pragma once

#include <QChartView>
#include <QDate>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
class VyhledZustatku;

class GrafZustatku : public QChartView
{
    Q_OBJECT

public:
    explicit GrafZustatku(QWidget *parent = nullptr);

    void nastav(const VyhledZustatku &vyhled);
    void vymaz();

    // The lines of the accounts, in the order of their names.
    QList<QLineSeries *> serie() const;

private:
    void popisProCtecku(const VyhledZustatku *vyhled);

    QDateTimeAxis *m_osaX;
    QValueAxis *m_osaY;
    QLineSeries *m_nula;
};
