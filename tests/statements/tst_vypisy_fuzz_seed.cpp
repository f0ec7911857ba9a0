// The fuzz entry over the seed statements and fixed mutations of them, so that every test run
// checks the invariants the fuzzer looks after: a statement or a message naming the file.

#include "tests/fuzz/VypisyFuzzEntry.h"

#include <QDir>
#include <QTest>

#include <random>

// Feeds each seed file to FuzzStatementReaders twice over: first unchanged with sOfx true, then as
// 300 mutated copies with sOfx false. A non-empty string returned from the readers is the failure
// text, reported behind the name of the seed.
class TestVypisyFuzzSeed : public QObject
{
    Q_OBJECT

private slots:
    void semenaAJejichMutace()
    {
        const QDir slozka(QStringLiteral(HOSPODAR_VYPISY_SEED_DIR));
        const QStringList soubory = slozka.entryList(QDir::Files);
        QVERIFY(!soubory.isEmpty());
        // One generator serves all files, so adding or removing a seed shifts the mutations of the
        // files after it.
        std::mt19937 nahoda(20240305);
        for (const QString &jmeno : soubory) {
            QFile soubor(slozka.filePath(jmeno));
            QVERIFY(soubor.open(QIODevice::ReadOnly));
            const QByteArray semeno = soubor.readAll();
            over(jmeno, semeno, true);
            for (int beh = 0; beh < 300; ++beh) {
                QByteArray mutace = semeno;
                // The limit is drawn anew at each check, giving one to four changes; moving the
                // draw out of the loop would alter the whole sequence.
                for (int zmena = 0; zmena < 1 + int(nahoda() % 4); ++zmena) {
                    // The modulus needs a non-empty array. Truncation keeps at least 3 bytes, so a
                    // position of 0 cuts to 3.
                    const qsizetype kde = qsizetype(nahoda() % std::uint32_t(mutace.size()));
                    if (nahoda() % 3 == 0)
                        mutace.truncate(std::max<qsizetype>(kde, 3));
                    else
                        mutace[kde] = char(nahoda());
                }
                over(jmeno, mutace, false);
            }
        }
    }

private:
    static void over(const QString &jmeno, const QByteArray &data, bool sOfx)
    {
        const QString selhani
                = FuzzStatementReaders(reinterpret_cast<const std::uint8_t *>(data.constData()), data.size(), sOfx);
        if (!selhani.isEmpty())
            QFAIL(qPrintable(jmeno + QStringLiteral(": ") + selhani));
    }
};

QTEST_GUILESS_MAIN(TestVypisyFuzzSeed)
#include "tst_vypisy_fuzz_seed.moc"
