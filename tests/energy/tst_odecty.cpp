// Meter readings: the two figures stored at saving (the worked examples, the first reading, an
// earlier date), the proposed state, the checks, loading through the second shared query, and
// the readings overview with its dependent filters and its first-row rule.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "data/Formatovani.h"
#include "energy/PrikazyMericu.h"
#include "energy/UOdecet.h"
#include "energy/UOdectyPrehled.h"
#include "frames/SadaPrikazu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Read once at start, so the dates seeded, typed and compared by the tests share one base even if
// midnight passes during the run.
const QDate dnes = QDate::currentDate();

// Types eight digits without separators from the first position, so 5 March 2024 goes in as
// "05032024" and the field itself has to step over its fixed characters.
void typeDate(TDatumEdit *field, const QDate &date)
{
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClicks(field, date.toString("ddMMyyyy"));
}

// Uses arrow keys instead of setting the index, so the dialog reacts as it does to a user. Entries
// in between are selected on the way: from "Elektrika" to "Voda" the list passes "Plyn" and "Tuhá
// paliva", and dependent fields may be refilled at each step.
void chooseByKeys(THtmlCombo *combo, const QString &text)
{
    const int index = combo->findText(text);
    // Without this check an index of -1 would keep the second loop pressing Up on the first entry
    // without end.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

QStringList items(const THtmlCombo *combo)
{
    QStringList r;
    for (int i = 0; i < combo->count(); ++i)
        r << combo->itemText(i);
    return r;
}

} // namespace

class TstOdecty : public QObject
{
    Q_OBJECT

private slots:
    // The tests refer to meters by the numbers noted here, so the order of these calls matters; a
    // new meter belongs at the end.
    void init()
    {
        m_app = std::make_unique<TestHlavniOkno>();
        addMeter("Voda", "Hlavní", 'A'); // 1
        addMeter("Voda", "Zahrada", 'A'); // 2
        addMeter("Plyn", "Kotel", 'A'); // 3
        addMeter("Voda", "Stará", 'N'); // 4
    }
    void cleanup() { m_app.reset(); }

    void figuresStored_data();
    void figuresStored();
    void proposalsAndChecks();
    void editLoadsAndKeepsOlderReadings();
    void overviewFiltersAndFirstRowRule();

private:
    // An unknown type name makes the SELECT empty, so nothing is inserted and no error arises, but
    // the ids of the meters after it shift.
    void addMeter(const QString &type, const QString &name, char active)
    {
        m_app->exec(QString("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) SELECT "
                            "id_typ_energie, '%1', '%2' "
                            "FROM typ_energie WHERE nazev = '%3'")
                            .arg(name)
                            .arg(QChar(active))
                            .arg(type));
    }
    // Writes directly to the table, so the dialog's calculation doesn't run: the consumption is
    // what the caller passes and the average is 0. Ids follow the order of the calls, which the
    // tests use to address readings.
    void addReading(int meter, const QDate &date, int state, int consumption = 0)
    {
        m_app->exec(QString("INSERT INTO odecet_energie (id_meric_energie, datum, stav, spotreba, "
                            "prumerna_spotreba) "
                            "VALUES (%1, '%2', %3, %4, 0)")
                            .arg(meter)
                            .arg(date.toString(Qt::ISODate))
                            .arg(state)
                            .arg(consumption));
    }
    // Joins the three figures in the database, so the average is compared as stored text with its
    // two decimals, such as "15.00", and not as a floating-point number.
    QString stored(int id)
    {
        return m_app
                ->scalar(QString("SELECT stav || '|' || spotreba || '|' || prumerna_spotreba FROM "
                                 "odecet_energie "
                                 "WHERE id_odecet_energie = %1")
                                 .arg(id))
                .toString();
    }
    // Gives null once the window is gone, which the last test uses to wait for its closing.
    TFormOdectyPrehled *overview() { return m_app->hlavni().JizVytvorenoMDIOkno<TFormOdectyPrehled>(); }
    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstOdecty::figuresStored_data()
{
    QTest::addColumn<int>("previousDaysBefore"); // 0: none; < 0: only a reading after this date
    QTest::addColumn<int>("previousState");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("stored");

    // With no earlier reading the whole state counts as consumption and the average stays zero.
    QTest::newRow("first reading") << 0 << 0 << "1500"
                                   << "1500|1500|0.00";
    // 1450 - 1000 = 450, and 450 / 30 = 15.00.
    QTest::newRow("450 in 30 days") << 30 << 1000 << "1450"
                                    << "1450|450|15.00";
    // 1 / 8 is exactly 0.125, a tie that goes to the even digit: 0.12, where rounding half up
    // would give 0.13.
    QTest::newRow("1 in 8 days") << 8 << 100 << "101"
                                 << "101|1|0.12";
    // 3 / 8 is exactly 0.375, and here the even digit lies above: 0.38.
    QTest::newRow("3 in 8 days") << 8 << 100 << "103"
                                 << "103|3|0.38";
    // The seeded reading lies three days after the new one, so it is no predecessor. The result is
    // that of a first reading, 1450 and not 450.
    QTest::newRow("earlier than every reading") << -3 << 1000 << "1450"
                                                << "1450|1450|0.00";
}

void TstOdecty::figuresStored()
{
    QFETCH(int, previousDaysBefore);
    QFETCH(int, previousState);
    QFETCH(QString, state);
    // The sign is turned round: 30 gives a date 30 days ago, -3 a date three days ahead. The
    // reading goes to meter 1, which the dialog preselects for "Voda".
    if (previousDaysBefore != 0)
        addReading(1, dnes.addDays(-previousDaysBefore), previousState);
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Odečet měřiče energie"));
        chooseByKeys(child<THtmlCombo>(dlg, "hcTyp_energie"), "Voda");
        QCOMPARE(child<THtmlCombo>(dlg, "hcMeric")->currentText(), QString("Hlavní"));
        typeDate(child<TDatumEdit>(dlg, "datum"), dnes);
        // Entered after the type and the meter, because choosing a meter proposes a state and
        // would replace a typed one.
        replaceText(child<TKEdit>(dlg, "stav"), state);
        child<QPushButton>(dlg, "btnUlozit")->click();
    });
    int id = -1;
    QVERIFY(UOdecet::OtevriNovy(id));
    // The variable starts at -1, so a positive value shows that the id of the stored reading was
    // handed back.
    QVERIFY(id > 0);
    QTEST(stored(id), "stored");
    QVERIFY(m_app->messages().texts().isEmpty());
}

