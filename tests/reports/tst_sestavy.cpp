// The financial reports on payments written straight into a fresh database: balances to a day,
// the monthly development with its line chart, the summary by category with its pie chart, and
// the three ribbon commands. The charts are checked by their series' points and labels.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "data/Query.h"
#include "frames/SadaPrikazu.h"
#include "reports/DotazySestav.h"
#include "reports/GrafSumarizace.h"
#include "reports/GrafVyvoje.h"
#include "reports/PrikazyReportu.h"
#include "reports/UFinanceVyvoj.h"
#include "reports/UStavyUctu.h"
#include "reports/USumarizace.h"
#include "tests/common/TestHlavniOkno.h"

#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace {

QDate dnes()
{
    return QDate::currentDate();
}

// Month arithmetic in the tests starts from this first day, because QDate::addMonths cuts a day
// that the target month lacks: 31 March less one month gives the end of February, while 1 March
// gives 1 February.
QDate prvniDen(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

// The grid as "name=sum|name=sum", the sums in cents' precision.
QString radky(TFormPrehled *okno, const QString &nazev, const QString &castka)
{
    // Rows are joined in grid order, so a comparison with the result also checks the sorting.
    QStringList r;
    for (int i = 0; i < okno->model()->rowCount(); ++i) {
        // A null sum is written as nothing after the equals sign, so "3=" (no sum) stays distinct
        // from "3=0.00" (a sum of zero).
        const QVariant v = okno->model()->hodnota(i, castka);
        r << okno->model()->hodnota(i, nazev).toString() + QLatin1Char('=')
                        + (v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2));
    }
    return r.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs the private slots one by one, with init() before and cleanup() after each of them
// and each data row, so no test sees the payments or windows of another. A slot ending in _data
// only supplies the rows for its namesake. The helpers stand outside the slots section so that
// they are not run as tests.
class TstSestavy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls this after a failed comparison too, so the next test does not inherit the main
    // window of a broken one.
    void cleanup() { m_app.reset(); }

    void statementsOfTheMonths();
    void commandsOpenOneWindowEach();

    void balancesToADay_data();
    void balancesToADay();
    void balancesShownAsMoneyAndFocusInGrid();
    void balancesOnePassMatchesTheBlocks();

    void developmentWithStartValues();
    void developmentMonthBoundariesAndEmptyMonth();
    void developmentDirectionAndClearFilter();
    void developmentLongPeriodInSeveralStatements();
    void developmentRefusesYearOutsideRange_data();
    void developmentRefusesYearOutsideRange();
    void developmentWithoutCategoryIsEmptyWithNotice();

    void summary_data();
    void summary();
    void summaryEndBeforeStartIsEmpty();
    void chartsTellTheirFigures();

    void snapshots();

private:
    int ucet(const QString &nazev, bool aktivni = true);
    int firma(const QString &nazev);
    // A payment of the named category; a null `uhrazeno` date leaves it unpaid.
    void platba(int idUcet, const QString &kategorie, const QDate &datumUhrazeni, double uhrazeno,
                QVariant castkaKUhrade = QVariant(), int idFirma = 0);
    // Runs the command the way the ribbon does, then looks the window up by its type. This relies
    // on the command having created the window by the time spust() returns.
    template<class T>
    T *otevri(IdPrikazu prikaz)
    {
        m_app->hlavni().prikazy().spust(prikaz);
        return m_app->hlavni().JizVytvorenoMDIOkno<T>();
    }
    TFormPlatbyVyvoj *vyvojOd(int mesic, int rok);

    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstSestavy::init()
{
    // Everything that hangs on the main window, report windows included, has to be fetched again
    // after this; a pointer kept from an earlier test would no longer be valid.
    m_app = std::make_unique<TestHlavniOkno>();
    // The seeded accounts stay out of the way: every test makes its own.
    m_app->exec(QStringLiteral("UPDATE ucet SET aktivni = 'N'"));
    // The focus checks need an active window, since QApplication::focusWidget() is null without
    // one. When this fails in init(), Qt Test does not run the test itself.
    QVERIFY(QTest::qWaitForWindowActive(&m_app->hlavni()));
}

int TstSestavy::ucet(const QString &nazev, bool aktivni)
{
    return m_app->pridejUcet(nazev, aktivni);
}

// Returns the id of the new company, which a test passes to platba() and, as text, to the company
// filter.
int TstSestavy::firma(const QString &nazev)
{
    Query q(m_app->db().DBConnection);
    q.setText(QStringLiteral("INSERT INTO firma (nazev, aktivni) VALUES (:PNazev, 'A')"));
    q.setParam(QStringLiteral("PNazev"), nazev);
    q.exec();
    m_app->db().DBConnection.commit();
    return m_app->db().LastID(QStringLiteral("firma"));
}

// The category is looked up by name within the INSERT, so a name missing from the table gives a
// null id_kategorie rather than an error at the lookup. The names here must match the seeded ones
// exactly, accents included.
void TstSestavy::platba(int idUcet, const QString &kategorie, const QDate &datumUhrazeni, double uhrazeno,
                        QVariant castkaKUhrade, int idFirma)
{
    Query q(m_app->db().DBConnection);
    q.setText(QStringLiteral(
            "INSERT INTO platba (id_kategorie, id_ucet, id_firma, datum_vystaveni, castka_k_uhrade, datum_uhrazeni, "
            "uhrazeno) "
            "VALUES ((SELECT id_kategorie FROM kategorie WHERE nazev = :PKategorie), :PUcet, :PFirma, :PVystaveno, "
            ":PKUhrade, :PUhrazeno, :PCastka)"));
    q.setParam(QStringLiteral("PKategorie"), kategorie);
    q.setParam(QStringLiteral("PUcet"), idUcet);
    // Zero stands for "no company" and is stored as null, so that such a payment drops out once a
    // company is chosen in the filter.
    if (idFirma > 0)
        q.setParam(QStringLiteral("PFirma"), idFirma);
    else
        q.setNull(QStringLiteral("PFirma"), QMetaType::fromType<int>());
    // An unpaid payment has no day of its own to use, so it counts as issued today.
    q.setParam(QStringLiteral("PVystaveno"), datumUhrazeni.isValid() ? datumUhrazeni : dnes());
    if (castkaKUhrade.isValid())
        q.setParam(QStringLiteral("PKUhrade"), castkaKUhrade.toDouble());
    else
        q.setNull(QStringLiteral("PKUhrade"), QMetaType::fromType<double>());
    // Day and amount paid are written together or left null together. With an invalid date the
    // `uhrazeno` argument is ignored, which is why the callers pass 0 there.
    if (datumUhrazeni.isValid()) {
        q.setParam(QStringLiteral("PUhrazeno"), datumUhrazeni);
        q.setParam(QStringLiteral("PCastka"), uhrazeno);
    } else {
        // A null carries no value to take a type from, so the type is named for each such
        // parameter.
        q.setNull(QStringLiteral("PUhrazeno"), QMetaType::fromType<QDate>());
        q.setNull(QStringLiteral("PCastka"), QMetaType::fromType<double>());
    }
    q.exec();
    m_app->db().DBConnection.commit();
}

// Opening the window already fills it with its start values; the click then reads it again for the
// wanted month. Direction, category and company stay as the window set them.
TFormPlatbyVyvoj *TstSestavy::vyvojOd(int mesic, int rok)
{
    auto *okno = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    okno->hcMesic_Od->NastavPrvekzHodnoty(QString::number(mesic));
    okno->seRok_Od->setValue(rok);
    okno->btnFiltrovat->click();
    return okno;
}

void TstSestavy::statementsOfTheMonths()
{
    // From a start month to the current one, both included; nothing for a start after it.
    const QDate den(2019, 12, 15);
    // December 2018 to December 2019 is twelve months plus the starting one, so 13. The end is a
    // mid-month day, and its month still counts.
    QCOMPARE(Vyvoj::mesice(QDate(2018, 12, 1), den).size(), 13);
    QCOMPARE(Vyvoj::mesice(QDate(2019, 12, 1), den), QList<QDate>{QDate(2019, 12, 1)});
    QVERIFY(Vyvoj::mesice(QDate(2020, 1, 1), den).isEmpty());
    // The number of statements is the month count divided by the months per statement, rounded up:
    // none for no months, one for an exactly full statement, two as soon as one month is over.
    QCOMPARE(Vyvoj::pocetDotazu(0), 0);
    QCOMPARE(Vyvoj::pocetDotazu(Vyvoj::mesicuNaDotaz), 1);
    QCOMPARE(Vyvoj::pocetDotazu(Vyvoj::mesicuNaDotaz + 1), 2);
    QCOMPARE(Vyvoj::popisek(2019, 3), QString("3/2019"));

    // The month boundaries are typed date parameters, never text in the statement.
    Query q(m_app->db().DBConnection);
    // November and December 2019 make two SELECTs, hence a single UNION ALL. Parameter names are
    // numbered from 0, so POd1 and PDo1 belong to December.
    Vyvoj::pridejMesice(q, Vyvoj::mesice(QDate(2019, 11, 1), den), 0, 7, 0);
    QVERIFY(!q.text().contains(QLatin1Char('\'')));
    QCOMPARE(q.text().count(QLatin1String("UNION ALL")), 1);
    QCOMPARE(q.param("POd1"), QVariant(QDate(2019, 12, 1)));
    // The upper bound is the first day of the following month, not the last day of this one, so it
    // has to be compared as "less than".
    QCOMPARE(q.param("PDo1"), QVariant(QDate(2020, 1, 1)));
    // With no company asked for, the condition is left out of the text altogether, so there is no
    // parameter that would have to be filled.
    QVERIFY(!q.text().contains(QLatin1String("PFirma")));
}

void TstSestavy::commandsOpenOneWindowEach()
{
    const struct
    {
        IdPrikazu prikaz;
        const char *titulek;
    } prikazy[] = {{PrikazyReportu::actFinance_Stavy_uctu, "Stavy účtů k danému dni"},
                   {PrikazyReportu::actPlatby_Vyvoj, "Vývoj příjmů a výdajů"},
                   {PrikazyReportu::actPlatby_Sumarizace, "Sumarizace"}};
    // Each command runs twice, and the second run has to bring the existing window forward. Were a
    // new one opened each time, the final count would be 6 instead of 3.
    for (const auto &p : prikazy) {
        m_app->hlavni().prikazy().spust(p.prikaz);
        m_app->hlavni().prikazy().spust(p.prikaz);
        QCOMPARE(m_app->hlavni().mdiArea()->activeSubWindow()->widget()->windowTitle(), QString::fromUtf8(p.titulek));
    }
    QCOMPARE(m_app->hlavni().mdiArea()->subWindowList().size(), 3);
}

void TstSestavy::balancesToADay_data()
{
    // Worked out for 10 March: Alfa has 1000 - 500 - 600 - 200 = -300 and Beta 500 + 300 = 800. A
    // day earlier the 200 is not yet spent, giving -100; a day later another 50 is gone, giving
    // -350.
    QTest::addColumn<QDate>("den");
    QTest::addColumn<QString>("stavy");
    // Alfa: opening 1 000 (1.1.), transfer of 500 out to Beta (1.2.), a planned 1 000 paid as 600
    // (15.2.), expenses of 200 (10.3.) and 50 (11.3.). Beta: the transfer in, income 300 (1.3.).
    QTest::newRow("the day itself counts") << QDate(2024, 3, 10) << "Alfa=-300.00|Beta=800.00";
    QTest::newRow("the day before") << QDate(2024, 3, 9) << "Alfa=-100.00|Beta=800.00";
    QTest::newRow("the next day") << QDate(2024, 3, 11) << "Alfa=-350.00|Beta=800.00";
    // An account with no payment up to the day has no row at all, rather than a row with zero.
    QTest::newRow("before the transfer: Beta absent") << QDate(2024, 1, 31) << "Alfa=1000.00";
    QTest::newRow("before every payment") << QDate(2023, 12, 31) << "";
    // A null QDate empties the field; the expected result is an empty grid without any message.
    QTest::newRow("empty day field") << QDate() << "";
}

void TstSestavy::balancesToADay()
{
    QFETCH(QDate, den);
    QFETCH(QString, stavy);
    const int alfa = ucet("Alfa");
    const int beta = ucet("Beta");
    // Two accounts that must never show up: this one is inactive although it holds a paid 999, the
    // next one is active but has only an unpaid payment.
    const int zruseny = ucet("Zrušený", false);
    const int neuhrazeny = ucet("Jen neuhrazené");
    platba(alfa, "Počáteční zůstatek", QDate(2024, 1, 1), 1000);
    platba(alfa, "Převod peněz výdej", QDate(2024, 2, 1), 500);
    platba(beta, "Převod peněz příjem", QDate(2024, 2, 1), 500);
    // The planned 1000 differs from the paid 600 on purpose; the balance has to take the paid
    // amount.
    platba(alfa, "Jídlo", QDate(2024, 2, 15), 600, 1000.0);
    platba(alfa, "Jídlo", QDate(2024, 3, 10), 200);
    platba(alfa, "Energie", QDate(2024, 3, 11), 50);
    platba(beta, "Hlavní příjem", QDate(2024, 3, 1), 300);
    platba(zruseny, "Počáteční zůstatek", QDate(2024, 1, 1), 999);
    platba(neuhrazeny, "Jídlo", QDate(), 0, 100.0);

    auto *okno = otevri<TFormStavyUctuPrehled>(PrikazyReportu::actFinance_Stavy_uctu);
    okno->deDatum->SetDate(den);
    QTest::mouseClick(okno->btnFiltrovat, Qt::LeftButton);
    QCOMPARE(radky(okno, "nazev", "stavuctu"), stavy);
    QVERIFY(m_app->messages().messages().isEmpty());
}

void TstSestavy::balancesOnePassMatchesTheBlocks()
{
    // Random books: accounts active or not and two of one name, every category and one that
    // is gone, unpaid payments, paid ones without an amount; several days each.
    const auto stavy = [this](const QStringList &radky, const QDate &den) {
        // Puts the given lines together with the day and the ordering and returns the rows as
        // text. Both forms of the statement go through here, so they can differ only in the lines
        // themselves.
        Query q(m_app->db().DBConnection);
        for (const QString &r : radky)
            q.add(r);
        StavyUctu::nastavDen(q, den);
        StavyUctu::pridejRazeni(q);
        q.open();
        QStringList vysledek;
        for (q.first(); !q.eof(); q.next()) {
            const QVariant v = q.field(QStringLiteral("stavuctu"));
            // NULL is spelled out because the two forms must also agree on where a sum is missing,
            // for instance when all the paid payments of an account lack an amount.
            vysledek << q.field(QStringLiteral("nazev")).toString() + QLatin1Char('=')
                                + (v.isNull() ? QStringLiteral("NULL") : QString::number(v.toDouble(), 'f', 2));
        }
        q.close();
        m_app->db().DBConnection.commit();
        return vysledek;
    };
    // The last id, 999, belongs to no account made here, so some payments point to an account that
    // does not exist.
    const QList<int> ucty = {ucet("Alfa"),    ucet("Beta"),    ucet("Chata"),          ucet("Hotovost"),
                             ucet("Spoření"), ucet("Spoření"), ucet("Zrušený", false), 999};
    // Fixed seeds make the random books the same on every run, so a failure can be repeated.
    for (quint32 seed = 1; seed <= 3; ++seed) {
        m_app->exec(QStringLiteral("DELETE FROM platba"));
        QRandomGenerator rnd(seed);
        // This query object is shared through the database module, so the text and parameters left
        // by its last user are cleared first.
        Query &v = m_app->db().QInsUpd1;
        v.clearText();
        v.clearParams();
        v.add(QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, datum_vystaveni, datum_uhrazeni, uhrazeno) "
                             "VALUES (:PK, :PU, :PV, :PD, :PH)"));
        // The statement is set once and run 1500 times. Parameters keep their value between runs,
        // so each one has to be set or nulled on every pass.
        for (int i = 0; i < 1500; ++i) {
            // bounded(366) gives 0 to 365, which reaches from 1 January to 31 December, as 2024 is
            // a leap year.
            const QDate den = QDate(2024, 1, 1).addDays(rnd.bounded(366));
            // The upper bound is exclusive, so the category ids run from 1 to 27. About one
            // payment in fifty gets the missing category 999.
            v.setParam(QStringLiteral("PK"), rnd.bounded(50) == 0 ? 999 : rnd.bounded(1, 28));
            v.setParam(QStringLiteral("PU"), ucty.at(rnd.bounded(ucty.size())));
            v.setParam(QStringLiteral("PV"), den);
            if (rnd.bounded(8) == 0)
                v.setNull(QStringLiteral("PD"), QMetaType::fromType<QDate>());
            else
                v.setParam(QStringLiteral("PD"), den);
            // Drawn independently of the date above, so all four mixes occur, including an amount
            // without a day of payment.
            if (rnd.bounded(20) == 0)
                v.setNull(QStringLiteral("PH"), QMetaType::fromType<double>());
            else
                v.setParam(QStringLiteral("PH"), rnd.bounded(1, 1000000) / 100.0);
            v.exec();
        }
        m_app->db().DBConnection.commit();
        // The days are the one before the first payment, the first day itself, one in the middle
        // and the one after the last payment. The lists are compared in order, so the sorting must
        // agree as well.
        for (const QDate &den : {QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 6, 30), QDate(2025, 1, 1)})
            QCOMPARE(stavy(StavyUctu::pevneRadky(), den), stavy(StavyUctu::pevneRadkyPoBlocich(), den));
    }
    // The payments of the last seed are still in the table, so the empty result comes from the
    // missing day and not from empty books.
    QCOMPARE(stavy(StavyUctu::pevneRadky(), QDate()), QStringList());
}

