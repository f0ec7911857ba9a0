// Refuelling: the four figures stored at saving (the worked examples, the first refuelling, an
// earlier date, a distance of 0), the proposed odometer, the checks, a failed write rolled back,
// the commands "Nové tankování" and "Editovat tankování", and the overview's first-row rule.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "data/Formatovani.h"
#include "frames/SadaPrikazu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"
#include "vehicles/PrikazyAut.h"
#include "vehicles/UTankovani.h"
#include "vehicles/UTankovaniPrehled.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Rows are dated relative to this one value, so the day differences in the tests stay fixed while
// the calendar date moves.
const QDate dnes = QDate::currentDate();

// Enters the date as eight digits without separators, starting at position 0: 15 March 2024 is
// typed as "15032024". An invalid date types nothing and so leaves the field's content as it was.
void typeDate(TDatumEdit *field, const QDate &date)
{
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClicks(field, date.isValid() ? date.toString("ddMMyyyy") : QString());
}

// Fills the dialog as a person would and presses "&Uložit".
void fillAndSave(QWidget *dlg, const QDate &date, const QString &km, const QString &fuel, const QString &paid)
{
    // The vehicle is not touched here, so the refuelling goes to the one the dialog has chosen by
    // itself.
    typeDate(child<TDatumEdit>(dlg, "datum"), date);
    replaceText(child<TKEdit>(dlg, "kilometry"), km);
    replaceText(child<TKEdit>(dlg, "natankovano"), fuel);
    replaceText(child<TKEdit>(dlg, "zaplaceno"), paid);
    // The click runs the whole save before it returns, so a caller can look at the dialog's state
    // right after this function.
    child<QPushButton>(dlg, "Ulozit")->click();
}

// Chooses an item of a list as a person would: the list opened by key, then Enter on the item.
void chooseByKeys(THtmlCombo *combo, int index)
{
    combo->setFocus();
    // Arrow keys are used because QComboBox emits activated only for a user's choice;
    // setCurrentIndex would not make the dialog propose an odometer reading. The index must exist
    // in the list, or the loop would not end.
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every case starts
// with its own TestHlavniOkno. The tests rely on this when they expect the first row added to phm
// to have the key 1, the second 2 and so on.
class TstTankovani : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void figuresStored_data();
    void figuresStored();
    void proposalFollowsVehicle();
    void keyboardOnly();
    void checksKeepDialogOpen_data();
    void checksKeepDialogOpen();
    void failedWriteIsRolledBack();
    void newRefuellingOpensOverviewOnIt();
    void editOnlyOnFirstRow();

private:
    // Writes a row straight into the table, past the dialog. Fuel is fixed at 30 and the amount
    // paid at 1000, and the three averages are 0, so other averages found in such a row later must
    // come from an edit.
    void addRefuelling(int vehicle, const QDate &date, int km, int ujeto = 0)
    {
        m_app->exec(QString("INSERT INTO phm (id_vozidlo, datum, kilometry, natankovano, castka, "
                            "ujeto, prumerna_spotreba, "
                            "naklady_km, km_za_den) VALUES (%1, '%2', %3, 30, 1000, %4, 0, 0, 0)")
                            .arg(vehicle)
                            .arg(date.toString(Qt::ISODate))
                            .arg(km)
                            .arg(ujeto));
    }
    // Joins the figures in the order distance, consumption, cost per km, km per day, for example
    // "500|7.00|2.40|50.00". The database makes the text, so the two decimals of the stored
    // columns are compared as well. One NULL figure would turn the whole result into NULL and fail
    // the comparison.
    QString storedFigures(int id)
    {
        return m_app
                ->scalar(QString("SELECT ujeto || '|' || prumerna_spotreba || '|' || naklady_km || "
                                 "'|' || km_za_den "
                                 "FROM phm WHERE id_phm = %1")
                                 .arg(id))
                .toString();
    }
    // Gives null while no refuelling overview is open, which the tests use to check that a command
    // opened nothing or that the window has gone.
    TFormTankovaniPrehled *overview() { return m_app->hlavni().JizVytvorenoMDIOkno<TFormTankovaniPrehled>(); }
    std::unique_ptr<TestHlavniOkno> m_app;
};