// Walks one open dialog through its refusals in turn. The messages are gathered in the handler and
// compared after the dialog has closed, so the steps depend on the state left by the previous
// ones.
void TstOdecty::proposalsAndChecks()
{
    addReading(2, dnes.addDays(-40), 1000, 0);
    addReading(2, dnes.addDays(-10), 1450, 450);
    // Leaves "Plyn" without an active meter, which the step with the empty meter list needs.
    m_app->exec("UPDATE meric_energie SET aktivni = 'N' WHERE nazev = 'Kotel'");
    QStringList shown;
    whenModal([&](QWidget *dlg) {
        auto *typ = child<THtmlCombo>(dlg, "hcTyp_energie");
        auto *meric = child<THtmlCombo>(dlg, "hcMeric");
        auto *stav = child<TKEdit>(dlg, "stav");
        auto *ulozit = child<QPushButton>(dlg, "btnUlozit");
        QCOMPARE(items(typ), (QStringList{"Elektrika", "Plyn", "Tuhá paliva", "Voda"}));
        QCOMPARE(meric->count(), 0); // no meter of "Elektrika"
        ulozit->click();
        shown << m_app->messages().texts().join("/");
        QCOMPARE(QApplication::focusWidget(), meric);

        chooseByKeys(typ, "Voda");
        // "Stará" is missing because a new reading is offered for active meters.
        QCOMPARE(items(meric), (QStringList{"Hlavní", "Zahrada"}));
        QCOMPARE(stav->Value(), 0.0); // "Hlavní" has no reading yet
        // Messages accumulate, so they are cleared before each attempt to keep the texts of one
        // refusal apart from the next.
        m_app->messages().clear();
        // Saves the proposed state 0, which is refused as a wrong value. The empty state further
        // down gets a different message.
        ulozit->click();
        shown << m_app->messages().messages().constLast().caption + ": " + m_app->messages().texts().join("/");
        QCOMPARE(QApplication::focusWidget(), stav);

        // The newer of the two readings counts: 1450 + 450 = 1900.
        chooseByKeys(meric, "Zahrada");
        QCOMPARE(stav->Value(), 1900.0); // the last state plus the last consumption

        chooseByKeys(typ, "Plyn"); // its only meter is inactive
        QCOMPARE(meric->count(), 0);
        // Without a meter there is nothing to base a proposal on, so the previous state stays in
        // the field.
        QCOMPARE(stav->Value(), 1900.0);

        chooseByKeys(typ, "Voda");
        // Choosing the type again may write a proposal, so the field is emptied after it.
        replaceText(stav, "");
        m_app->messages().clear();
        ulozit->click();
        shown << m_app->messages().texts().join("/");

        auto *datum = child<TDatumEdit>(dlg, "datum");
        datum->setFocus();
        datum->selectAll();
        QTest::keyClick(datum, Qt::Key_Delete);
        m_app->messages().clear();
        ulozit->click();
        shown << m_app->messages().texts().join("/");
        // The state is still empty from the step before, yet the focus ends on the date.
        QCOMPARE(QApplication::focusWidget(), datum);
        QVERIFY(dlg->isVisible());
        QTest::keyClick(datum, Qt::Key_Escape); // a cancel button: Esc leaves
    });
    int id = 0;
    QVERIFY(!UOdecet::OtevriNovy(id));
    // Starts at 0, so -1 shows that leaving the dialog sets the id as well as returning false.
    QCOMPARE(id, -1);
    QCOMPARE(shown, (QStringList{"Zvolte měřič.", "Chyba položky: Opravte položku", "Vyplňte položku",
                                 "Položka musí být zadána/Vyplňte položku"}));
    QCOMPARE(m_app->scalar("SELECT count(*) FROM odecet_energie").toInt(), 2);
}