void TstSestavy::balancesShownAsMoneyAndFocusInGrid()
{
    platba(ucet("Alfa"), "Počáteční zůstatek", dnes(), 1234.5);
    auto *okno = otevri<TFormStavyUctuPrehled>(PrikazyReportu::actFinance_Stavy_uctu);
    QCOMPARE(okno->deDatum->Date(), dnes());
    QCOMPARE(okno->model()->index(0, 1).data().toString(), FormatujCenu(1234.5));
    // The role may carry a vertical flag too, so only the right-alignment bit is compared.
    QCOMPARE(okno->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(QApplication::focusWidget(), okno->dbgrdPrehled);

    // "Zruš filtr" brings today back; the focus again ends in the grid.
    okno->deDatum->SetDate(QDate(2000, 1, 1));
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 0);
    // click() does not move the focus by itself, so the button gets it first; otherwise the grid
    // might simply have kept it and the last check would prove nothing.
    okno->btnZrusFiltr->setFocus();
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->deDatum->Date(), dnes());
    QCOMPARE(okno->model()->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), okno->dbgrdPrehled);
}

void TstSestavy::developmentWithStartValues()
{
    const QDate posledni = prvniDen(dnes());
    platba(ucet("Alfa"), "Hlavní příjem", posledni, 250);
    auto *okno = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);

    QCOMPARE(okno->hcSmer->currentText(), QString("Příjmy"));
    QCOMPARE(okno->hcKategorie->currentText(), QString("Hlavní příjem"));
    // The current month of the previous year is the start value, which together with the current
    // month makes the 13 rows expected below.
    QCOMPARE(okno->hcMesic_Od->Value().toInt(), dnes().month());
    QCOMPARE(okno->seRok_Od->value(), dnes().year() - 1);
    QCOMPARE(okno->hcFirma->currentIndex(), -1);

    // Thirteen months, the current month of last year up to the current month.
    QCOMPARE(okno->model()->rowCount(), 13);
    QCOMPARE(okno->model()->hodnota(0, "rok").toInt(), dnes().year() - 1);
    QCOMPARE(okno->model()->hodnota(0, "mesic").toInt(), dnes().month());
    QCOMPARE(okno->model()->hodnota(12, "soucet").toDouble(), 250.0);
    QLineSeries *serie = okno->cht1->serie();
    QCOMPARE(serie->count(), 13);
    // Points are numbered from 1 in month order, so row r of the grid is the point with x = r + 1.
    // A month without payments lies at 0.
    QCOMPARE(serie->at(0), QPointF(1, 0));
    QCOMPARE(serie->at(12), QPointF(13, 250));
    QCOMPARE(okno->cht1->popisky().first(), QString("%1/%2").arg(dnes().month()).arg(dnes().year() - 1));
    QCOMPARE(okno->cht1->popisky().last(), QString("%1/%2").arg(dnes().month()).arg(dnes().year()));
    QCOMPARE(okno->cht1->chart()->title(), QString("Vývoj financí dle měsíců"));
}

