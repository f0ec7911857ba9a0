// A short run of the fuzz entry over fixed pseudo-random inputs, so that every test run
// checks the invariants the fuzzer looks after.

#include "tests/fuzz/ControlsFuzzEntry.h"

#include <QLocale>
#include <QTest>

#include <random>
#include <vector>

class TestFuzzSeed : public QObject
{
    Q_OBJECT

private slots:
    void fixedSeedRun()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
        std::mt19937 random(20240229);
        std::vector<std::uint8_t> input;
        for (int run = 0; run < 20000; ++run) {
            input.resize(random() % 96);
            for (std::uint8_t &byte : input)
                byte = std::uint8_t(random());
            const QString failure = FuzzControlsRules(input.data(), input.size());
            if (!failure.isEmpty())
                QFAIL(qPrintable(QStringLiteral("run %1: %2").arg(run).arg(failure)));
        }
    }
};

QTEST_MAIN(TestFuzzSeed)
#include "tst_fuzz_seed.moc"