void TstOdecty::editLoadsAndKeepsOlderReadings()
{
    // These become readings 1 to 3. Reading 2, the one edited below, has reading 1 as its
    // predecessor on the same meter.
    addReading(1, dnes.addDays(-40), 1000, 1000);
    addReading(1, dnes.addDays(-10), 1450, 450);
    addReading(2, dnes.addDays(-5), 300, 300);

    // A query left open on the second loader: reported, and the dialog opens with its defaults.
    m_app->db().QPom2.setText("SELECT * FROM typ_energie");
    m_app->db().QPom2.open();
    whenModal([](QWidget *dlg) {
        // "Elektrika" is the first type in the list, whereas reading 2 belongs to a "Voda" meter,
        // so this shows that nothing was loaded.
        QCOMPARE(child<THtmlCombo>(dlg, "hcTyp_energie")->currentText(), QString("Elektrika"));
        child<QPushButton>(dlg, "btnZpet")->click();
    });
    QVERIFY(!UOdecet::OtevriEdit(2));
    QCOMPARE(m_app->messages().texts(), QStringList{"Detekován aktivní dotaz."});
    // Has to be closed before the second round, which would otherwise meet the same open query.
    m_app->db().QPom2.close();
    m_app->messages().clear();

    whenModal([](QWidget *dlg) {
        QCOMPARE(child<THtmlCombo>(dlg, "hcTyp_energie")->currentText(), QString("Voda"));
        auto *meric = child<THtmlCombo>(dlg, "hcMeric");
        QCOMPARE(meric->currentText(), QString("Hlavní"));
        QCOMPARE(child<TDatumEdit>(dlg, "datum")->Date(), dnes.addDays(-10));
        auto *stav = child<TKEdit>(dlg, "stav");
        QCOMPARE(stav->Value(), 1450.0);
        // Meter 2 has state 300 and consumption 300, which makes the proposal 600.
        chooseByKeys(meric, "Zahrada");
        QCOMPARE(stav->Value(),
                 600.0); // the proposal for the other meter replaces the loaded state
        chooseByKeys(meric, "Hlavní");
        // Typed after the switch back to "Hlavní", so that it replaces whatever that change has
        // proposed.
        replaceText(stav, "1300");
        child<QPushButton>(dlg, "btnUlozit")->click();
    });
    QVERIFY(UOdecet::OtevriEdit(2));
    // Measured against reading 1: 1300 - 1000 = 300, over the 30 days between the two dates, gives
    // 10.00 per day.
    QCOMPARE(stored(2), QString("1300|300|10.00"));
    // The older reading keeps its seeded figures; saving a later one doesn't recalculate it.
    QCOMPARE(stored(1), QString("1000|1000|0.00"));
    QVERIFY(!m_app->db().QPom2.Active());
    QVERIFY(m_app->messages().texts().isEmpty());
}

