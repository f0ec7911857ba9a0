// The company dialog and overview: ten fields written and loaded as typed (only the name
// trimmed), the digits-only PSČ, the double message for an empty name, the refusal of text
// the database cannot store in any field, and the edit command that follows each refresh.
#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "frames/Hlasky.h"
#include "frames/SadaPrikazu.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UFirma.h"
#include "refdata/UFirmyPrehled.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Finds a text field of the dialog by its object name. A name that is not there gives a null
// pointer, and the warning says which field was asked for before a caller uses the result.
TMujEdit *pole(QWidget *dlg, const QString &name)
{
    TMujEdit *found = dlg->findChild<TMujEdit *>(name);
    if (!found)
        qWarning("no field %s", qPrintable(name));
    return found;
}

// Presses the save button as a user would. The click is handled before this returns, so callers
// read right afterwards whether the dialog is still visible and where the focus went.
void save(QWidget *dlg)
{
    dlg->findChild<QPushButton *>("Ulozit")->click();
}

// Serves both as the object names of the dialog's fields and as column names of firma. The order
// matters: it is the tab order checked in allFieldsWrittenAndLoaded(), the order of the typed
// texts there, and the order in which radek() joins the columns.
const QStringList sloupce = {"nazev", "nazev2", "ulice", "psc", "mesto", "telefon", "info1", "info2", "info3"};

// Joins a whole company row into one string, so a single comparison covers nine text columns and
// the active flag. In SQL a NULL operand makes the whole concatenation NULL, so an expected value
// such as "Jiná firma|||||||||A" also proves that blank fields are stored as empty strings.
QString radek(TestHlavniOkno &app, int id)
{
    return app
            .scalar(QString("SELECT nazev || '|' || nazev2 || '|' || ulice || '|' || psc || '|' || mesto || '|' || "
                            "telefon || '|' || info1 || '|' || info2 || '|' || info3 || '|' || aktivni "
                            "FROM firma WHERE id_firma = %1")
                            .arg(id))
            .toString();
}

} // namespace

class TstFirmy : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row, so no row sees companies or
    // messages left by another. The tests count on this, for instance when the first company saved
    // must get id 1.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    // Also runs after a failed test, so the window is gone before the next init() builds a new
    // one.
    void cleanup() { m_app.reset(); }

    void allFieldsWrittenAndLoaded();
    void emptyNameShowsTwoMessagesOverMainWindow();
    void pscTakesFiveDigits_data();
    void pscTakesFiveDigits();
    void badInput_data();
    void badInput();
    void overviewFromRibbonAndEditCommand();

private:
    std::unique_ptr<TestHlavniOkno> m_app;
};

