// The descriptor's fuzz entry over the seed descriptors and fixed mutations of them, so that every
// test run checks what the fuzzer looks after: a descriptor or a reason, and a written descriptor
// that reads back the same.

#include "tests/fuzz/SpaydFuzzEntry.h"

#include <QDir>
#include <QTest>

#include <random>

// Runs FuzzSpayd on each seed file as it is and then on 2000 altered copies of it. An empty answer
// means the input passed; any other text is reported with the seed's name.
class TestSpaydFuzzSeed : public QObject
{
    Q_OBJECT

private slots:
    void semenaAJejichMutace()
    {
        const QDir slozka(QStringLiteral(HOSPODAR_SPAYD_SEED_DIR));
        const QStringList soubory = slozka.entryList(QDir::Files);
        // Without this check an empty folder would pass with nothing tested.
        QVERIFY(!soubory.isEmpty());
        // A fixed seed repeats the same mutations in every run, so a failure can be reproduced.
        std::mt19937 nahoda(20261218);
        // Has the characters that carry meaning in a descriptor. The last letter is two UTF-8
        // bytes drawn singly, so invalid UTF-8 comes up too.
        const QByteArray znaky("*:%+,.0123456789ABCDEFXZ-\xc3\xa1 ");
        for (const QString &jmeno : soubory) {
            QFile soubor(slozka.filePath(jmeno));
            QVERIFY(soubor.open(QIODevice::ReadOnly));
            const QByteArray semeno = soubor.readAll();
            over(jmeno, semeno);
            for (int beh = 0; beh < 2000; ++beh) {
                QByteArray mutace = semeno;
                for (int zmena = 0; zmena < 1 + int(nahoda() % 4); ++zmena) {
                    const qsizetype kde = qsizetype(nahoda() % std::uint32_t(mutace.size()));
                    switch (nahoda() % 4) {
                    case 0:
                        // At least four bytes are kept: with four changes at most, removals cannot
                        // empty the data before the next modulo by its size. The seeds must be
                        // that long as well.
                        mutace.truncate(std::max<qsizetype>(kde, 4));
                        break;
                    case 1:
                        mutace.insert(kde, znaky.at(qsizetype(nahoda() % std::uint32_t(znaky.size()))));
                        break;
                    case 2:
                        mutace.remove(kde, 1);
                        break;
                    default:
                        mutace[kde] = znaky.at(qsizetype(nahoda() % std::uint32_t(znaky.size())));
                        break;
                    }
                }
                over(jmeno, mutace);
            }
        }
    }

private:
    static void over(const QString &jmeno, const QByteArray &data)
    {
        const QString selhani = FuzzSpayd(reinterpret_cast<const std::uint8_t *>(data.constData()), data.size());
        if (!selhani.isEmpty())
            QFAIL(qPrintable(jmeno + QStringLiteral(": ") + selhani));
    }
};

QTEST_GUILESS_MAIN(TestSpaydFuzzSeed)
#include "tst_spayd_fuzz_seed.moc"
