// The latest reading of a side book, as the refuelling and the meter-reading dialogs look it
// up: the same small book written into each of the two tables.
#include "data/PosledniStav.h"
#include "tests/common/TestDatabase.h"

#include <QtTest>

namespace {

// Runs the same lookups for the previous reading and the suggested next state against two
// differently named tables. Each descriptor gives the table and column names, and the data rows
// pick one by index, so both books must give identical answers. initTestCase fills the database
// once; the later tests only read it, so a changed fixture row shifts the expected values in both
// data tables.
const KnihaStavu tankovani{"phm", "id_phm", "id_vozidlo", "kilometry", "ujeto"};
const KnihaStavu odecty{"odecet_energie", "id_odecet_energie", "id_meric_energie", "stav", "spotreba"};

const KnihaStavu &kniha(int ktera)
{
    return ktera == 0 ? tankovani : odecty;
}

} // namespace

class TstPosledniStav : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void predchozi_data();
    void predchozi();
    void navrh_data();
    void navrh();

private:
    // Writes a reading into both books; the key it got in the book `ktera`.
    int pridej(int predmet, const QDate &datum, int stav, int prirustek);
    // Finds a row's key by its state alone, so the states in the fixture must stay unique within a
    // book.
    int klic(int ktera, int stav);

    std::unique_ptr<TestDatabase> m_db;
};

int TstPosledniStav::pridej(int predmet, const QDate &datum, int stav, int prirustek)
{
    Query q(m_db->db().DBConnection);
    q.setText("INSERT INTO phm (id_vozidlo, datum, kilometry, ujeto) VALUES (:PPredmet, :PDatum, :PStav, :PPrirustek)");
    q.setParam("PPredmet", predmet);
    q.setParam("PDatum", datum);
    q.setParam("PStav", stav);
    q.setParam("PPrirustek", prirustek);
    q.exec();
    // The parameter names match those of the first insert, and no value is set again: this
    // statement relies on the ones bound above. One commit then covers both rows.
    q.setText("INSERT INTO odecet_energie (id_meric_energie, datum, stav, spotreba) VALUES (:PPredmet, :PDatum, "
              ":PStav, :PPrirustek)");
    q.exec();
    m_db->db().DBConnection.commit();
    return stav;
}

int TstPosledniStav::klic(int ktera, int stav)
{
    const KnihaStavu &k = kniha(ktera);
    return m_db->scalar(QString("SELECT %1 FROM %2 WHERE %3 = %4").arg(k.klic, k.tabulka, k.stav).arg(stav)).toInt();
}

void TstPosledniStav::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    pridej(1, QDate(2024, 1, 10), 1000, 0);
    pridej(1, QDate(2024, 2, 10), 1500, 500);
    // The same day, entered later: it is the later reading.
    pridej(1, QDate(2024, 2, 10), 1520, 20);
    // Thing 2 has a single reading, and thing 3 is left with none for the empty case of navrh.
    pridej(2, QDate(2024, 3, 1), 9000, 100);
}

void TstPosledniStav::predchozi_data()
{
    QTest::addColumn<int>("ktera");
    QTest::addColumn<int>("predmet");
    QTest::addColumn<QDate>("den");
    QTest::addColumn<int>("vlastniStav"); // the row being edited, by its state; 0 for a new one
    QTest::addColumn<QDate>("datum"); // invalid: no previous reading
    QTest::addColumn<int>("stav");

    for (int ktera : {0, 1}) {
        const QByteArray k = ktera == 0 ? "refuelling: " : "reading: ";
        QTest::newRow(k + "none before the first") << ktera << 1 << QDate(2024, 1, 10) << 0 << QDate() << 0;
        // 10 February has two readings of its own, yet the expected one is 1000 from January: the
        // day asked about is excluded.
        QTest::newRow(k + "strictly before the day")
                << ktera << 1 << QDate(2024, 2, 10) << 0 << QDate(2024, 1, 10) << 1000;
        QTest::newRow(k + "of one day the later") << ktera << 1 << QDate(2024, 3, 1) << 0 << QDate(2024, 2, 10) << 1520;
        // With 1520 left out as the edited row, the other reading of that same day, 1500, must
        // come up.
        QTest::newRow(k + "never the row edited")
                << ktera << 1 << QDate(2024, 3, 1) << 1520 << QDate(2024, 2, 10) << 1500;
        QTest::newRow(k + "another thing's not") << ktera << 2 << QDate(2024, 3, 1) << 0 << QDate() << 0;
    }
}

void TstPosledniStav::predchozi()
{
    QFETCH(int, ktera);
    QFETCH(int, predmet);
    QFETCH(QDate, den);
    QFETCH(int, vlastniStav);
    QFETCH(QDate, datum);
    QFETCH(int, stav);
    Query &q = m_db->db().QPom1;
    // State 0 stands for a new record and becomes key -1, so that no stored row is excluded.
    const int vlastni = vlastniStav ? klic(ktera, vlastniStav) : -1;
    const std::optional<StavZaznamu> s = PosledniStav::predchozi(q, kniha(ktera), predmet, den, vlastni);
    QCOMPARE(s.has_value(), datum.isValid());
    if (s) {
        QCOMPARE(s->datum, datum);
        QCOMPARE(s->stav, stav);
    }
    // The query belongs to the shared database object, so the lookup must leave it closed, whether
    // or not it found a row.
    QVERIFY(!q.Active());
}

void TstPosledniStav::navrh_data()
{
    QTest::addColumn<int>("ktera");
    QTest::addColumn<int>("predmet");
    QTest::addColumn<double>("navrh");
    for (int ktera : {0, 1}) {
        const QByteArray k = ktera == 0 ? "refuelling: " : "reading: ";
        // The suggestion is the last state plus its own increment: 1520 + 20 = 1540, and for thing
        // 2, 9000 + 100 = 9100.
        QTest::newRow(k + "the later of the last day, with its growth") << ktera << 1 << 1540.0;
        QTest::newRow(k + "another thing") << ktera << 2 << 9100.0;
        QTest::newRow(k + "no reading yet") << ktera << 3 << 0.0;
    }
}

void TstPosledniStav::navrh()
{
    QFETCH(int, ktera);
    QFETCH(int, predmet);
    Query &q = m_db->db().QPom1;
    QTEST(PosledniStav::navrh(q, kniha(ktera), predmet), "navrh");
    QVERIFY(!q.Active());
}

QTEST_GUILESS_MAIN(TstPosledniStav)
#include "tst_posledni_stav.moc"