void TstSestavy::developmentMonthBoundariesAndEmptyMonth()
{
    // With today as 15 May 2024, m0 is 1 February: the payments fall on 29 February, 1 March and 1
    // May, April stays empty, and the grid has four rows.
    const QDate m0 = prvniDen(dnes()).addMonths(-3);
    const int alfa = ucet("Alfa");
    const int obchod = firma("Obchod");
    platba(alfa, "Hlavní příjem", m0.addMonths(1).addDays(-1), 100); // last day of m0
    platba(alfa, "Hlavní příjem", m0.addMonths(1), 200, QVariant(), obchod); // first day of the next month
    platba(alfa, "Hlavní příjem", m0.addMonths(3), 50);
    platba(alfa, "Vedlejší příjem", m0, 9999); // another category
    platba(alfa, "Hlavní příjem", QDate(), 0, 7777.0); // unpaid

    auto *okno = vyvojOd(m0.month(), m0.year());
    QCOMPARE(okno->model()->rowCount(), 4);
    QCOMPARE(radky(okno, "mesic", "soucet"), QString("%1=100.00|%2=200.00|%3=|%4=50.00")
                                                     .arg(m0.month())
                                                     .arg(m0.addMonths(1).month())
                                                     .arg(m0.addMonths(2).month())
                                                     .arg(m0.addMonths(3).month()));
    // The empty month has an empty cell and a point at 0.
    QCOMPARE(okno->model()->index(2, 2).data().toString(), QString());
    QCOMPARE(okno->cht1->serie()->points(),
             (QList<QPointF>{QPointF(1, 100), QPointF(2, 200), QPointF(3, 0), QPointF(4, 50)}));
    // The month and the year of an empty month cannot come from its payments, so no label may show
    // a zero in either place.
    for (const QString &popisek : okno->cht1->popisky())
        QVERIFY2(!popisek.startsWith(QLatin1Char('0')) && !popisek.contains(QLatin1String("/0")), qPrintable(popisek));

    // One company: only its payment counts.
    okno->hcFirma->NastavPrvekzHodnoty(QString::number(obchod));
    okno->btnFiltrovat->click();
    QCOMPARE(okno->cht1->serie()->points(),
             (QList<QPointF>{QPointF(1, 0), QPointF(2, 200), QPointF(3, 0), QPointF(4, 0)}));
}