// The refuelling saved in each row is dated today; the first two columns describe the one already
// in the table. The expected text has the layout of storedFigures.
void TstTankovani::figuresStored_data()
{
    QTest::addColumn<int>("previousDaysBefore"); // 0: no previous refuelling; < 0: one after this date
    QTest::addColumn<int>("previousKm");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    // With no earlier refuelling there is no distance to measure, so all four figures are 0 and no
    // message is expected.
    QTest::newRow("first refuelling") << 0 << 0 << "10500"
                                      << "35"
                                      << "1200"
                                      << "0|0.00|0.00|0.00" << none;
    // 10500 - 10000 = 500 km; 35 / 500 * 100 = 7.00 per 100 km; 1200 / 500 = 2.40 per km; 500 / 10
    // days = 50.00 km per day.
    QTest::newRow("500 km in 10 days") << 10 << 10000 << "10500"
                                       << "35"
                                       << "1200"
                                       << "500|7.00|2.40|50.00" << none;
    // 1 / 8 = 0.125 lies exactly between two hundredths and goes to the even one, 0.12.
    QTest::newRow("0.125 per km") << 1 << 100 << "108"
                                  << "1"
                                  << "1"
                                  << "8|12.50|0.12|8.00" << none;
    // 3 / 8 = 0.375 is also an exact half, but here the even hundredth is the upper one, 0.38.
    // Together with the row above this tells rounding to even from rounding halves up or down.
    QTest::newRow("0.375 per km") << 1 << 100 << "108"
                                  << "1"
                                  << "3"
                                  << "8|12.50|0.38|8.00" << none;
    // The -3 puts the existing refuelling three days after today. It must not count as the
    // previous one, so the result equals that of a first refuelling although the table is not
    // empty.
    QTest::newRow("earlier than every refuelling") << -3 << 10000 << "10500"
                                                   << "35"
                                                   << "1200"
                                                   << "0|0.00|0.00|0.00" << none;
    // 12000 - 12000 = 0 km cannot serve as a divisor. The user gets a message, yet the refuelling
    // is still saved.
    QTest::newRow("distance 0: reported, zeros stored")
            << 5 << 12000 << "12000"
            << "40"
            << "1000"
            << "0|0.00|0.00|0.00" << QStringList{"Nepořadilo se zjistit poslední stav tankování."};
}

void TstTankovani::figuresStored()
{
    QFETCH(int, previousDaysBefore);
    QFETCH(int, previousKm);
    QFETCH(QString, km);
    QFETCH(QString, fuel);
    QFETCH(QString, paid);
    QFETCH(QStringList, messages);
    // 0 means that no row is added at all; a negative number becomes a later date through the
    // minus sign.
    if (previousDaysBefore != 0)
        addRefuelling(1, dnes.addDays(-previousDaysBefore), previousKm);
    // The handler has to be set up before OtevriNovy, because that call returns only after the
    // dialog has been closed.
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Tankování PHM"));
        fillAndSave(dlg, dnes, km, fuel, paid);
    });
    int id = -1;
    QVERIFY(UTankovani::OtevriNovy(id));
    // The variable starts at -1, so a positive value proves that the call passed back the key of
    // the stored row.
    QVERIFY(id > 0);
    QTEST(storedFigures(id), "stored");
    // For the rows with an empty list this also proves that saving showed no message.
    QCOMPARE(m_app->messages().texts(), messages);
    if (!messages.isEmpty()) // why, folded under the message
        QVERIFY(m_app->messages().messages().first().details.startsWith(QString("Dělení nulou")));
    // The inputs must arrive unchanged: "10500", "35" and "1200" are read back as
    // "10500|35.00|1200.00".
    QCOMPARE(m_app->scalar(QString("SELECT kilometry || '|' || natankovano || '|' || castka FROM "
                                   "phm WHERE id_phm = %1")
                                   .arg(id))
                     .toString(),
             QString("%1|%2.00|%3.00").arg(km, fuel, paid));
}

