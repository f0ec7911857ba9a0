// Vehicles: name and plate trimmed and unique together, the plate's character check, loading
// over a query left open, Esc, and the overview's order, filter and edit-command rule.
#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "frames/SadaPrikazu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"
#include "vehicles/PrikazyAut.h"
#include "vehicles/UAutaPrehled.h"
#include "vehicles/UAuto.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

namespace {

void enter(QWidget *dlg, const char *field, const QString &text)
{
    replaceText(child<TMujEdit>(dlg, field), text);
}

// The click may be refused and leave the dialog open; callers that expect this check it
// themselves.
void fillAndSave(QWidget *dlg, const QString &name, const QString &plate)
{
    enter(dlg, "nazev", name);
    enter(dlg, "spz", plate);
    child<QPushButton>(dlg, "Ulozit")->click();
}

// The label replaces %1, so "SPZ" yields a message starting with Položka "SPZ".
QString winCharsMessage(const QString &field)
{
    return QString("Položka \"%1\" obsahuje znaky, které nelze uložit (například emoji "
                   "nebo znaky cizích písem). Upravte ji, prosím.")
            .arg(field);
}

} // namespace

// Every test runs against its own TestHlavniOkno, whose vozidlo table starts with one active
// vehicle, id 1, "Auto" with plate "JEN DEMO1". Dialogs are modal, so whenModal is given its
// callback before the call that opens the dialog; the callback fills the fields and presses a
// button, and the blocked call then returns. Results are read from the database, the recorded
// messages and the state of the commands.
class TstAuta : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture per test keeps ids predictable: the first inserted vehicle gets id 2.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void nameAndPlateChecks_data();
    void nameAndPlateChecks();
    void escapeWritesNothing();
    void loadClosesQueryLeftOpen();
    void failedLoadReportsOwnText();
    void newVehicleShownInOverview();
    void overviewOrderAndFilter();
    void editCommandEditsAndFollowsResult();

private:
    // Goes through the command, as a user would, and then finds the window by its type. The
    // pointer is only borrowed; the window can close while the main window lives on.
    TFormAutaPrehled *openOverview()
    {
        m_app->hlavni().prikazy().spust(PrikazyAut::actAuta_Prehled);
        return m_app->hlavni().JizVytvorenoMDIOkno<TFormAutaPrehled>();
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

// Rows with a message expect refusal and leave "stored" empty, because the test then looks for its
// own replacement vehicle instead.
void TstAuta::nameAndPlateChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("stored"); // "name|plate" as written

    const QString pair = "Kombinace tohoto názvu a SPZ již existuje.";
    QTest::newRow("same pair") << "Auto"
                               << "JEN DEMO1" << pair << "";
    // Trimming and ignoring case turn this into the existing "Auto" with "JEN DEMO1".
    QTest::newRow("other case, spaces") << "  auto "
                                        << " JEN DEMO1  " << pair << "";
    // This vehicle and "Kolo" below are inserted by the test function before the dialog opens. An
    // inactive vehicle still blocks its pair.
    QTest::newRow("inactive pair") << "Stará Škoda"
                                   << "1A2 3456" << pair << "";
    // An empty plate takes part in the comparison like any other value.
    QTest::newRow("same name, empty plate") << "Kolo"
                                            << "" << pair << "";
    QTest::newRow("same name, other plate") << "Auto"
                                            << " 2B3 4567 "
                                            << ""
                                            << "Auto|2B3 4567";
    // Sharing just one half of the pair is allowed, here the plate and in the row above the name.
    QTest::newRow("other name, same plate") << " Motorka"
                                            << "JEN DEMO1"
                                            << ""
                                            << "Motorka|JEN DEMO1";
    QTest::newRow("new name, empty plate") << "Koloběžka"
                                           << ""
                                           << ""
                                           << "Koloběžka|";
    QTest::newRow("name of spaces") << "   "
                                    << "ABC"
                                    << "Položka musí být vyplněna!"
                                    << "";
    // The message carries the label of the offending field, so this row and the next expect
    // different texts.
    QTest::newRow("emoji in plate") << "Auto" << QString::fromUtf8("\xF0\x9F\x9A\x97") << winCharsMessage("SPZ") << "";
    QTest::newRow("Chinese name") << QString::fromUtf8("\xE6\xB1\xBD\xE8\xBD\xA6") << "ABC" << winCharsMessage("Název")
                                  << "";
}

