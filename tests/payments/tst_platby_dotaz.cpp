// The payments overview's statement and its model read on demand, on a real database: the
// eight total rows, the period's ends, the filters, the colours by date, fetching batch by
// batch, locating beyond the first batch, a commit while the result is open, the export copy.
#include "data/Databaze.h"
#include "data/Formatovani.h"
#include "data/Query.h"
#include "dlls/include/tabulky_api.h"
#include "payments/PlatbyDotaz.h"
#include "payments/PlatbyModel.h"
#include "tests/common/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QtTest>
#include <limits>

namespace {

// The tests treat the period as closed at both ends: a payment made on 1 March or on 31 March
// belongs to it, one made on 1 April does not.
const QDate od(2024, 3, 1);
const QDate konec(2024, 3, 31);

// Seed categories: 1 "Hlavní příjem" (P), 4 "Převod peněz příjem" (N), 15 "Jídlo" (V).
constexpr int prijem = 1;
constexpr int prevodPrijem = 4;
constexpr int jidlo = 15;

// A cell that gives no foreground brush comes out as black here, because an empty variant converts
// to a default QBrush.
QColor barva(const QAbstractItemModel &m, int row, int col)
{
    return m.data(m.index(row, col), Qt::ForegroundRole).value<QBrush>().color();
}

} // namespace

// All tests share one database, but init() empties the payments before each of them, so a test
// sees just the payments it has written itself. Accounts and companies are not cleared and stay
// for the tests that follow.
class TstPlatbyDotaz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyDatabaseGivesEightBlueTotals();
    void periodAndFilters_data();
    void periodAndFilters();
    void onlyUnpaidKeepsTheTotals();
    void totalRowFourSumsRozdil();
    void coloursByDateAndDirection();
    void everyValueIsAParameter();
    void fetchesInBatchesToTheEnd();
    void locateFindsAKeyBeyondTheFirstBatch();
    void commitWhileOpenLeavesTheResultUsable();
    void exportCopyReadsEveryRowOneBatchAtATime();
    void partsGiveTheWholeStatementsRows_data();
    void partsGiveTheWholeStatementsRows();

private:
    int platba(int kategorie, const QString &poznamka, const QVariant &splatnost, const QVariant &kUhrade,
               const QVariant &uhrazeni, const QVariant &uhrazeno, const QVariant &rozdil, int ucet = 1);
    void otevri(PlatbyModel &model, const FiltrPlateb &filtr);
    FiltrPlateb mesic() const;
    QList<int> platby(PlatbyModel &model);
    void nahodnaKniha(quint32 seed, int pocet);
    QStringList radky(PlatbyModel &model);

    // Created once for the whole run. The models and queries on its connection are locals of the
    // tests, so they are gone before the database is.
    std::unique_ptr<TestDatabase> m_db;
};

void TstPlatbyDotaz::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
}

// Qt Test calls this before each test function and again before each data row, so the rows of a
// data-driven test don't see each other's payments.
void TstPlatbyDotaz::init()
{
    Query q(m_db->db().DBConnection);
    q.setText("DELETE FROM platba");
    q.exec();
    m_db->db().DBConnection.commit();
}

// Writes one payment, commits it and returns its key, which the tests look for in the model. An
// invalid QVariant stands for NULL: without a due date and an amount due the payment is unplanned,
// without a payment date it is unpaid.
int TstPlatbyDotaz::platba(int kategorie, const QString &poznamka, const QVariant &splatnost, const QVariant &kUhrade,
                           const QVariant &uhrazeni, const QVariant &uhrazeno, const QVariant &rozdil, int ucet)
{
    // This query is shared through the database object and nahodnaKniha() gives it another
    // statement with one more parameter, so text and parameters are cleared before it is built
    // again.
    Query &q = m_db->db().QInsUpd1;
    q.clearText();
    q.clearParams();
    q.add("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, castka_k_uhrade, "
          "datum_uhrazeni, uhrazeno, rozdil)");
    q.add("VALUES (:PK, :PU, :PP, :PV, :PS, :PC, :PD, :PH, :PR)");
    // An invalid variant has no type, so it is replaced by a null of the column's type. A real
    // zero, such as a difference of 0.0, is valid and is stored as a number.
    const auto typed = [](const QVariant &v, QMetaType t) {
        return v.isValid() ? v : QVariant(t);
    };
    q.setParam("PK", kategorie);
    q.setParam("PU", ucet);
    // Only a null QString becomes NULL. The case with an empty note passes QString() for that
    // reason.
    q.setParam("PP", poznamka.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(poznamka));
    // This gives 21 January 2024, outside the tested month, so a payment listed for March can't be
    // there because of its date of issue.
    q.setParam("PV", od.addDays(-40));
    q.setParam("PS", typed(splatnost, QMetaType::fromType<QDate>()));
    q.setParam("PC", typed(kUhrade, QMetaType::fromType<double>()));
    q.setParam("PD", typed(uhrazeni, QMetaType::fromType<QDate>()));
    q.setParam("PH", typed(uhrazeno, QMetaType::fromType<double>()));
    q.setParam("PR", typed(rozdil, QMetaType::fromType<double>()));
    q.exec();
    m_db->db().DBConnection.commit();
    return m_db->db().LastID("platba");
}