void TstTankovani::proposalFollowsVehicle()
{
    // The test window starts with one vehicle, so this one gets the key 2 that is used for the
    // refuellings below.
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    // Not active, so it must be missing from the list of vehicles.
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Zetor', NULL, 'N')");
    addRefuelling(2, dnes.addDays(-20), 11000, 300);
    // The later of the two rows decides: 12000 + 450 = 12450, not 11000 + 300 = 11300.
    addRefuelling(2, dnes.addDays(-5), 12000, 450);

    // A new refuelling: the first vehicle by name is chosen and has no refuelling yet.
    TFormTankovani dlg;
    QStringList items;
    for (int i = 0; i < dlg.vozidlo->count(); ++i)
        items << dlg.vozidlo->itemText(i);
    QCOMPARE(items, (QStringList{"Auto ( JEN DEMO1)", "Babeta ( B 12)"}));
    QCOMPARE(dlg.kilometry->Value(), 0.0);
    QCOMPARE(dlg.datum->Date(), dnes);
    dlg.show();
    // A typed reading is put in first, to show that choosing a vehicle replaces it.
    replaceText(dlg.kilometry, "999");
    chooseByKeys(dlg.vozidlo, 1);
    QCOMPARE(dlg.kilometry->Value(), 12450.0); // the last reading plus the last distance
    chooseByKeys(dlg.vozidlo, 0);
    QCOMPARE(dlg.kilometry->Value(), 0.0);

    // Editing: the load keeps the stored reading; choosing a vehicle proposes anew.
    whenModal([](QWidget *d) {
        auto *km = child<TKEdit>(d, "kilometry");
        // Row 1 was stored with 11000, while a proposal would give 12450, so this value shows that
        // loading did not trigger one.
        QCOMPARE(km->Value(), 11000.0);
        QCOMPARE(child<THtmlCombo>(d, "vozidlo")->currentText(), QString("Babeta ( B 12)"));
        QCOMPARE(child<TDatumEdit>(d, "datum")->Date(), dnes.addDays(-20));
        chooseByKeys(child<THtmlCombo>(d, "vozidlo"), 0);
        QCOMPARE(km->Value(), 0.0);
        // Going back to the original vehicle brings the proposal and not the stored 11000, because
        // a choice does not distinguish a new refuelling from an edited one.
        chooseByKeys(child<THtmlCombo>(d, "vozidlo"), 1);
        QCOMPARE(km->Value(), 12450.0);
        child<QPushButton>(d, "Zpet")->click();
    });
    // Leaving with "Zpet" makes the call return false, and none of the choices above may have
    // raised a message.
    QVERIFY(!UTankovani::OtevriEdit(1));
    QVERIFY(m_app->messages().texts().isEmpty());
}