void TstAuta::nameAndPlateChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, plate);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    // These two rows take ids 2 and 3, which makes 4 the id expected for the saved vehicle.
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Stará Škoda', '1A2 3456', 'N')");
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Kolo', '', 'A')");
    bool stayedOpen = false;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Vozidlo"));
        fillAndSave(dlg, name, plate);
        // The click is handled synchronously, so visibility right after it tells whether the save
        // was refused.
        stayedOpen = dlg->isVisible();
        // A refused dialog must still be finished, or OtevriNovy would never return. The second
        // pair is valid and unique, so it closes the dialog.
        if (stayedOpen)
            fillAndSave(dlg, "Úplně nové", "X");
    });
    int id = 0;
    QVERIFY(UAuto::OtevriNovy(id));
    // The whole list is compared, so the second save must add no message of its own.
    QCOMPARE(m_app->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stayedOpen, !message.isEmpty());
    // The id is 4 on both paths, as a refused attempt writes no row.
    QCOMPARE(id, 4);
    // Joining with a bar keeps an empty plate visible, as in "Koloběžka|".
    const QString written = m_app->scalar("SELECT nazev || '|' || spz FROM vozidlo WHERE id_vozidlo = 4").toString();
    QCOMPARE(written, message.isEmpty() ? stored : QString("Úplně nové|X"));
}