// Sets only the two dates. The other conditions keep their defaults, and a test adds the one it is
// about.
FiltrPlateb TstPlatbyDotaz::mesic() const
{
    FiltrPlateb f;
    f.datumOd = od;
    f.datumDo = konec;
    return f;
}

void TstPlatbyDotaz::otevri(PlatbyModel &model, const FiltrPlateb &filtr)
{
    model.otevri(filtr);
}

// Reads the model to its end first, so afterwards all rows are loaded, which some callers rely on.
// The total rows are left out and the order of the keys is the order of the rows.
QList<int> TstPlatbyDotaz::platby(PlatbyModel &model)
{
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QList<int> ids;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.jePlatba(r))
            ids << model.idPlatba(r);
    }
    return ids;
}

void TstPlatbyDotaz::emptyDatabaseGivesEightBlueTotals()
{
    PlatbyModel model(m_db->db().DBConnection);
    // The tester watches the model's signals and indexes for as long as it lives and reports a
    // broken rule as a failure of this test. It is attached before opening, so the first load is
    // checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    otevri(model, mesic());
    QCOMPARE(model.rowCount(), 8);
    const QStringList popisky
            = {"Neplanované výdaje", "Neplanované převody výdaje", "Neplanované příjmy", "Neplanované převody příjmy",
               "Plánované výdaje",   "Plánované převody výdaje",   "Plánované příjmy",   "Plánované převody příjmy"};
    // Row r holds position r + 1. The other tests count on it when they read a total by its row
    // number, such as row 3 for position 4.
    for (int r = 0; r < 8; ++r) {
        QCOMPARE(model.pozice(r), r + 1);
        QCOMPARE(model.data(model.index(r, PlatbyModel::Kategorie)).toString(), popisky.at(r));
        for (int c = 0; c < PlatbyModel::PocetSloupcu; ++c) {
            QCOMPARE(barva(model, r, c), QColor(0, 0, 255));
            // A total with nothing to add up shows an empty text and not a zero, yet the empty
            // cell still has the blue colour.
            if (c != PlatbyModel::Kategorie)
                QCOMPARE(model.data(model.index(r, c)).toString(), QString());
        }
        QVERIFY(model.data(model.index(r, 0), TabulkyRoleSoucet).toBool());
    }
    QVERIFY(!model.canFetchMore(QModelIndex()));
}

void TstPlatbyDotaz::periodAndFilters_data()
{
    // Being listed and being counted are separate expectations, since a payment may miss the list
    // and still enter a total.
    QTest::addColumn<QString>("pripad");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("souctovyRadek"); // 1..8, 0 for none
    QTest::newRow("paid on the last day") << "lastDay" << true << 1;
    QTest::newRow("paid on the first day") << "firstDay" << true << 1;
    QTest::newRow("paid the day after") << "dayAfter" << false << 0;
    QTest::newRow("unpaid due after the period") << "dueAfter" << false << 0;
    QTest::newRow("unpaid due before the period") << "dueBefore" << false << 0;
    QTest::newRow("unpaid due within") << "dueWithin" << true << 5;
    // Due on 4 March and paid on 2 April: the payment is not in the list for March, but the
    // planned expenses in row 5 still count it.
    QTest::newRow("paid later, due within") << "paidAfterDueWithin" << false << 5;
    // An unpaid payment has no paid amount to compare with the limits, so it leaves the list and
    // also total 5, where it would be without the filter.
    QTest::newRow("paid-amount filter drops unpaid") << "amountDropsUnpaid" << false << 0;
    QTest::newRow("paid-amount filter keeps paid") << "amountKeepsPaid" << true << 1;
    QTest::newRow("note filter matches a part") << "notePart" << true << 1;
    QTest::newRow("note filter, other note") << "noteOther" << false << 0;
    QTest::newRow("note filter, empty note") << "noteEmpty" << false << 0;
    QTest::newRow("account filter, other account") << "otherAccount" << false << 0;
    QTest::newRow("category filter, its category") << "category" << true << 3;
}