void TstSestavy::developmentDirectionAndClearFilter()
{
    auto *okno = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    // Switched off after the window was opened, so the check below passes only if a change of
    // direction reads the categories from the table again.
    m_app->exec(QStringLiteral("UPDATE kategorie SET aktivni = 'N' WHERE nazev = 'Auto - provoz auta'"));

    // Choosing "Výdaje" with the keyboard refills the categories: active expense ones, the first chosen.
    okno->hcSmer->setFocus();
    QTest::keyClick(okno->hcSmer, Qt::Key_Down);
    QCOMPARE(okno->hcSmer->Value(), QString("V"));
    QCOMPARE(okno->hcKategorie->currentText(), QString("Bankovní poplatky"));
    QVERIFY(okno->hcKategorie->findText("Hlavní příjem") < 0);
    // Enter moves on to the next filter field instead of refreshing the grid.
    QTest::keyClick(okno->hcSmer, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), okno->hcKategorie);

    // "Zruš filtr": January of last year, "Příjmy" with its own categories again, no company.
    okno->hcFirma->setCurrentIndex(0);
    okno->btnZrusFiltr->click();
    // Clearing the filter does not return to the opening state: the window opens at the current
    // month, whereas this goes back to January.
    QCOMPARE(okno->hcMesic_Od->currentText(), QString("Leden"));
    QCOMPARE(okno->seRok_Od->value(), dnes().year() - 1);
    QCOMPARE(okno->hcSmer->currentText(), QString("Příjmy"));
    QCOMPARE(okno->hcKategorie->currentText(), QString("Hlavní příjem"));
    // All twelve months of last year plus those of this year so far; in May that is 12 + 5 = 17.
    QCOMPARE(okno->model()->rowCount(), 12 + dnes().month());
    QCOMPARE(okno->cht1->popisky().first(), QString("1/%1").arg(dnes().year() - 1));
}

