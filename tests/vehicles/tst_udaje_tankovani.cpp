// The figures of a refuelling and the rounding they share with the meter readings, as tables.
#include "data/Zaokrouhleni.h"
#include "vehicles/UdajeTankovani.h"

#include <QtTest>

// Checks the arithmetic alone, without a database or a window, so a failure here points to the
// formulas and not to the dialog that uses them.
class TstUdajeTankovani : public QObject
{
    Q_OBJECT

private slots:
    void rounding_data();
    void rounding();
    void figures_data();
    void figures();
};

void TstUdajeTankovani::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // 0.125 has an exact binary form, so this is a true half: 12.5 hundredths go to the even 12.
    QTest::newRow("half down to even") << 0.125 << 0.12;
    QTest::newRow("half up to even") << 0.375 << 0.38;
    // The sign makes no difference: -12.5 goes to -12.
    QTest::newRow("negative half") << -0.125 << -0.12;
    QTest::newRow("below half") << 12.3333 << 12.33;
    QTest::newRow("above half") << 0.1451 << 0.15;
    QTest::newRow("whole") << 50.0 << 50.0;
}

void TstUdajeTankovani::rounding()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(ZaokrouhliNaSetiny(value), rounded);
}

void TstUdajeTankovani::figures_data()
{
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<int>("previousKm");
    QTest::addColumn<int>("daysBefore");
    QTest::addColumn<double>("km");
    QTest::addColumn<double>("fuel");
    QTest::addColumn<double>("paid");
    QTest::addColumn<int>("ujeto");
    QTest::addColumn<double>("consumption");
    QTest::addColumn<double>("costPerKm");
    QTest::addColumn<double>("kmPerDay");
    QTest::addColumn<bool>("zeroDistance");

    QTest::newRow("first refuelling") << false << 0 << 0 << 10500.0 << 35.0 << 1200.0 << 0 << 0.0 << 0.0 << 0.0
                                      << false;
    QTest::newRow("500 km in 10 days") << true << 10000 << 10 << 10500.0 << 35.0 << 1200.0 << 500 << 7.0 << 2.4 << 50.0
                                       << false;
    // 37 / 300 * 100 = 12.333 and 1000 / 300 = 3.333 are cut to two decimals; 300 km in 3 days
    // give 100.
    QTest::newRow("thirds cut") << true << 1000 << 3 << 1300.0 << 37.0 << 1000.0 << 300 << 12.33 << 3.33 << 100.0
                                << false;
    QTest::newRow("0.125 per km") << true << 100 << 1 << 108.0 << 1.0 << 1.0 << 8 << 12.5 << 0.12 << 8.0 << false;
    QTest::newRow("0.375 per km") << true << 100 << 1 << 108.0 << 1.0 << 3.0 << 8 << 12.5 << 0.38 << 8.0 << false;
    // 108.9 counts as 108, so the distance is 8 km, and 8 / 2 days = 4.
    QTest::newRow("fraction of km dropped")
            << true << 100 << 2 << 108.9 << 1.0 << 3.0 << 8 << 12.5 << 0.38 << 4.0 << false;
    // A lower reading is calculated like any other: 40 / -500 * 100 = -8, 1000 / -500 = -2, -500 /
    // 5 = -100. The flag stays false.
    QTest::newRow("odometer went back") << true << 12000 << 5 << 11500.0 << 40.0 << 1000.0 << -500 << -8.0 << -2.0
                                        << -100.0 << false;
    // The figures equal those of a first refuelling; only the flag tells the two apart.
    QTest::newRow("same odometer") << true << 12000 << 5 << 12000.0 << 40.0 << 1000.0 << 0 << 0.0 << 0.0 << 0.0 << true;
}

void TstUdajeTankovani::figures()
{
    QFETCH(bool, hasPrevious);
    QFETCH(int, previousKm);
    QFETCH(int, daysBefore);
    QFETCH(double, km);
    QFETCH(double, fuel);
    QFETCH(double, paid);
    // A fixed day is enough, since only the difference in days enters the result.
    const QDate today(2024, 3, 15);
    std::optional<PredchoziTankovani> previous;
    // Without a previous refuelling the optional stays empty, which is different from a previous
    // reading of 0.
    if (hasPrevious)
        previous = PredchoziTankovani{today.addDays(-daysBefore), previousKm};
    const UdajeTankovani u = SpoctiUdajeTankovani(km, fuel, paid, today, previous);
    QTEST(u.ujeto, "ujeto");
    QTEST(u.prumerna_spotreba, "consumption");
    QTEST(u.naklady_km, "costPerKm");
    QTEST(u.km_za_den, "kmPerDay");
    QTEST(u.nulovaVzdalenost, "zeroDistance");
}

// The tested functions need no application object, so none is created.
QTEST_APPLESS_MAIN(TstUdajeTankovani)
#include "tst_udaje_tankovani.moc"