// Two passes over the same company: the first types everything by keys and checks the stored row,
// the second opens it for editing, checks what was loaded, changes three things and checks the row
// again.
void TstFirmy::allFieldsWrittenAndLoaded()
{
    // One text for each entry of sloupce, in the same order. The blanks at the edges are
    // deliberate, since only the name may lose them, and info2 is left empty.
    const QStringList typed = {"  Řeznictví U Čápa ", "a syn ",          " Dlouhá 12", "11000",      "Praha 1 ",
                               "+420 777 123 456",    " otevřeno Po–Pá", "",           "IČ 12345678"};
    // The handler has to be handed over before the dialog is opened, because OtevriNovy() returns
    // only once the dialog has closed. Everything done inside the dialog therefore stands above
    // the call that opens it.
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Nová firma"));
        for (int i = 0; i < sloupce.size(); ++i) {
            // Through the fields in tab order, by keys, Enter moving on.
            QCOMPARE(QApplication::focusWidget(), pole(dlg, sloupce.at(i)));
            typeText(QApplication::focusWidget(), typed.at(i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The bank account, written normalised beside the company.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("ucet"));
        // The leading zeros of the prefix are dropped on saving: 000019-2000145399/0800 is stored
        // as 19-2000145399/0800.
        typeText(QApplication::focusWidget(), "000019-2000145399/0800");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Aktivni"));
        save(dlg);
    });
    int id = 0;
    QVERIFY(UFirma::OtevriNovy(id));
    QCOMPARE(m_app->scalar("SELECT cislo FROM firma_banka WHERE id_firma = 1").toString(),
             QString("19-2000145399/0800"));
    QCOMPARE(id, 1);
    // Only the name has lost its outer blanks; "a syn ", " Dlouhá 12" and "Praha 1 " keep theirs.
    // The two bars in a row are the empty info2, and the final A comes from the Aktivni box, which
    // the test passed over without changing.
    QCOMPARE(radek(*m_app, id), QString("Řeznictví U Čápa|a syn | Dlouhá 12|11000|Praha 1 |+420 777 123 456| otevřeno "
                                        "Po–Pá||IČ 12345678|A"));

    QStringList loaded;
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Editovat firmu"));
        for (const QString &s : sloupce)
            loaded << pole(dlg, s)->text();
        pole(dlg, "info2")->setText("druhý řádek");
        loaded << pole(dlg, "ucet")->text();
        // The IBAN is stored in the domestic form. After CZ58 come the bank 5500, the prefix
        // 000000 and the number 1265098001, which gives 1265098001/5500 with the zero prefix left
        // out.
        pole(dlg, "ucet")->setText("CZ58 5500 0000 0012 6509 8001");
        dlg->findChild<QCheckBox *>("Aktivni")->setChecked(false);
        save(dlg);
    });
    QVERIFY(UFirma::OtevriEdit(id));
    // takeLast() also removes the account number from the list, leaving the nine fields of
    // sloupce, so that mid(1) below lines up with typed.mid(1).
    QCOMPARE(loaded.takeLast(), QString("19-2000145399/0800"));
    // list() joins the numbers of all matching rows, so a result with one number proves that the
    // edit replaced the old account and did not add a second.
    QCOMPARE(m_app->scalar("SELECT list(cislo) FROM firma_banka WHERE id_firma = 1").toString(),
             QString("1265098001/5500"));
    QCOMPARE(loaded.first(), QString("Řeznictví U Čápa"));
    QCOMPARE(loaded.mid(1), typed.mid(1));
    // Only info2 and the flag differ from the first pass. The blanks around the other fields have
    // survived loading and a second save.
    QCOMPARE(radek(*m_app, id), QString("Řeznictví U Čápa|a syn | Dlouhá 12|11000|Praha 1 |+420 777 123 456| "
                                        "otevřeno Po–Pá|druhý řádek|IČ 12345678|N"));
    QVERIFY(m_app->messages().texts().isEmpty());
}

// A name made of blanks is refused with two messages in a fixed order. The dialog stays open with
// the focus in the name, and nothing is written.
void TstFirmy::emptyNameShowsTwoMessagesOverMainWindow()
{
    // A stand-in of our own for this test, to see whom each message belongs to.
    QList<QWidget *> owners;
    QStringList texts;
    // Records the owner, kind, caption and text of each message and answers with result2, so no
    // message box waits for a user.
    Hlasky::setStandIn([&](QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                           const QString &, const QString &, int, int result2) {
        owners << owner;
        texts << kind + "|" + caption + "|" + text;
        return result2;
    });
    bool stayedOpen = false;
    bool focusInName = false;
    whenModal([&](QWidget *dlg) {
        // Three blanks, not an untouched field: the name counts as empty only once it is trimmed.
        typeText(pole(dlg, "nazev"), "   ");
        typeText(pole(dlg, "mesto"), "Brno");
        // Takes the focus away from the name, so that finding it there after save() proves the
        // check moved it.
        pole(dlg, "telefon")->setFocus();
        save(dlg);
        // Both states are read before the Zpet click, which closes the dialog.
        stayedOpen = dlg->isVisible();
        focusInName = QApplication::focusWidget() == pole(dlg, "nazev");
        dlg->findChild<QPushButton *>("Zpet")->click();
    });
    int id = 0;
    QVERIFY(!UFirma::OtevriNovy(id));
    QVERIFY(stayedOpen);
    QVERIFY(focusInName);
    QCOMPARE(texts, QStringList({"I|Informace|Položka musí být zadána", "I|Informace|Položka musí být vyplněna!"}));
    // Both messages belong to the main window and not to the dialog, although the dialog is the
    // window in front.
    QCOMPARE(owners, QList<QWidget *>({&m_app->hlavni(), &m_app->hlavni()}));
    QCOMPARE(m_app->scalar("SELECT count(*) FROM firma").toInt(), 0);
}