void TstAuta::escapeWritesNothing()
{
    whenModal([](QWidget *dlg) {
        QCOMPARE(child<QPushButton>(dlg, "Zpet")->text(), QString("&Zpět"));
        enter(dlg, "nazev", "Nové");
        // The key goes to whichever widget has focus, so Escape has to work from inside a field
        // too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    int id = 0;
    QVERIFY(!UAuto::OtevriNovy(id));
    // Cancelling overwrites the caller's 0 with -1.
    QCOMPARE(id, -1);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM vozidlo").toInt(), 1);
}

void TstAuta::loadClosesQueryLeftOpen()
{
    // QPom1 is left open on an unrelated table, and the edit must still load the vehicle's own
    // values and end with this query closed.
    Query &pom = m_app->db().QPom1;
    pom.setText("SELECT * FROM ucet");
    pom.open();
    whenModal([](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Vozidlo"));
        QCOMPARE(child<TMujEdit>(dlg, "nazev")->text(), QString("Auto"));
        QCOMPARE(child<TMujEdit>(dlg, "spz")->text(), QString("JEN DEMO1"));
        QVERIFY(child<QCheckBox>(dlg, "Aktivni")->isChecked());
        child<QPushButton>(dlg, "Ulozit")->click();
    });
    QVERIFY(UAuto::OtevriEdit(1));
    QVERIFY(m_app->messages().texts().isEmpty());
    QVERIFY(!pom.Active());
}

void TstAuta::failedLoadReportsOwnText()
{
    // With the column gone, loading fails at the plate, after the name has been read.
    m_app->exec("ALTER TABLE vozidlo DROP spz");
    QString loadedName;
    whenModal([&](QWidget *dlg) {
        loadedName = child<TMujEdit>(dlg, "nazev")->text();
        child<QPushButton>(dlg, "Zpet")->click();
    });
    // False here comes with leaving through Zpet; the dialog itself still opened despite the
    // failed load.
    QVERIFY(!UAuto::OtevriEdit(1));
    QCOMPARE(loadedName, QString("Auto")); // what was read before the failure stays
    const QList<RecordedMessage> &m = m_app->messages().messages();
    QCOMPARE(m.size(), 1);
    // Only the fixed first line is compared; the text after the line break is left unchecked.
    QVERIFY(m.at(0).text.startsWith(QString("Nepořadilo se načísta data pro editaci.\n")));
    // The query has to be closed on the failure path as well.
    QVERIFY(!m_app->db().QPom1.Active());
}

void TstAuta::newVehicleShownInOverview()
{
    whenModal([](QWidget *dlg) { fillAndSave(dlg, "Aprilia", "3C4 5678"); });
    m_app->hlavni().prikazy().spust(PrikazyAut::actAuta_Nove);
    TFormAutaPrehled *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormAutaPrehled>();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("Přehled vozidel"));
    QCOMPARE(okno->model()->rowCount(), 2);
    // The new vehicle must be the current row. Its row number is looked up rather than assumed,
    // since the order depends on the names.
    QCOMPARE(okno->aktualniKlic(), 2);
    QCOMPARE(okno->model()->hodnota(okno->aktualniRadek(), "spz").toString(), QString("3C4 5678"));
}

void TstAuta::overviewOrderAndFilter()
{
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Auto', 'AAA 111', 'A')");
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Čezeta', '', 'A')");
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B', 'N')");
    TFormAutaPrehled *okno = openOverview();
    // Reads the model afresh on each call, so the same lambda serves after every filter change.
    auto rows = [okno] {
        QStringList r;
        for (int i = 0; i < okno->model()->rowCount(); ++i)
            r << okno->model()->hodnota(i, "nazev").toString() + "|" + okno->model()->hodnota(i, "spz").toString();
        return r;
    };
    // The initial view holds active vehicles only, so "Babeta" is missing. Equal names are ordered
    // by plate, "AAA 111" before "JEN DEMO1".
    QCOMPARE(rows(), (QStringList{"Auto|AAA 111", "Auto|JEN DEMO1", "Čezeta|"}));
    // Index 1 selects the inactive vehicles and index 2 both kinds, 3 + 1 = 4 rows. The choice
    // takes effect with the click on btnFiltrovat.
    okno->hcAktivni->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(rows(), QStringList{"Babeta|B"});
    okno->hcAktivni->setCurrentIndex(2);
    okno->btnFiltrovat->click();
    QCOMPARE(rows().size(), 4);
}

void TstAuta::editCommandEditsAndFollowsResult()
{
    SadaPrikazu &p = m_app->hlavni().prikazy();
    // Without an open overview there is no vehicle to edit, so the command is disabled.
    QVERIFY(!p.povoleno(PrikazyAut::actAuta_editovat));
    TFormAutaPrehled *okno = openOverview();
    QVERIFY(p.povoleno(PrikazyAut::actAuta_editovat));

    whenModal([](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Vozidlo"));
        // The box has to be cleared first, because fillAndSave ends by pressing the save button.
        child<QCheckBox>(dlg, "Aktivni")->setChecked(false);
        fillAndSave(dlg, "Auto", " 9Z9 9999 ");
    });
    p.akce(PrikazyAut::actAuta_editovat)->trigger();
    // Trimmed plate "9Z9 9999" followed by the flag "N".
    QCOMPARE(m_app->scalar("SELECT spz || aktivni FROM vozidlo WHERE id_vozidlo = 1").toString(), QString("9Z9 9999N"));
    // The edited vehicle is inactive now: the "Aktivní" view is empty and the command disabled.
    QCOMPARE(okno->model()->rowCount(), 0);
    QVERIFY(!p.povoleno(PrikazyAut::actAuta_editovat));
    // Cancelling the filter does not bring the inactive vehicle back, so the command stays
    // disabled until index 2 shows it.
    okno->btnZrusFiltr->click();
    QVERIFY(!p.povoleno(PrikazyAut::actAuta_editovat));
    okno->hcAktivni->setCurrentIndex(2);
    okno->btnFiltrovat->click();
    QVERIFY(p.povoleno(PrikazyAut::actAuta_editovat));

    okno->btnBtnZavrit->click();
    // Closing may finish only in the event loop, hence the repeated check.
    QTRY_VERIFY(!m_app->hlavni().JizVytvorenoMDIOkno<TFormAutaPrehled>());
    // Once the window is gone the command has no handler at all, which is more than being
    // disabled.
    QVERIFY(!p.maObsluhu(PrikazyAut::actAuta_editovat));
}

QTEST_MAIN(TstAuta)
#include "tst_auta.moc"
