// The figures of a meter reading as a table: consumption and the rounded average per day.
#include "energy/UdajeOdectu.h"

#include <QtTest>

class TstUdajeOdectu : public QObject
{
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
};

// When hasPrevious is false, the two columns after it are placeholders that the test doesn't read.
void TstUdajeOdectu::figures_data()
{
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<int>("previousState");
    QTest::addColumn<int>("daysBefore");
    QTest::addColumn<double>("state");
    QTest::addColumn<int>("consumption");
    QTest::addColumn<double>("perDay");

    QTest::newRow("first reading") << false << 0 << 0 << 1500.0 << 1500 << 0.0;
    QTest::newRow("450 in 30 days") << true << 1000 << 30 << 1450.0 << 450 << 15.0;
    QTest::newRow("1 in 7 days") << true << 100 << 7 << 101.0 << 1 << 0.14;
    QTest::newRow("1 in 8 days, half to even") << true << 100 << 8 << 101.0 << 1 << 0.12;
    QTest::newRow("3 in 8 days, half to even") << true << 100 << 8 << 103.0 << 3 << 0.38;
    // A state below the previous one is not corrected: 100 - 5000 = -4900, and over 10 days -490
    // per day.
    QTest::newRow("meter replaced") << true << 5000 << 10 << 100.0 << -4900 << -490.0;
    // 110.7 is cut to 110 before subtracting, so the result is 10 and 5.0; rounding to 111 would
    // give 11 and 5.5.
    QTest::newRow("fraction dropped") << true << 100 << 2 << 110.7 << 10 << 5.0;
}

void TstUdajeOdectu::figures()
{
    QFETCH(bool, hasPrevious);
    QFETCH(int, previousState);
    QFETCH(int, daysBefore);
    QFETCH(double, state);
    // A fixed date keeps the figures independent of the day of the run.
    const QDate today(2024, 3, 15);
    std::optional<PredchoziOdecet> previous;
    if (hasPrevious)
        previous = PredchoziOdecet{today.addDays(-daysBefore), previousState};
    const UdajeOdectu u = SpoctiUdajeOdectu(state, today, previous);
    QTEST(u.spotreba, "consumption");
    QTEST(u.prumerna_spotreba, "perDay");
}

// The calculation is a plain function, so no application object is created.
QTEST_APPLESS_MAIN(TstUdajeOdectu)
#include "tst_udaje_odectu.moc"