void TstSestavy::developmentLongPeriodInSeveralStatements()
{
    platba(ucet("Alfa"), "Hlavní příjem", QDate(1900, 1, 31), 10);
    platba(ucet("Beta"), "Hlavní příjem", prvniDen(dnes()), 20);
    auto *okno = vyvojOd(1, Vyvoj::nejmensiRok);
    // Counts both end months: up to May 2024 it is 124 * 12 + 5 = 1493.
    const int mesicu = (dnes().year() - Vyvoj::nejmensiRok) * 12 + dnes().month();
    // Guards the test itself: if the months per statement were raised so far that few statements
    // were enough, the joining of results would hardly be tried.
    QVERIFY(mesicu > 10 * Vyvoj::mesicuNaDotaz);
    QVERIFY2(m_app->messages().messages().isEmpty(), qPrintable(m_app->messages().texts().join('\n')));
    QCOMPARE(okno->model()->rowCount(), mesicu);
    QCOMPARE(okno->cht1->serie()->count(), mesicu);
    // The two payments sit in the very first and very last month and on different accounts, so
    // both ends of the period are reached and the sum spans the accounts.
    QCOMPARE(okno->cht1->serie()->at(0), QPointF(1, 10));
    QCOMPARE(okno->cht1->serie()->at(mesicu - 1), QPointF(mesicu, 20));
    // Calendar order across the statements: each month once, one after another.
    for (int r = 1; r < mesicu; ++r) {
        // Year * 12 + month grows by exactly one per month, also over the new year: December 1900
        // gives 22812 and January 1901 gives 22813.
        const int predtim
                = okno->model()->hodnota(r - 1, "rok").toInt() * 12 + okno->model()->hodnota(r - 1, "mesic").toInt();
        QCOMPARE(okno->model()->hodnota(r, "rok").toInt() * 12 + okno->model()->hodnota(r, "mesic").toInt(),
                 predtim + 1);
    }
}