// The dates rise with the ids, so newest first means the ids 4, 3, 2, 1. The expected keys and row
// numbers below follow from that order.
void TstOdecty::overviewFiltersAndFirstRowRule()
{
    addReading(1, dnes.addDays(-30), 100, 100);
    addReading(3, dnes.addDays(-20), 50, 50);
    addReading(4, dnes.addDays(-10), 70, 70); // an inactive meter
    addReading(2, dnes.addDays(-1), 10, 10);
    SadaPrikazu &p = m_app->hlavni().prikazy();
    p.spust(PrikazyMericu::actOdecty_Prehled);
    TFormOdectyPrehled *okno = overview();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("Přehled odečtů energetických měřičů"));
    QCOMPARE(okno->hcTyp_Energie->currentText(), QString("všechny typy"));
    // The inactive "Stará" is not offered as a filter, although its reading is listed in the grid.
    QCOMPARE(items(okno->hcMeric), (QStringList{"všechny měřiče", "Hlavní", "Kotel", "Zahrada"}));
    QCOMPARE(okno->hcMeric->currentIndex(), 0);
    QCOMPARE(okno->model()->rowCount(), 4);
    QCOMPARE(okno->aktualniKlic(), 4); // newest first
    QCOMPARE(okno->model()->hodnota(1, "mnazev").toString(), QString("Stará"));
    // Editing is allowed while the newest reading shown is the current row; one step down
    // withdraws it and one step up restores it.
    QVERIFY(p.povoleno(PrikazyMericu::actOdecty_Editovat));
    QTest::keyClick(okno->dbgrdPrehled, Qt::Key_Down);
    QVERIFY(!p.povoleno(PrikazyMericu::actOdecty_Editovat));
    QTest::keyClick(okno->dbgrdPrehled, Qt::Key_Up);
    QVERIFY(p.povoleno(PrikazyMericu::actOdecty_Editovat));

    // The type refills the meters; the grid waits for "Filtrovat".
    chooseByKeys(okno->hcTyp_Energie, "Voda");
    QCOMPARE(items(okno->hcMeric), (QStringList{"všechny měřiče", "Hlavní", "Zahrada"}));
    QCOMPARE(okno->model()->rowCount(), 4);
    okno->btnFiltrovat->click();
    // The meters 1, 2 and 4 are of type "Voda", so the inactive one still counts here.
    QCOMPARE(okno->model()->rowCount(), 3);
    okno->hcMeric->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 1);
    QCOMPARE(okno->aktualniKlic(), 1);

    // A new reading dated before the newest of the view: placed on it, not editable there.
    okno->hcMeric->setCurrentIndex(0);
    okno->btnFiltrovat->click();
    // The date lies between the readings of 30 and 10 days ago. For meter 1 the predecessor has
    // state 100, so the consumption is 30 over 15 days, or 2.00 per day.
    whenModal([](QWidget *dlg) {
        chooseByKeys(child<THtmlCombo>(dlg, "hcTyp_energie"), "Voda");
        typeDate(child<TDatumEdit>(dlg, "datum"), dnes.addDays(-15));
        replaceText(child<TKEdit>(dlg, "stav"), "130");
        child<QPushButton>(dlg, "btnUlozit")->click();
    });
    p.spust(PrikazyMericu::actOdecet_Novy);
    QCOMPARE(okno->aktualniKlic(), 5);
    // The order is now 4, 3, 5, 1, which puts the new reading at index 2, counted from zero.
    QCOMPARE(okno->aktualniRadek(), 2);
    QCOMPARE(okno->model()->data(okno->model()->index(2, 5)).toString(), Formatuj2Desetiny(2.0));
    QVERIFY(!p.povoleno(PrikazyMericu::actOdecty_Editovat));

    // "Zruš filtr" puts both filters back; the meter list keeps the water meters.
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->hcTyp_Energie->currentIndex(), 0);
    QCOMPARE(items(okno->hcMeric), (QStringList{"všechny měřiče", "Hlavní", "Zahrada"}));
    // The four seeded readings and the new one: the grid is reloaded by this button without a
    // click on "Filtrovat".
    QCOMPARE(okno->model()->rowCount(), 5);
    okno->btnBtnZavrit->click();
    // The window may disappear only after further events, so the check is repeated for a while.
    // The pointer to it must not be used from here on.
    QTRY_VERIFY(!overview());
    QVERIFY(!p.maObsluhu(PrikazyMericu::actOdecty_Editovat));
}

QTEST_MAIN(TstOdecty)
#include "tst_odecty.moc"
