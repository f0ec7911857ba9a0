// The line chart of the monthly development: one point per month, drawn as a small square and
// labelled month/year in the series' own colour; X is the month's position, Y its sum.
#pragma once

#include <QChartView>
#include <QStringList>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

class GrafVyvoje : public QChartView
{
    Q_OBJECT

public:
    explicit GrafVyvoje(QWidget *parent = nullptr);

    // Replaces the points: point i (X = i + 1) has the value hodnoty[i] and the label popisky[i].
    void nastavBody(const QList<double> &hodnoty, const QStringList &popisky);
    void vymaz() { nastavBody({}, {}); }

    QLineSeries *serie() const { return m_serie; }
    // The label of each point, in the order of the points.
    const QStringList &popisky() const { return m_popisky; }

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void nastavOsy();
    void popisProCtecku();
    // Every how many points a label is drawn, so that labels do not run into each other.
    int krokPopisku() const;

    QLineSeries *m_serie;
    QCategoryAxis *m_osaX;
    QValueAxis *m_osaY;
    QStringList m_popisky;
};