void TstPlatbyDotaz::periodAndFilters()
{
    QFETCH(QString, pripad);
    QFETCH(bool, listed);
    QFETCH(int, souctovyRadek);
    FiltrPlateb f = mesic();
    const QVariant nic;
    int id = 0;
    if (pripad == "lastDay")
        id = platba(jidlo, "x", nic, nic, konec, 100.5, 100.5);
    else if (pripad == "firstDay")
        id = platba(jidlo, "x", nic, nic, od, 100.5, 100.5);
    else if (pripad == "dayAfter")
        id = platba(jidlo, "x", nic, nic, konec.addDays(1), 100.5, 100.5);
    else if (pripad == "dueAfter")
        id = platba(jidlo, "x", konec.addDays(1), 100.5, nic, nic, nic);
    else if (pripad == "dueBefore")
        id = platba(jidlo, "x", od.addDays(-1), 100.5, nic, nic, nic);
    else if (pripad == "dueWithin")
        id = platba(jidlo, "x", od.addDays(3), 100.5, nic, nic, nic);
    else if (pripad == "paidAfterDueWithin")
        id = platba(jidlo, "x", od.addDays(3), 100.5, konec.addDays(2), 100.5, 0.0);
    else if (pripad == "amountDropsUnpaid" || pripad == "amountKeepsPaid") {
        // The limits 50 and 200 enclose the paid amount 100.5, so the paid payment passes, while
        // the unpaid one has NULL there.
        f.uhrazenoOd = 50.0;
        f.uhrazenoDo = 200.0;
        id = pripad == "amountDropsUnpaid" ? platba(jidlo, "x", od.addDays(3), 100.5, nic, nic, nic)
                                           : platba(jidlo, "x", nic, nic, od.addDays(3), 100.5, 100.5);
    } else if (pripad.startsWith("note")) {
        f.poznamka = "chleb";
        // The searched text is in the middle of the first note, absent from the second, and the
        // third note is NULL.
        const QString note = pripad == "notePart"    ? "Nákup chleba a mléka"
                             : pripad == "noteOther" ? "Mléko"
                                                     : QString();
        id = platba(jidlo, note, nic, nic, od.addDays(3), 100.5, 100.5);
    } else if (pripad == "otherAccount") {
        f.ucet = 2;
        id = platba(jidlo, "x", nic, nic, od.addDays(3), 100.5, 100.5, 1);
    } else if (pripad == "category") {
        f.kategorie = prijem;
        // This payment of another category is there for the totals: if the category filter did not
        // reach them, its 7.0 would fill row 1 and the loop below would fail.
        platba(jidlo, "x", nic, nic, od.addDays(3), 7.0, 7.0);
        id = platba(prijem, "x", nic, nic, od.addDays(3), 100.5, 100.5);
    }
    PlatbyModel model(m_db->db().DBConnection);
    otevri(model, f);
    QCOMPARE(platby(model).contains(id), listed);
    for (int r = 0; r < 8; ++r) {
        // The two amounts are joined so that the check holds for planned and unplanned totals
        // alike, whichever column is filled. An expected row of 0 equals no r + 1, so then all
        // eight totals must be empty.
        const QString castka = model.data(model.index(r, PlatbyModel::KUhrade)).toString()
                               + model.data(model.index(r, PlatbyModel::Uhrazeno)).toString();
        QCOMPARE(!castka.isEmpty(), r + 1 == souctovyRadek);
    }
}

// The filter for unpaid payments narrows the list only. The paid 10.0 is gone from the second
// model's list but must still be in its totals, so the total rows of both models are compared cell
// by cell.
void TstPlatbyDotaz::onlyUnpaidKeepsTheTotals()
{
    const QVariant nic;
    const int paid = platba(jidlo, "x", nic, nic, od.addDays(1), 10.0, 10.0);
    const int unpaid = platba(jidlo, "y", od.addDays(2), 20.0, nic, nic, nic);
    // Both models stay open on one connection at the same time, so neither may disturb the other's
    // result.
    PlatbyModel vse(m_db->db().DBConnection), jen(m_db->db().DBConnection);
    FiltrPlateb f = mesic();
    otevri(vse, f);
    f.jenNeuhrazene = true;
    otevri(jen, f);
    // The unpaid payment is placed by its due date, 3 March, and the paid one by its payment date,
    // 2 March, so the unpaid one comes first.
    QCOMPARE(platby(vse), QList<int>({unpaid, paid})); // newest sort date first
    QCOMPARE(platby(jen), QList<int>({unpaid}));
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < PlatbyModel::PocetSloupcu; ++c)
            QCOMPARE(jen.data(jen.index(r, c)), vse.data(vse.index(r, c)));
    }
}