void TstSestavy::developmentRefusesYearOutsideRange_data()
{
    QTest::addColumn<int>("rok");
    // The year field has to accept these values as they are. A QSpinBox limited to the valid range
    // would clamp them in setValue() and the message would never be reached.
    QTest::newRow("before 1900") << Vyvoj::nejmensiRok - 1;
    QTest::newRow("next year") << dnes().year() + 1;
    QTest::newRow("far negative") << -2000000000;
}

void TstSestavy::developmentRefusesYearOutsideRange()
{
    QFETCH(int, rok);
    auto *okno = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    okno->seRok_Od->setValue(rok);
    okno->btnFiltrovat->click();
    QCOMPARE(m_app->messages().texts(), QStringList{QString("Rok musí ležet mezi 1900 a %1.").arg(dnes().year())});
    QCOMPARE(QApplication::focusWidget(), okno->seRok_Od);
    // The grid still shows the last refresh.
    QCOMPARE(okno->model()->rowCount(), 13);
}

void TstSestavy::developmentWithoutCategoryIsEmptyWithNotice()
{
    // Has to precede the opening, because the window starts with incomes and fills its category
    // list at once.
    m_app->exec(QStringLiteral("UPDATE kategorie SET aktivni = 'N' WHERE smer = 'P'"));
    auto *okno = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    QCOMPARE(okno->hcKategorie->count(), 0);
    QCOMPARE(okno->model()->rowCount(), 0);
    QCOMPARE(okno->cht1->serie()->count(), 0);
    QCOMPARE(m_app->messages().messages().size(), 1);
    QCOMPARE(m_app->messages().messages().first().kind, QString("I"));
    QVERIFY(m_app->messages().texts().first().contains("není žádná aktivní kategorie"));
}

