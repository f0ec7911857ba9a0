/*
 * Draws the forecast balance of each account as a stepped line over the days, above a dashed zero
 * line. nastav first calls vymaz, which removes the account lines and restores an empty view of
 * three months, then adds the new lines and fits the axes to them. The zero line stays in the
 * chart throughout and is only moved to the new range. serie() tells the account lines from it, so
 * clearing relies on that method.
 */
#include "reports/GrafZustatku.h"

#include "reports/OsaKc.h"
#include "reports/VyhledZustatku.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

namespace {

qreal naOsu(const QDate &den)
{
    // The date axis measures in milliseconds since the epoch. Points and axis ranges both use the
    // start of the day, which keeps them aligned.
    return qreal(den.startOfDay().toMSecsSinceEpoch());
}

} // namespace

GrafZustatku::GrafZustatku(QWidget *parent)
    : QChartView(parent), m_osaX(new QDateTimeAxis), m_osaY(new QValueAxis), m_nula(new QLineSeries)
{
    setObjectName(QStringLiteral("chtZustatky"));
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);

    auto *graf = new QChart;
    graf->setTitle(QStringLiteral("Výhled zůstatků účtů"));
    QFont titulek = graf->titleFont();
    titulek.setBold(true);
    graf->setTitleFont(titulek);
    graf->setLocalizeNumbers(true);
    graf->setLocale(QLocale(QLocale::Czech, QLocale::Czechia));
    graf->legend()->setAlignment(Qt::AlignBottom);
    graf->setMargins(QMargins(4, 4, 4, 4));

    m_osaX->setTitleText(QStringLiteral("Den"));
    m_osaX->setFormat(QStringLiteral("d. M."));
    m_osaY->setTitleText(QStringLiteral("Kč"));
    m_osaY->setLabelFormat(QStringLiteral("%.0f"));
    graf->addAxis(m_osaX, Qt::AlignBottom);
    graf->addAxis(m_osaY, Qt::AlignLeft);

    // The zero line in grey, left out of the legend: where a line crosses it, money runs short.
    m_nula->setName(QStringLiteral("Nula"));
    m_nula->setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    graf->addSeries(m_nula);
    m_nula->attachAxis(m_osaX);
    m_nula->attachAxis(m_osaY);
    // The marker can be found only after the series has been added to the chart.
    graf->legend()->markers(m_nula).first()->setVisible(false);

    setChart(graf);
    setAccessibleName(graf->title());
    // Must come after setChart, because vymaz reaches the series through chart().
    vymaz();
}

QList<QLineSeries *> GrafZustatku::serie() const
{
    QList<QLineSeries *> vysledek;
    for (QAbstractSeries *s : chart()->series()) {
        // The cast holds as long as only line series are added to this chart; another kind would
        // have to be filtered out here.
        if (s != m_nula)
            vysledek.append(static_cast<QLineSeries *>(s));
    }
    return vysledek;
}

void GrafZustatku::vymaz()
{
    // serie() returns a separate list, so removing from the chart does not disturb the loop.
    // removeSeries gives ownership back to the caller, hence the delete.
    for (QLineSeries *s : serie()) {
        chart()->removeSeries(s);
        delete s;
    }
    const QDate dnes = QDate::currentDate();
    m_osaX->setRange(dnes.startOfDay(), dnes.addMonths(3).startOfDay());
    m_osaY->setRange(0, 1000);
    m_nula->replace(QList<QPointF>{QPointF(naOsu(dnes), 0), QPointF(naOsu(dnes.addMonths(3)), 0)});
    popisProCtecku(nullptr);
}

void GrafZustatku::nastav(const VyhledZustatku &vyhled)
{
    vymaz();
    const QDate od = vyhled.dnes();
    // The range is at least one day long, so the time axis never has zero width.
    const QDate do_ = std::max(vyhled.doDne(), od.addDays(1));
    // Zero is the starting value of both limits, so the zero line stays within the value axis.
    double nejmensi = 0.0;
    double nejvetsi = 0.0;
    for (const VyhledZustatku::Ucet &u : vyhled.ucty()) {
        auto *s = new QLineSeries;
        s->setName(u.nazev);
        QList<QPointF> body;
        double predchozi = 0.0;
        for (const auto &[den, zustatek] : vyhled.prubeh(u.id)) {
            // The amount is in hundredths: 12345 is drawn as 123.45.
            const double y = double(zustatek.halere()) / 100.0;
            // A step: the old balance up to the day, the new one from it.
            if (!body.isEmpty())
                body.append(QPointF(naOsu(den), predchozi));
            // A balance of 1000 on day 1 and 700 on day 5 gives the points (1, 1000), (5, 1000)
            // and (5, 700), thus a vertical drop on day 5.
            body.append(QPointF(naOsu(den), y));
            predchozi = y;
            nejmensi = std::min(nejmensi, y);
            nejvetsi = std::max(nejvetsi, y);
        }
        // Carries the last balance on to the right edge, as nothing changes after the last step.
        body.append(QPointF(naOsu(do_), predchozi));
        s->replace(body);
        // The chart's theme gives each line its colour when it is added; only the width is ours.
        chart()->addSeries(s);
        // The pen is read back after the series was added and changed in one property, so the
        // theme's colour survives.
        QPen pero = s->pen();
        pero.setWidthF(2.0);
        s->setPen(pero);
        s->attachAxis(m_osaX);
        s->attachAxis(m_osaY);
    }
    // Many accounts: a smaller legend, so that the chart keeps its room.
    QFont pismo = chart()->legend()->font();
    pismo.setPointSizeF(vyhled.ucty().size() > 6 ? 7.5 : 9.0);
    chart()->legend()->setFont(pismo);
    chart()->legend()->setVisible(!vyhled.ucty().isEmpty());

    // Replaces the three-month range set by vymaz; the zero line is stretched to the same two
    // days.
    m_osaX->setRange(od.startOfDay(), do_.startOfDay());
    m_nula->replace(QList<QPointF>{QPointF(naOsu(od), 0), QPointF(naOsu(do_), 0)});
    nastavOsuKc(m_osaY, nejmensi, nejvetsi);
    // About one tick a week, kept between 2 and 8: 21 days give 4 ticks, one day gives 2, and 92
    // days would give 14 but are held to 8.
    m_osaX->setTickCount(std::clamp(int(od.daysTo(do_) / 7) + 1, 2, 8));
    popisProCtecku(&vyhled);
}

// What a screen reader tells of the chart: each account's lowest balance and its last one.
void GrafZustatku::popisProCtecku(const VyhledZustatku *vyhled)
{
    // vymaz passes a null pointer to get the text of the empty chart.
    if (!vyhled || vyhled->souhrny().isEmpty()) {
        setAccessibleDescription(QStringLiteral("Graf je prázdný: žádné účty."));
        return;
    }
    QStringList ucty;
    // All values go into one arg call, so a percent sign with a digit in an account's name is not
    // taken for a placeholder.
    for (const VyhledZustatku::Souhrn &s : vyhled->souhrny())
        ucty.append(QStringLiteral("%1: nejnižší %2 dne %3, dne %4 %5")
                            .arg(s.nazev, s.nejnizsi.textKc(), VyhledZustatku::textDne(s.denNejnizsiho),
                                 VyhledZustatku::textDne(vyhled->doDne()),
                                 vyhled->zustatek(s.id_ucet, vyhled->doDne()).textKc()));
    setAccessibleDescription(ucty.join(QStringLiteral("; ")));
}