void TstPlatbyDotaz::totalRowFourSumsRozdil()
{
    const QVariant nic;
    platba(prevodPrijem, "x", nic, nic, od.addDays(1), 1000.1, 1000.1);
    platba(prevodPrijem, "x", nic, nic, od.addDays(2), 0.2, 0.2);
    PlatbyModel model(m_db->db().DBConnection);
    otevri(model, mesic());
    // Row 3 is position 4, the unplanned transfers in: 1000.1 + 0.2. QCOMPARE compares doubles
    // with a small tolerance, so a rounding error in the last digits does not matter. Qt::UserRole
    // gives the number and the default role the formatted text.
    QCOMPARE(model.data(model.index(3, PlatbyModel::Uhrazeno), Qt::UserRole).toDouble(), 1000.3);
    QCOMPARE(model.data(model.index(3, PlatbyModel::Rozdil), Qt::UserRole).toDouble(), 1000.3);
    QCOMPARE(model.data(model.index(3, PlatbyModel::Rozdil)).toString(), FormatujCenu(1000.3));
}

void TstPlatbyDotaz::coloursByDateAndDirection()
{
    // The colours depend on the current day, so the payments are dated from today and not from the
    // fixed month, and the period reaches ten days to each side to hold them all.
    const QDate dnes = QDate::currentDate();
    const QVariant nic;
    const int dnesSplatna = platba(jidlo, "dnes", dnes, 5.0, nic, nic, nic);
    const int vcera = platba(jidlo, "včera", dnes.addDays(-1), 5.0, nic, nic, nic);
    const int zitra = platba(jidlo, "zítra", dnes.addDays(1), 5.0, nic, nic, nic);
    // Due five days ago and paid a day late. Once paid, a payment is no longer shown as overdue,
    // so its note must not be red.
    const int zaplacenaPozde = platba(jidlo, "přeplaceno", dnes.addDays(-5), 5.0, dnes.addDays(-4), 6.0, 1.0);
    const int nedoplacena = platba(jidlo, "nedoplaceno", dnes.addDays(-5), 5.0, dnes.addDays(-3), 4.0, -1.0);
    const int prijemMene = platba(prijem, "příjem méně", dnes.addDays(-5), 5.0, dnes.addDays(-2), 4.0, -1.0);
    const int prijemVice = platba(prijem, "příjem více", dnes.addDays(-5), 5.0, dnes.addDays(-1), 6.0, 1.0);
    FiltrPlateb f;
    f.datumOd = dnes.addDays(-10);
    f.datumDo = dnes.addDays(10);
    PlatbyModel model(m_db->db().DBConnection);
    otevri(model, f);
    platby(model);
    const auto cell = [&](int id, int col) {
        return barva(model, model.najdi(id), col);
    };
    const QColor cerna(Qt::black), cervena(255, 0, 0), fuchsie(255, 0, 255), zelena(0, 128, 0);
    QCOMPARE(cell(dnesSplatna, PlatbyModel::Ucet), fuchsie);
    QCOMPARE(cell(dnesSplatna, PlatbyModel::Firma), fuchsie);
    QCOMPARE(cell(vcera, PlatbyModel::Poznamka), cervena);
    // For a payment due tomorrow the exact colour is left open; it must only differ from the
    // colours of overdue and due today.
    QVERIFY(cell(zitra, PlatbyModel::Poznamka) != cervena && cell(zitra, PlatbyModel::Poznamka) != fuchsie);
    QVERIFY(cell(zaplacenaPozde, PlatbyModel::Poznamka) != cervena);
    // The sign of the difference means the opposite for the two directions. For an expense, 1.0
    // paid over is red and 1.0 paid less is green; for an income, 1.0 less is red and 1.0 more is
    // green.
    QCOMPARE(cell(zaplacenaPozde, PlatbyModel::Rozdil), cervena);
    QCOMPARE(cell(nedoplacena, PlatbyModel::Rozdil), zelena);
    QCOMPARE(cell(prijemMene, PlatbyModel::Rozdil), cervena);
    QCOMPARE(cell(prijemVice, PlatbyModel::Rozdil), zelena);
    Q_UNUSED(cerna);
}