// Each row pairs the keys pressed with the text the field should be left with. Characters that are
// not digits are skipped without using up a place: "110 00-1" holds the digits 1, 1, 0, 0, 0, 1,
// the first five stay and the sixth is dropped.
void TstFirmy::pscTakesFiveDigits_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("left");
    QTest::newRow("five digits") << "11000"
                                 << "11000";
    QTest::newRow("letters between") << "1a2B3"
                                     << "123";
    QTest::newRow("space, dash") << "110 00-1"
                                 << "11000";
    QTest::newRow("seven digits") << "1234567"
                                  << "12345";
    QTest::newRow("letters only") << "PSC"
                                  << "";
}

void TstFirmy::pscTakesFiveDigits()
{
    QFETCH(QString, keys);
    QFETCH(QString, left);
    QString shown;
    whenModal([&](QWidget *dlg) {
        TMujEdit *psc = pole(dlg, "psc");
        psc->setFocus();
        // The keys arrive one at a time, so a refused character must not stop the ones after it:
        // "1a2B3" still gives 123.
        QTest::keyClicks(psc, keys);
        shown = psc->text();
        dlg->findChild<QPushButton *>("Zpet")->click();
    });
    int id = 0;
    QVERIFY(!UFirma::OtevriNovy(id));
    QCOMPARE(shown, left);
}

// Two kinds of refusal: a name that already exists, and text the database cannot store. The second
// message names the field by its label, so nazev2 appears as "Název (2. řádek)".
void TstFirmy::badInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString znaky = "Položka \"%1\" obsahuje znaky, které nelze uložit (například emoji nebo znaky cizích "
                          "písem). Upravte ji, prosím.";
    // Matches the stored "Hornbach" once the blanks are trimmed and the case is ignored.
    QTest::newRow("same name, other case, spaces") << "nazev"
                                                   << "  hornbach "
                                                   << "Tento název již existuje.";
    // An inactive company still holds its name, so it cannot be used again.
    QTest::newRow("same as an inactive one") << "nazev"
                                             << "Zavřená"
                                             << "Tento název již existuje.";
    QTest::newRow("emoji in name") << "nazev" << QString::fromUtf8("Pekárna \xF0\x9F\x8D\x9E") << znaky.arg("Název");
    QTest::newRow("emoji in town") << "mesto" << QString::fromUtf8("Brno \xF0\x9F\x8F\xA0") << znaky.arg("Město");
    QTest::newRow("chinese in second name line")
            << "nazev2" << QString::fromUtf8("有限公司") << znaky.arg("Název (2. řádek)");
    QTest::newRow("chinese in third info line")
            << "info3" << QString::fromUtf8("电话") << znaky.arg("Další info (3. řádek)");
}

// The same dialog is saved twice: first with the bad text, which must be refused, then corrected,
// which must succeed. The single expected message shows that the second save raised none.
void TstFirmy::badInput()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Both companies are added for every data row, also where no duplicate is tested, so the final
    // count is always 2 + 1 = 3.
    m_app->exec("INSERT INTO firma (nazev, aktivni) VALUES ('Hornbach', 'A')");
    m_app->exec("INSERT INTO firma (nazev, aktivni) VALUES ('Zavřená', 'N')");
    bool stayedOpen = false;
    bool focusInField = false;
    whenModal([&](QWidget *dlg) {
        // A valid name goes in first, so that in the rows for other fields the bad text is the
        // only reason to refuse. Where the field is the name itself, selectAll() and insert()
        // replace it.
        pole(dlg, "nazev")->insert("Nová firma s. r. o.");
        TMujEdit *bad = pole(dlg, field);
        bad->selectAll();
        bad->insert(text); // as pasted: such characters cannot be typed key by key
        save(dlg);
        stayedOpen = dlg->isVisible();
        focusInField = QApplication::focusWidget() == bad;
        // Put right, only the name left: a company with a name alone is valid.
        for (const QString &s : sloupce)
            pole(dlg, s)->clear();
        pole(dlg, "nazev")->insert("Jiná firma");
        save(dlg);
    });
    int id = 0;
    QVERIFY(UFirma::OtevriNovy(id));
    QVERIFY(stayedOpen);
    // The duplicate message is the one that begins with "Tento"; the messages about unstorable
    // characters move the focus to the field they name.
    if (!message.startsWith("Tento")) // a duplicate leaves the focus where it was
        QVERIFY(focusInField);
    QCOMPARE(m_app->messages().texts(), QStringList{message});
    QCOMPARE(radek(*m_app, id), QString("Jiná firma|||||||||A"));
    QCOMPARE(m_app->scalar("SELECT count(*) FROM firma").toInt(), 3);
}