// Walks through the dialog without the mouse and records which widget has the focus after each
// Enter made through the helper. The list compared at the end is therefore the path of the focus,
// including the jump back after the refused save.
void TstTankovani::keyboardOnly()
{
    QStringList order;
    whenModal([&](QWidget *dlg) {
        auto enter = [&order] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            order << QApplication::focusWidget()->objectName();
        };
        child<TDatumEdit>(dlg, "datum")->setFocus();
        // Five times Enter leads from the date over the vehicle, odometer, fuel and amount to the
        // save button, with all values left at their defaults.
        for (int i = 0; i < 5; ++i)
            enter();
        enter(); // "&Uložit" pressed: the odometer 0 is refused and gets the focus
        typeText(QApplication::focusWidget(), "100");
        // The arrow moves on like Tab in a number field. It is not recorded, which is why
        // "natankovano" does not appear a second time in the expected order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        typeText(QApplication::focusWidget(), "10");
        enter();
        typeText(QApplication::focusWidget(), "350");
        enter();
        // Sent without the helper, because this Enter saves and closes the dialog and there is no
        // next field to record.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    int id = 0;
    QVERIFY(UTankovani::OtevriNovy(id));
    QCOMPARE(order, (QStringList{"vozidlo", "kilometry", "natankovano", "zaplaceno", "Ulozit", "kilometry", "zaplaceno",
                                 "Ulozit"}));
    QCOMPARE(m_app->messages().texts(), QStringList{"Opravte položku"});
    QCOMPARE(m_app->scalar("SELECT kilometry || '|' || natankovano || '|' || castka FROM phm").toString(),
             QString("100|10.00|350.00"));
}

// Each row spoils one input and leaves the others valid, so the message and the focus belong to
// that check alone. The last column is the object name of the widget that must have the focus
// afterwards.
void TstTankovani::checksKeepDialogOpen_data()
{
    QTest::addColumn<bool>("noVehicle");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");

    QTest::newRow("no active vehicle") << true << dnes << "100"
                                       << "10"
                                       << "Vyberte položku" << QStringList{"Zvolte vozidlo."} << "vozidlo";
    QTest::newRow("odometer 0") << false << dnes << "0"
                                << "10"
                                << "Chyba položky" << QStringList{"Opravte položku"} << "kilometry";
    QTest::newRow("no fuel") << false << dnes << "100"
                             << "0"
                             << "Chyba položky" << QStringList{"Opravte položku"} << "natankovano";
    // An empty date gives two messages, one after the other; the caption is compared with the last
    // one only.
    QTest::newRow("empty date") << false << QDate() << "100"
                                << "10"
                                << "Informace" << QStringList{"Položka musí být zadána", "Vyplňte položku"} << "datum";
}

void TstTankovani::checksKeepDialogOpen()
{
    QFETCH(bool, noVehicle);
    QFETCH(QDate, date);
    QFETCH(QString, km);
    QFETCH(QString, fuel);
    QFETCH(QString, focus);
    // The dialog lists active vehicles, so this leaves its list empty and no vehicle chosen.
    if (noVehicle)
        m_app->exec("UPDATE vozidlo SET aktivni = 'N'");
    // Starts as false, so the test also fails if the handler never ran.
    bool stayedOpen = false;
    QString focused;
    whenModal([&](QWidget *dlg) {
        auto *datum = child<TDatumEdit>(dlg, "datum");
        // A new refuelling starts with today's date, so an empty date has to be made by deleting
        // the content.
        if (!date.isValid()) {
            datum->setFocus();
            datum->selectAll();
            QTest::keyClick(datum, Qt::Key_Delete);
        }
        replaceText(child<TKEdit>(dlg, "kilometry"), km);
        replaceText(child<TKEdit>(dlg, "natankovano"), fuel);
        child<QPushButton>(dlg, "Ulozit")->click();
        // The state is read inside the handler, because the dialog no longer exists once
        // OtevriNovy has returned.
        stayedOpen = dlg->isVisible();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // "&Zpět" is a cancel button
    });
    int id = 0;
    QVERIFY(!UTankovani::OtevriNovy(id));
    // The 0 set above must have been replaced by -1, the value for a dialog left without saving.
    QCOMPARE(id, -1);
    QVERIFY(stayedOpen);
    QCOMPARE(focused, focus);
    QTEST(m_app->messages().texts(), "texts");
    QTEST(m_app->messages().messages().constLast().caption, "caption");
    QCOMPARE(m_app->scalar("SELECT count(*) FROM phm").toInt(), 0);
}

void TstTankovani::failedWriteIsRolledBack()
{
    // An uncommitted change left in the transaction stands for anything the failed write
    // could have left behind: the rollback must take it away, not a later commit store it.
    m_app->exec("ALTER TABLE phm DROP km_za_den"); // the insert cannot be prepared
    // Executed but not committed, so the transaction is still open when the dialog tries to write.
    m_app->db().QPom1.setText("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Nedokončené', 'X', 'A')");
    m_app->db().QPom1.exec();
    bool stayedOpen = false;
    // Starts as true, so only a value read after the failed save can satisfy the check below.
    bool inTransaction = true;
    whenModal([&](QWidget *dlg) {
        fillAndSave(dlg, dnes, "100", "30", "10");
        // The refused write keeps the dialog with what was typed.
        stayedOpen = dlg->isVisible();
        // Read before Escape, so that the rollback is credited to the failed write and not to
        // closing the dialog.
        inTransaction = m_app->db().DBConnection.inTransaction();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    int id = 0;
    QVERIFY(!UTankovani::OtevriNovy(id));
    QCOMPARE(id, -1);
    QVERIFY(stayedOpen);
    const QList<RecordedMessage> &m = m_app->messages().messages();
    QCOMPARE(m.size(), 1);
    // Only the part up to the line break is fixed; the text after it is left open.
    QVERIFY(m.at(0).text.startsWith(QString("Nepořadilo se uložit data tankování\n")));
    QVERIFY(!inTransaction);
    // Had the extra vehicle still been pending, this commit would store it and the count below
    // would be 2 instead of 1.
    m_app->db().DBConnection.commit();
    QCOMPARE(m_app->scalar("SELECT count(*) FROM phm").toInt(), 0);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM vozidlo").toInt(), 1);
}

void TstTankovani::newRefuellingOpensOverviewOnIt()
{
    SadaPrikazu &p = m_app->hlavni().prikazy();
    // Left without saving: nothing opens.
    whenModal([](QWidget *dlg) { child<QPushButton>(dlg, "Zpet")->click(); });
    // The run command returns after the dialog has been left; without a saved row the overview
    // must stay closed.
    p.spust(PrikazyAut::actTankovani_Nove);
    QVERIFY(!overview());

    // What a payment in "PHM" runs: the dialog, then the overview placed on the new row.
    addRefuelling(1, dnes.addDays(-2), 1000);
    // The new row gets the key 2 but is dated ten days back, before the existing one from two days
    // ago. Sorted newest first it stands at index 1, so key and position differ and both can be
    // checked.
    whenModal([](QWidget *dlg) { fillAndSave(dlg, dnes.addDays(-10), "900", "20", "700"); });
    p.spust(PrikazyAut::actTankovani_Nove);
    TFormTankovaniPrehled *okno = overview();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("FormTankovaniPrehled"));
    QCOMPARE(okno->model()->rowCount(), 2);
    QCOMPARE(okno->aktualniKlic(), 2);
    QCOMPARE(okno->aktualniRadek(), 1);
    // Dated before the newest refuelling: not the first row, so it cannot be edited.
    QVERIFY(!p.povoleno(PrikazyAut::actTankovani_Editovat));
}

// The four rows alternate between two vehicles, with keys 1 to 4 in order of date. Key 4 is the
// newest of all and key 3 the newest of vehicle 1, so the first row changes with the filter.
void TstTankovani::editOnlyOnFirstRow()
{
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    addRefuelling(1, dnes.addDays(-30), 10000);
    addRefuelling(2, dnes.addDays(-20), 500);
    addRefuelling(1, dnes.addDays(-10), 10500);
    addRefuelling(2, dnes.addDays(-1), 700);
    SadaPrikazu &p = m_app->hlavni().prikazy();
    // As long as the overview is not open, there is nobody to carry out the edit command.
    QVERIFY(!p.povoleno(PrikazyAut::actTankovani_Editovat));
    p.spust(PrikazyAut::actPhm_Prehled);
    TFormTankovaniPrehled *okno = overview();
    QVERIFY(okno);
    QStringList items;
    for (int i = 0; i < okno->hcAuto->count(); ++i)
        items << okno->hcAuto->itemText(i);
    QCOMPARE(items, (QStringList{"všechny vozidla", "Auto ( JEN DEMO1)", "Babeta ( B 12)"}));
    QCOMPARE(okno->model()->rowCount(), 4);
    QCOMPARE(okno->aktualniKlic(), 4); // newest first
    QVERIFY(p.povoleno(PrikazyAut::actTankovani_Editovat));
    QTest::keyClick(okno->dbgrdPrehled, Qt::Key_Down);
    QVERIFY(!p.povoleno(PrikazyAut::actTankovani_Editovat));
    QTest::keyClick(okno->dbgrdPrehled, Qt::Key_Up);
    QVERIFY(p.povoleno(PrikazyAut::actTankovani_Editovat));

    // One vehicle: its newest refuelling becomes editable, and the edit recomputes its figures.
    okno->hcAuto->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 2);
    // Key 3 was the second row among all vehicles and could not be edited there; with the filter
    // it is the first row.
    QCOMPARE(okno->aktualniKlic(), 3);
    QVERIFY(p.povoleno(PrikazyAut::actTankovani_Editovat));
    whenModal([](QWidget *dlg) {
        replaceText(child<TKEdit>(dlg, "kilometry"), "10400");
        replaceText(child<TKEdit>(dlg, "natankovano"), "28");
        child<QPushButton>(dlg, "Ulozit")->click();
    });
    p.akce(PrikazyAut::actTankovani_Editovat)->trigger();
    // Measured against row 1 from 20 days earlier: 10400 - 10000 = 400 km; 28 / 400 * 100 = 7.00;
    // 1000 / 400 = 2.50; 400 / 20 = 20.00.
    QCOMPARE(storedFigures(3), QString("400|7.00|2.50|20.00"));
    QCOMPARE(okno->aktualniKlic(), 3);
    // The overview must show the edited values without being reopened: fuel, amount paid and cost
    // per km.
    QCOMPARE(okno->model()->data(okno->model()->index(0, 4)).toString(), Formatuj2Desetiny(28.0));
    QCOMPARE(okno->model()->data(okno->model()->index(0, 5)).toString(), FormatujCenu(1000.0));
    QCOMPARE(okno->model()->data(okno->model()->index(0, 8)).toString(), FormatujCenu(2.5));

    okno->btnZrusFiltr->click();
    QCOMPARE(okno->hcAuto->currentIndex(), 0);
    QCOMPARE(okno->model()->rowCount(), 4);
    okno->btnBtnZavrit->click();
    // The window may disappear only after the event loop has run, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(!overview());
    // The handler lent by the overview must be withdrawn together with it.
    QVERIFY(!p.maObsluhu(PrikazyAut::actTankovani_Editovat));
}

QTEST_MAIN(TstTankovani)
#include "tst_tankovani.moc"