void TstSestavy::summary_data()
{
    // An empty account or a null date means that the test leaves that field at the window's start
    // value.
    QTest::addColumn<QString>("ucet"); // empty for "všechny účty"
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QDate>("od");
    QTest::addColumn<QDate>("do_");
    QTest::addColumn<QString>("soucty");
    // The expected sums follow from the payments in summary(): food this year is 100 + 50 = 150,
    // of which 50 is on Beta, and last year's 70 stays apart.
    const int rok = dnes().year();
    QTest::newRow("start values: expenses of the year") << ""
                                                        << "V" << QDate() << QDate() << "Energie=30.00|Jídlo=150.00";
    QTest::newRow("one account") << "Beta"
                                 << "V" << QDate() << QDate() << "Jídlo=50.00";
    QTest::newRow("incomes") << ""
                             << "P" << QDate() << QDate() << "Hlavní příjem=1000.00";
    QTest::newRow("both ends included") << ""
                                        << "V" << QDate(rok, 12, 31) << QDate(rok, 12, 31) << "Jídlo=50.00";
    QTest::newRow("last year") << ""
                               << "V" << QDate(rok - 1, 1, 1) << QDate(rok - 1, 12, 31) << "Jídlo=70.00";
}

void TstSestavy::summary()
{
    QFETCH(QString, ucet);
    QFETCH(QString, typ);
    QFETCH(QDate, od);
    QFETCH(QDate, do_);
    QFETCH(QString, soucty);
    const int rok = dnes().year();
    // The fetched column `ucet` hides the method of the same name, hence `this->`.
    const int alfa = this->ucet("Alfa");
    const int beta = this->ucet("Beta");
    platba(alfa, "Jídlo", QDate(rok, 1, 1), 100);
    // The two ends of the year carry a payment each, so a sum that left out either boundary day
    // would differ. The last day usually lies in the future and still counts.
    platba(beta, "Jídlo", QDate(rok, 12, 31), 50);
    platba(alfa, "Jídlo", QDate(rok - 1, 12, 31), 70);
    platba(alfa, "Energie", QDate(rok, 1, 2), 30);
    platba(alfa, "Dárky", QDate(), 0, 500.0); // unpaid: never counts
    platba(alfa, "Hlavní příjem", QDate(rok, 6, 1), 1000);

    auto *okno = otevri<TFormSumarizace>(PrikazyReportu::actPlatby_Sumarizace);
    QCOMPARE(okno->hcUcet->currentText(), QString("všechny účty"));
    QCOMPARE(okno->datum_od->Date(), QDate(rok, 1, 1));
    QCOMPARE(okno->datum_do->Date(), QDate(rok, 12, 31));
    if (!ucet.isEmpty())
        okno->hcUcet->setCurrentIndex(okno->hcUcet->findText(ucet));
    okno->hcTyp->NastavPrvekzHodnoty(typ);
    if (od.isValid())
        okno->datum_od->SetDate(od);
    if (do_.isValid())
        okno->datum_do->SetDate(do_);
    okno->btnFiltrovat->click();

    QCOMPARE(radky(okno, "nkategorie", "soucet_uhrazeno"), soucty);
    // One slice per row, sized by the sum and labelled by the category.
    QStringList rezy;
    // The slices are written in the same form as the grid, so one expected text checks the values,
    // labels and order of both.
    for (QPieSlice *rez : okno->cht1->serie()->slices())
        rezy << rez->label() + QLatin1Char('=') + QString::number(rez->value(), 'f', 2);
    QCOMPARE(rezy.join(QLatin1Char('|')), soucty);
    QCOMPARE(okno->cht1->chart()->title(), QString("Koláč financí"));
}

void TstSestavy::summaryEndBeforeStartIsEmpty()
{
    platba(ucet("Alfa"), "Jídlo", QDate(dnes().year(), 6, 1), 100);
    auto *okno = otevri<TFormSumarizace>(PrikazyReportu::actPlatby_Sumarizace);
    QCOMPARE(okno->cht1->serie()->count(), 1);
    // The start is set past the end, and the result is an empty grid and pie. Clearing the filter
    // afterwards brings the whole year and its one slice back.
    okno->datum_od->SetDate(QDate(dnes().year(), 12, 31));
    okno->datum_do->SetDate(QDate(dnes().year(), 1, 1));
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 0);
    QCOMPARE(okno->cht1->serie()->count(), 0);
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->cht1->serie()->count(), 1);
}