void TstPlatbyDotaz::everyValueIsAParameter()
{
    FiltrPlateb f = mesic();
    f.ucet = 1;
    f.kategorie = 2;
    f.uhrazenoOd = 1.5;
    f.uhrazenoDo = 2.5;
    // Pasted into the statement, the quote would end the text literal and the rest would become a
    // condition that is true for each row. As a parameter it stays a plain value.
    f.poznamka = "x' OR 1=1 --";
    f.firma = 3;
    Query q(m_db->db().DBConnection);
    PlatbyDotaz::SestavSQL(q, f);
    const QString text = q.text();
    // Nine UNION ALL join ten selects, and the note condition is counted ten times below, so none
    // of them may go without the filter.
    QCOMPARE(text.count("UNION ALL"), 9);
    // The numbers are columns of the result: the position, the sort date from the newest, and the
    // account's name. A column added or moved in the selects changes what they point to.
    QVERIFY(text.endsWith("\nORDER BY 1, 13 DESC, 10"));
    QVERIFY(!text.contains("OR 1=1"));
    QCOMPARE(text.count("AND P.poznamka like :PPoznamka"), 10);
    // The percent signs are part of the value, not of the statement. The name is written in other
    // letter case than in the text, and the lookup must find it all the same.
    QCOMPARE(q.param("PPOZNAMKA").toString(), QString("%x' OR 1=1 --%"));
    QCOMPARE(q.param("PDatumsplatnostiDo").toDate(), konec);
    // Such a note is just text to look for: the statement runs and finds nothing.
    PlatbyModel model(m_db->db().DBConnection);
    otevri(model, f);
    // Just the eight totals, which are there even when no payment fits.
    QCOMPARE(model.rowCount(), 8);
}