// Takes one overview through its life: empty, filled by a new company, changed by an edit, then
// filtered. After each refresh the edit command must be enabled exactly when there is a row to
// edit.
void TstFirmy::overviewFromRibbonAndEditCommand()
{
    SadaPrikazu &p = m_app->hlavni().prikazy();
    p.spust(PrikazyCiselniku::actFirmy_Prehled);
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormFirmyPrehled>();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("Přehle firem"));
    QCOMPARE(okno->model()->headerData(1, Qt::Horizontal).toString(), QString("Město"));
    QCOMPARE(okno->model()->rowCount(), 0);
    QVERIFY(!p.povoleno(PrikazyCiselniku::actFirmy_Editovat));

    // Written straight to the database, so the open overview does not show it yet. It appears with
    // the refresh after the next save, which is why two rows are expected there.
    m_app->exec("INSERT INTO firma (nazev, mesto, aktivni) VALUES ('Alza', 'Praha', 'A')");
    whenModal([](QWidget *dlg) {
        typeText(pole(dlg, "nazev"), "Zelenina Šimek");
        typeText(pole(dlg, "mesto"), "Kolín");
        save(dlg);
    });
    p.spust(PrikazyCiselniku::actFirmy_Nova);
    // The window already open is refreshed and reused; no second one is made.
    QCOMPARE(m_app->hlavni().mdiArea()->subWindowList().size(), 1);
    QCOMPARE(okno->model()->rowCount(), 2);
    // The cursor goes to the company just saved, which stands after Alza, in row 1.
    QCOMPARE(okno->aktualniRadek(), 1);
    QCOMPARE(okno->model()->data(okno->model()->index(1, 1)).toString(), QString("Kolín"));
    QVERIFY(p.povoleno(PrikazyCiselniku::actFirmy_Editovat));

    whenModal([](QWidget *dlg) {
        QCOMPARE(pole(dlg, "nazev")->text(), QString("Zelenina Šimek"));
        dlg->findChild<QCheckBox *>("Aktivni")->setChecked(false);
        save(dlg);
    });
    // Started through the action, with no id passed: the command takes the company under the
    // overview's cursor, here "Zelenina Šimek".
    p.akce(PrikazyCiselniku::actFirmy_Editovat)->trigger();
    QCOMPARE(okno->model()->rowCount(), 1); // made inactive: out of the "Aktivní" view
    QCOMPARE(okno->aktualniRadek(), 0);

    // Entry 1 of the filter shows the inactive companies, so the one just switched off is found
    // there.
    okno->hcAktivni->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 1);
    QCOMPARE(okno->model()->hodnota(0, "nazev").toString(), QString("Zelenina Šimek"));
    // Makes both companies active behind the overview's back, so the inactive view comes up empty
    // on its next query.
    m_app->exec("UPDATE firma SET aktivni = 'A'");
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 0);
    QVERIFY(!p.povoleno(PrikazyCiselniku::actFirmy_Editovat));
    // Clearing the filter goes back to the active companies and queries again by itself, without
    // btnFiltrovat.
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->model()->rowCount(), 2);
    QVERIFY(p.povoleno(PrikazyCiselniku::actFirmy_Editovat));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp and not in a header.
QTEST_MAIN(TstFirmy)
#include "tst_firmy.moc"