// The pie's legend carries each category with its sum and share (a negative sum told, not drawn),
// the slices take different colours, the value axis groups thousands, and both charts describe
// their figures to a screen reader.
void TstSestavy::chartsTellTheirFigures()
{
    const int alfa = ucet("Alfa");
    const int rok = dnes().year();
    // Shares are taken from the positive sums only: 3000 + 1000 = 4000, so 75 % and 25 %. The -250
    // enters neither the total nor the percentages.
    platba(alfa, "Jídlo", QDate(rok, 1, 5), 3000);
    platba(alfa, "Energie", QDate(rok, 1, 6), 1000);
    platba(alfa, "Dárky", QDate(rok, 1, 7), -250);
    auto *sumarizace = otevri<TFormSumarizace>(PrikazyReportu::actPlatby_Sumarizace);
    const QString nbsp(QChar(0x00A0));
    const QStringList legenda = {"Dárky: -250,00 Kč (záporný součet, v koláči není)",
                                 "Energie: 1" + nbsp + "000,00 Kč (25,0 %)", "Jídlo: 3" + nbsp + "000,00 Kč (75,0 %)"};
    QCOMPARE(sumarizace->cht1->radkyLegendy(), legenda);
    QSet<QRgb> barvy;
    for (QPieSlice *rez : sumarizace->cht1->serie()->slices()) {
        QVERIFY(!rez->isLabelVisible());
        barvy.insert(rez->color().rgb());
    }
    // Three different colours among the slices also mean that the category with the negative sum
    // has a slice of its own in the series.
    QCOMPARE(barvy.size(), 3);
    QCOMPARE(sumarizace->cht1->accessibleName(), QString("Koláč financí"));
    QCOMPARE(sumarizace->cht1->accessibleDescription(), legenda.join("; "));

    platba(alfa, "Hlavní příjem", prvniDen(dnes()), 50000);
    // Starting in the current month gives a period of one month, so the chart has a single point
    // at 50000.
    TFormPlatbyVyvoj *vyvoj = vyvojOd(dnes().month(), rok);
    // Lets the event loop run so that the chart can lay out its axis before the label texts are
    // read from the scene.
    QTest::qWait(50);
    QStringList popisky;
    for (QGraphicsItem *item : vyvoj->cht1->scene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            popisky << text->toPlainText();
    }
    // Thousands apart by the Czech group separator (a no-break space of some width).
    QVERIFY2(std::any_of(popisky.begin(), popisky.end(),
                         [](const QString &p) { return p.size() == 6 && p.startsWith("20") && p.at(2).isSpace(); }),
             qPrintable(popisky.join(" | ")));
    QCOMPARE(vyvoj->cht1->accessibleName(), QString("Vývoj financí dle měsíců"));
    QVERIFY2(vyvoj->cht1->accessibleDescription().contains("50" + nbsp + "000,00 Kč"),
             qPrintable(vyvoj->cht1->accessibleDescription()));
}

void TstSestavy::snapshots()
{
    // Pictures of the chart windows for a person to look at, when a folder is given.
    const QString slozka = qEnvironmentVariable("HOSPODAR_SNIMKY");
    if (slozka.isEmpty())
        QSKIP("HOSPODAR_SNIMKY names no folder");
    m_app->hlavni().resize(1400, 860);
    auto *prazdny = otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    // Empties only the chart; the grid beside it keeps its rows.
    prazdny->cht1->nastavBody({}, {}); // what a period with no month shows
    QTest::qWait(100);
    QVERIFY(m_app->hlavni().grab().save(slozka + "/vyvoj_prazdny.png"));
    // The parent is the MDI subwindow, so this takes the emptied chart away before the payments
    // are written and the command is run again.
    prazdny->parentWidget()->close();
    const int alfa = ucet("Běžný účet");
    const QStringList vydaje = {"Jídlo", "Energie", "Drogerie", "Dárky", "Sport", "Oděvy"};
    // Thirteen months back from the current one, each paid on the fifth, to match the period the
    // window opens with.
    for (int m = 0; m < 13; ++m) {
        const QDate den = prvniDen(dnes()).addMonths(-m).addDays(4);
        // The remainder only makes the line uneven: the income is 30000 for m = 0, 31400 for m = 1
        // and 32800 for m = 2. The expenses likewise vary between 400 and 4900.
        platba(alfa, "Hlavní příjem", den, 30000 + 700 * ((m * 7) % 5));
        for (int v = 0; v < vydaje.size(); ++v)
            platba(alfa, vydaje.at(v), den, 400 + 900 * ((v * 3 + m) % 6));
    }
    otevri<TFormPlatbyVyvoj>(PrikazyReportu::actPlatby_Vyvoj);
    QTest::qWait(100);
    QVERIFY(m_app->hlavni().grab().save(slozka + "/vyvoj.png"));
    auto *sumarizace = otevri<TFormSumarizace>(PrikazyReportu::actPlatby_Sumarizace);
    // The window starts at 1 January, which would leave out the payments of last year, so the
    // start is moved back to the oldest month written.
    sumarizace->datum_od->SetDate(prvniDen(dnes()).addMonths(-12));
    sumarizace->btnFiltrovat->click();
    QTest::qWait(100);
    QVERIFY(m_app->hlavni().grab().save(slozka + "/sumarizace.png"));
    otevri<TFormStavyUctuPrehled>(PrikazyReportu::actFinance_Stavy_uctu);
    QTest::qWait(100);
    QVERIFY(m_app->hlavni().grab().save(slozka + "/stavy.png"));
}

// The include that follows is needed because the Q_OBJECT class is declared in a source file, so
// its moc output must be compiled together with it.
QTEST_MAIN(TstSestavy)
#include "tst_sestavy.moc"