void TstPlatbyDotaz::fetchesInBatchesToTheEnd()
{
    const QVariant nic;
    // The dates repeat over 1 to 30 March, so all 250 payments fall in the period.
    for (int i = 0; i < 250; ++i)
        platba(jidlo, QString("n%1").arg(i), nic, nic, od.addDays(i % 30), 1.0 + i, 1.0 + i);
    PlatbyModel model(m_db->db().DBConnection);
    // Set before opening, because opening already reads the first batch.
    model.setDavka(100);
    otevri(model, mesic());
    // The total rows count towards the batch: the first one holds 8 totals and 92 payments, and
    // the whole result is 250 + 8 = 258 rows, so the last batch has 58.
    QCOMPARE(model.rowCount(), 100);
    QVERIFY(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    QCOMPARE(model.rowCount(), 200);
    model.fetchMore(QModelIndex());
    QCOMPARE(model.rowCount(), 258);
    QVERIFY(!model.canFetchMore(QModelIndex()));
    QVERIFY(model.vseNacteno());
    // The sum of the unplanned expenses, to the cent.
    QCOMPARE(model.data(model.index(0, PlatbyModel::Uhrazeno), Qt::UserRole).toDouble(), 250 * 1.0 + 249 * 250 / 2.0);
}

void TstPlatbyDotaz::locateFindsAKeyBeyondTheFirstBatch()
{
    const QVariant nic;
    int posledni = 0;
    for (int i = 0; i < 120; ++i)
        posledni = platba(jidlo, "x", nic, nic, konec.addDays(-(i / 4)), 1.0, 1.0);
    PlatbyModel model(m_db->db().DBConnection);
    model.setDavka(30);
    otevri(model, mesic());
    QCOMPARE(model.rowCount(), 30);
    // najdi() reads further batches itself until the key turns up, so the test does not fetch
    // before calling it.
    const int row = model.najdi(posledni);
    QVERIFY(row >= 30);
    QCOMPARE(model.idPlatba(row), posledni);
    // A key that is nowhere is known to be missing only after reading to the end, so all 120 + 8
    // rows are loaded afterwards.
    QCOMPARE(model.najdi(999999), -1);
    QCOMPARE(model.rowCount(), 128);
}

void TstPlatbyDotaz::commitWhileOpenLeavesTheResultUsable()
{
    const QVariant nic;
    for (int i = 0; i < 100; ++i)
        platba(jidlo, "x", nic, nic, od.addDays(i % 20), 1.0, 1.0);
    PlatbyModel model(m_db->db().DBConnection);
    model.setDavka(20);
    otevri(model, mesic());
    QCOMPARE(model.rowCount(), 20);
    // A dialog's write and commit on the program's connection while the overview's cursor is open.
    const int nova = platba(jidlo, "nová", nic, nic, od.addDays(25), 3.0, 3.0);
    Query d(m_db->db().DBConnection);
    // Removes the oldest key, the payment of 1 March, which sorts behind the rows already read.
    // The new payment of 26 March sorts before them.
    d.setText("DELETE FROM platba WHERE id_platba = (SELECT MIN(id_platba) FROM platba)");
    d.exec();
    m_db->db().DBConnection.commit();
    const QList<int> ids = platby(model);
    // Whether the open result sees the two changes is left open: 100 rows if it sees neither or
    // both, 99 with just the deletion, 101 with just the new payment. What matters is that it can
    // be read to its end.
    QVERIFY(ids.size() >= 99);
    QVERIFY(ids.size() <= 101);
    otevri(model, mesic());
    // After opening again both changes must show: 100 + 1 - 1 payments, with the new one among
    // them.
    QCOMPARE(platby(model).size(), 100);
    QVERIFY(model.najdi(nova) >= 0);
}

void TstPlatbyDotaz::exportCopyReadsEveryRowOneBatchAtATime()
{
    const QVariant nic;
    for (int i = 0; i < 70; ++i)
        platba(jidlo, QString("p%1").arg(i), nic, nic, od.addDays(i % 25), 2.0, 2.0);
    PlatbyModel model(m_db->db().DBConnection);
    model.setDavka(10);
    // The export has its own batch size, different from the grid's 10, so the test can tell which
    // of them the copy uses.
    model.setDavkaExportu(16);
    otevri(model, mesic());
    // The caller owns the copy, hence the unique_ptr.
    std::unique_ptr<QAbstractItemModel> kopie(model.kopieProExport());
    QVERIFY(kopie);
    QCOMPARE(model.rowCount(), 10); // the grid's model is left as it was
    QStringList zKopie;
    int nejvic = 0;
    // The copy holds one batch at a time and fetchMore() replaces it, so its rows are read from 0
    // before each fetch and the last batch is read before leaving the loop. The 78 rows come as
    // four batches of 16 and one of 14.
    for (;;) {
        nejvic = qMax(nejvic, kopie->rowCount());
        // The note tells the payments apart and the category's text tells the totals apart, so a
        // lost, doubled or moved row shows up in the comparison.
        for (int r = 0; r < kopie->rowCount(); ++r)
            zKopie << kopie->data(kopie->index(r, PlatbyModel::Poznamka)).toString()
                              + kopie->data(kopie->index(r, PlatbyModel::Kategorie)).toString();
        if (!kopie->canFetchMore(QModelIndex()))
            break;
        kopie->fetchMore(QModelIndex());
    }
    QStringList zModelu;
    platby(model);
    for (int r = 0; r < model.rowCount(); ++r)
        zModelu << model.data(model.index(r, PlatbyModel::Poznamka)).toString()
                           + model.data(model.index(r, PlatbyModel::Kategorie)).toString();
    QCOMPARE(zKopie, zModelu);
    // If the copy kept the earlier batches, its row count would grow to 78 and this would fail.
    QVERIFY(nejvic <= 16);
    QVERIFY(kopie->headerData(PlatbyModel::Rozdil, Qt::Horizontal, TabulkyRolePenize).toBool());
}

// A book of every kind of payment: unplanned paid, planned paid and unpaid, opening balances,
// every direction, notes and companies or none, accounts whose names sort the Czech way (and two
// of the same name), many payments a day, and payments of an account or a category that is gone.
void TstPlatbyDotaz::nahodnaKniha(quint32 seed, int pocet)
{
    // The same seed is meant to give the same book, so a failing data row can be run again.
    QRandomGenerator rnd(seed);
    Query q(m_db->db().DBConnection);
    q.setText("SELECT count(*) FROM ucet");
    q.open();
    // init() leaves accounts and companies in place, so they are added for the first book only.
    // Without this check each further book would add them again and the numbers 1 to 9 used below
    // would no longer cover them all.
    const bool maUcty = q.field("count").toInt() > 2;
    q.close();
    if (!maUcty) {
        for (const char *nazev : {"Hotovost", "Chata", "Cestovní", "čtvrtletní", "Účet B", "Spoření", "Spoření"}) {
            q.setText("INSERT INTO ucet (nazev, aktivni) VALUES (:PN, 'A')");
            q.setParam("PN", QString::fromUtf8(nazev));
            q.exec();
        }
        for (const char *nazev : {"Alfa", "Čedok", "Zeta"}) {
            q.setText("INSERT INTO firma (nazev, aktivni) VALUES (:PN, 'A')");
            q.setParam("PN", QString::fromUtf8(nazev));
            q.exec();
        }
    }
    const QStringList poznamky = {"", "nákup", "Nákup potravin", "energie", "x"};
    Query &v = m_db->db().QInsUpd1;
    v.clearText();
    v.clearParams();
    v.add("INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, datum_splatnosti, "
          "castka_k_uhrade, datum_uhrazeni, uhrazeno, rozdil)");
    v.add("VALUES (:PK, :PU, :PP, :PF, :PV, :PS, :PC, :PD, :PH, :PR)");
    // Picks the value or a typed null. The value is worked out in either case, so its random draw
    // is used up even when NULL is stored.
    const auto nebo = [](bool je, const QVariant &h, QMetaType t) {
        return je ? h : QVariant(t);
    };
    const QMetaType tDatum = QMetaType::fromType<QDate>(), tCislo = QMetaType::fromType<double>();
    for (int i = 0; i < pocet; ++i) {
        // 27 seed categories and an id that is no category; 9 accounts and one that is none.
        const int kategorie = rnd.bounded(100) == 0 ? 999 : rnd.bounded(1, 28);
        const int ucet = rnd.bounded(100) == 0 ? 999 : rnd.bounded(1, 10);
        const QDate den = od.addDays(rnd.bounded(-200, 200));
        // Of ten kinds, 0 and 1 are planned and unpaid, 2 and 3 planned and paid, 4 to 9 unplanned
        // and paid, with 9 paying 0.0.
        const int druh = rnd.bounded(10);
        const bool planovana = druh < 4, uhrazena = druh >= 2;
        const double kUhrade = rnd.bounded(1, 500000) / 100.0;
        // A planned payment is paid with a whole amount of -3 to 3 on top of what was due, so the
        // differences come out negative, zero and positive and all their colours occur.
        const double uhrazeno = druh == 9 ? 0.0 : kUhrade + (planovana ? rnd.bounded(-3, 4) : 0);
        const QDate uhrazeni = planovana ? den.addDays(rnd.bounded(-5, 25)) : den;
        const QString poznamka = poznamky.at(rnd.bounded(poznamky.size()));
        v.setParam("PK", kategorie);
        v.setParam("PU", ucet);
        v.setParam("PP", nebo(!poznamka.isEmpty(), poznamka, QMetaType::fromType<QString>()));
        v.setParam("PF", nebo(rnd.bounded(3) > 0, rnd.bounded(1, 4), QMetaType::fromType<int>()));
        v.setParam("PV", den.addDays(-10));
        v.setParam("PS", nebo(planovana, den, tDatum));
        v.setParam("PC", nebo(planovana, kUhrade, tCislo));
        v.setParam("PD", nebo(uhrazena, uhrazeni, tDatum));
        // About one paid payment in fifty has a payment date but no paid amount, so NULL amounts
        // go through the totals and filters too.
        v.setParam("PH", nebo(uhrazena && rnd.bounded(50) > 0, uhrazeno, tCislo));
        v.setParam("PR", nebo(uhrazena, planovana ? uhrazeno - kUhrade : uhrazeno, tCislo));
        v.exec();
    }
    m_db->db().DBConnection.commit();
}

// Every row read to the end, each as the text of its fields and of its cells' colours; rows of
// the same position, sort date and account come in no defined order and are put in key order.
QStringList TstPlatbyDotaz::radky(PlatbyModel &model)
{
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    // The order matters: the code below takes the position, key, account and sort date by their
    // places 0, 1, 9 and 12.
    const QStringList pole
            = {"pozice",          "id_platba", "poznamka", "datum_vystaveni", "datum_splatnosti", "datum_uhrazeni",
               "castka_k_uhrade", "uhrazeno",  "rozdil",   "nucet",           "nkategorie",       "nfirma",
               "datum_razeni",    "smer"};
    QList<QStringList> vysledek;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList radek;
        for (const QString &p : pole) {
            const QVariant h = model.hodnota(r, p);
            // NULL is written out so that it differs from an empty text.
            radek << (h.isNull() ? QString("NULL") : h.toString());
        }
        for (int c = 0; c < model.columnCount(); ++c)
            radek << barva(model, r, c).name();
        vysledek << radek;
    }
    const auto skupina = [](const QStringList &r) {
        return QStringList({r.at(0), r.at(12), r.at(9)});
    };
    // Only neighbouring rows with the same position, sort date and account name are sorted among
    // themselves. The order of the groups is left as it was read, so a wrong order there is still
    // found. Two accounts of the same name fall into one group.
    for (qsizetype i = 0; i < vysledek.size();) {
        qsizetype j = i + 1;
        while (j < vysledek.size() && skupina(vysledek.at(j)) == skupina(vysledek.at(i)))
            ++j;
        // Keys are compared as numbers, as in text 10 would come before 9.
        std::sort(vysledek.begin() + i, vysledek.begin() + j,
                  [](const QStringList &a, const QStringList &b) { return a.at(1).toInt() < b.at(1).toInt(); });
        i = j;
    }
    QStringList texty;
    for (const QStringList &r : vysledek)
        texty << r.join('|');
    return texty;
}

void TstPlatbyDotaz::partsGiveTheWholeStatementsRows_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("book 1") << 1u;
    QTest::newRow("book 2") << 2u;
    QTest::newRow("book 3") << 3u;
}

// Compares two ways of reading the same filter: the whole statement from SestavSQL() run as one
// query, and the model opened from the filter. With 16 filters and two sorting limits there are 32
// comparisons for each book.
void TstPlatbyDotaz::partsGiveTheWholeStatementsRows()
{
    QFETCH(quint32, seed);
    nahodnaKniha(seed, 2500);
    QRandomGenerator rnd(seed * 7919);
    QList<FiltrPlateb> filtry;
    FiltrPlateb cele;
    // Ten years around the month hold the whole book, whose dates stay within about 225 days of 1
    // March.
    cele.datumOd = od.addYears(-5);
    cele.datumDo = od.addYears(5);
    filtry << cele << mesic();
    // None of the book's notes contains this text, so only the totals remain.
    FiltrPlateb nic = cele;
    nic.poznamka = "nic takového";
    FiltrPlateb obracene = mesic();
    // The period now starts on 31 March and ends on 1 March. Both ways must give the same rows for
    // it too.
    std::swap(obracene.datumOd, obracene.datumDo);
    filtry << nic << obracene;
    for (int i = 0; i < 12; ++i) {
        FiltrPlateb f;
        f.datumOd = od.addDays(rnd.bounded(-250, 100));
        // Zero days gives a period of a single day.
        f.datumDo = f.datumOd.addDays(rnd.bounded(0, 300));
        if (rnd.bounded(3) == 0)
            f.ucet = rnd.bounded(1, 10);
        if (rnd.bounded(3) == 0)
            f.kategorie = rnd.bounded(1, 28);
        // The lower and upper limits are drawn independently, so they may cross, such as from 1500
        // to 1200, and the two ways must agree on that as well.
        if (rnd.bounded(4) == 0)
            f.uhrazenoOd = rnd.bounded(1, 2000);
        if (rnd.bounded(4) == 0)
            f.uhrazenoDo = rnd.bounded(1000, 5000);
        if (rnd.bounded(4) == 0)
            f.poznamka = rnd.bounded(2) ? "nákup" : "e";
        if (rnd.bounded(4) == 0)
            f.firma = rnd.bounded(1, 4);
        f.jenNeuhrazene = rnd.bounded(3) == 0;
        filtry << f;
    }
    for (qsizetype i = 0; i < filtry.size(); ++i) {
        const FiltrPlateb &f = filtry.at(i);
        PlatbyModel celym(m_db->db().DBConnection), poCastech(m_db->db().DBConnection);
        // A small batch that does not divide the result evenly makes the rows of both models cross
        // many batch borders.
        celym.setDavka(97);
        poCastech.setDavka(97);
        Query q(m_db->db().DBConnection);
        PlatbyDotaz::SestavSQL(q, f);
        celym.otevri(q);
        const QStringList ocekavane = radky(celym);
        // Each block walked through its index, and each sorted by the engine.
        for (const qint64 nejvicKSerazeni : {qint64(-1), std::numeric_limits<qint64>::max()}) {
            // The two extremes force one method for all blocks: no row count is within -1, and
            // each is within the largest qint64.
            poCastech.setNejvicKSerazeni(nejvicKSerazeni);
            poCastech.otevri(f);
            const QStringList skutecne = radky(poCastech);
            // Printed before the comparison fails, as the message names the filter and the limit
            // and shows both rows in full. If one list is just the beginning of the other, value()
            // gives an empty text for the missing row.
            if (ocekavane != skutecne) {
                qsizetype r = 0;
                while (r < qMin(ocekavane.size(), skutecne.size()) && ocekavane.at(r) == skutecne.at(r))
                    ++r;
                qWarning("filter %lld, sorted up to %lld: first difference at row %lld of %lld/%lld:\n  %s\n  %s",
                         qlonglong(i), qlonglong(nejvicKSerazeni), qlonglong(r), qlonglong(ocekavane.size()),
                         qlonglong(skutecne.size()), qPrintable(ocekavane.value(r)), qPrintable(skutecne.value(r)));
            }
            QCOMPARE(skutecne, ocekavane);
        }
    }
}

QTEST_MAIN(TstPlatbyDotaz)
#include "tst_platby_dotaz.moc"
