// Meters: a dialog for new meters only, the name kept as typed and unique together with the
// energy type, the list of active types, and the overview's two filters and its order.
#include "controls/HtmlCombo.h"
#include "controls/Mujedit.h"
#include "energy/PrikazyMericu.h"
#include "energy/UMeric.h"
#include "energy/UMericePrehled.h"
#include "frames/SadaPrikazu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

namespace {

// The type is picked by its caption, so a caption that is absent leaves no entry to choose.
// noActiveTypeRefused relies on this by passing a null text.
void chooseType(QWidget *dlg, const QString &type)
{
    auto *energie = child<THtmlCombo>(dlg, "energie");
    energie->setCurrentIndex(energie->findText(type));
}

// Runs inside the dialog's modal loop. The click is handled before click() returns, so a caller
// can look at once whether the dialog accepted the input or stayed open.
void fillAndSave(QWidget *dlg, const QString &type, const QString &name)
{
    chooseType(dlg, type);
    replaceText(child<TMujEdit>(dlg, "nazev"), name);
    child<QPushButton>(dlg, "Ulozit")->click();
}

} // namespace

class TstMerice : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. The ids 1 and 2 expected
    // below count on a start without meters from an earlier row.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    // Destroys the window before the next init; otherwise make_unique would build the new one
    // while the old one still exists.
    void cleanup() { m_app.reset(); }

    void createdAsNewWithActiveTypes();
    void nameAndTypeChecks_data();
    void nameAndTypeChecks();
    void noActiveTypeRefused();
    void newMeterShownInOverviewWithoutEditCommand();
    void overviewFiltersAndOrder();

private:
    // The command returns no window, so the window it opened is looked up by its type among the
    // main window's children.
    TFormMericePrehled *openOverview()
    {
        m_app->hlavni().prikazy().spust(PrikazyMericu::actMerice_Prehled);
        return m_app->hlavni().JizVytvorenoMDIOkno<TFormMericePrehled>();
    }
    // Flattens each row to "type|name", so one comparison of lists covers the content, the number
    // and the order of the rows.
    QStringList rows(TFormMericePrehled *okno)
    {
        QStringList r;
        for (int i = 0; i < okno->model()->rowCount(); ++i)
            r << okno->model()->hodnota(i, "nazevenergie").toString() + "|"
                            + okno->model()->hodnota(i, "nazev").toString();
        return r;
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstMerice::createdAsNewWithActiveTypes()
{
    // Must run before the dialog is constructed, because the expected list of types is read
    // without any later refresh.
    m_app->exec("UPDATE typ_energie SET aktivni = 'N' WHERE nazev = 'Plyn'");
    // The dialog is only constructed, not executed, so no modal handler is needed and its initial
    // state can be read directly.
    TFormMeric dlg;
    QCOMPARE(dlg.Operace, QChar('N'));
    QCOMPARE(dlg.ID, -1);
    QCOMPARE(dlg.windowTitle(), QString("Měřič energie"));
    QStringList items;
    for (int i = 0; i < dlg.energie->count(); ++i)
        items << dlg.energie->itemText(i);
    QCOMPARE(items, (QStringList{"Elektrika", "Tuhá paliva", "Voda"}));
    QCOMPARE(dlg.energie->currentIndex(), 0);
    // The value behind the chosen entry is the id of the type as text, not its caption.
    QCOMPARE(dlg.energie->Value(),
             m_app->scalar("SELECT id_typ_energie FROM typ_energie WHERE nazev = 'Elektrika'").toString());
    // The query belongs to the database object and would outlive the dialog's constructor if it
    // were left open.
    QVERIFY(!m_app->db().QPom1.Active());
}

// The message column steers both halves of the test: a text means that the first attempt is
// refused with it, an empty one that the first attempt is stored.
void TstMerice::nameAndTypeChecks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: accepted, stored as typed

    const QString pair = "Kombinace tohoto názvu a typu energie již existuje.";
    // The seeded meter is inactive, so this row shows that inactive meters count for uniqueness
    // too.
    QTest::newRow("same name and type, inactive") << "Voda"
                                                  << "Hlavní" << pair;
    QTest::newRow("other case") << "Voda"
                                << "hlavní" << pair;
    QTest::newRow("same name, other type") << "Plyn"
                                           << "Hlavní"
                                           << "";
    // Differs from the seeded "Hlavní" by the blank alone, so trimming before the comparison would
    // turn this row into a duplicate.
    QTest::newRow("leading blank") << "Voda"
                                   << " Hlavní"
                                   << "";
    // Blanks satisfy the required field, in contrast to the empty text in the next row.
    QTest::newRow("blanks only") << "Voda"
                                 << "   "
                                 << "";
    QTest::newRow("empty") << "Voda"
                           << ""
                           << "Položka musí být vyplněna!";
    // The four escaped bytes are one UTF-8 character beyond the 16-bit range, which QString holds
    // as a surrogate pair.
    QTest::newRow("emoji") << "Voda" << QString::fromUtf8("Kohout \xF0\x9F\x9A\xB0")
                           << "Položka \"Název\" obsahuje znaky, které nelze uložit (například emoji "
                              "nebo znaky cizích písem). Upravte ji, prosím.";
}

void TstMerice::nameAndTypeChecks()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The seeded meter takes id 1. The type's id is looked up by name, so the test doesn't depend
    // on how the types are numbered.
    m_app->exec("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) "
                "SELECT id_typ_energie, 'Hlavní', 'N' FROM typ_energie WHERE nazev = 'Voda'");
    bool stayedOpen = false;
    // Registered before OtevriNovy, because that call doesn't return until the dialog closes. The
    // locals captured by reference are still alive while the handler runs.
    whenModal([&](QWidget *dlg) {
        fillAndSave(dlg, type, name);
        stayedOpen = dlg->isVisible();
        // A refused dialog is saved again with a pair that is free, so that it closes and
        // OtevriNovy can return true in every row.
        if (stayedOpen)
            fillAndSave(dlg, "Voda", "Úplně nový");
    });
    int id = 0;
    QVERIFY(UMeric::OtevriNovy(id));
    QCOMPARE(m_app->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stayedOpen, !message.isEmpty());
    // Follows the seeded id 1, also after a refusal: the refused attempt must not have used up an
    // id.
    QCOMPARE(id, 2);
    const QString written = m_app->scalar("SELECT E.nazev || '|' || M.nazev FROM meric_energie M "
                                          "JOIN typ_energie E ON E.id_typ_energie = M.id_typ_energie "
                                          "WHERE M.id_meric_energie = 2")
                                    .toString();
    // Compares the name exactly as typed, for example "Voda| Hlavní" with its blank for the
    // leading blank row.
    QCOMPARE(written, message.isEmpty() ? type + "|" + name : QString("Voda|Úplně nový"));
}

void TstMerice::noActiveTypeRefused()
{
    m_app->exec("UPDATE typ_energie SET aktivni = 'N'");
    bool focusOnType = false;
    whenModal([&](QWidget *dlg) {
        // The name is filled in, so the missing type is the one reason left for the refusal. An
        // empty name gives the same message text, which is why the focus is checked as well.
        fillAndSave(dlg, QString(), "Hlavní");
        // Has to be read while the dialog is open, since closing it moves the focus away.
        focusOnType = QApplication::focusWidget() == child<THtmlCombo>(dlg, "energie");
        child<QPushButton>(dlg, "Zpet")->click();
    });
    int id = 0;
    QVERIFY(!UMeric::OtevriNovy(id));
    QVERIFY(focusOnType);
    QCOMPARE(m_app->messages().texts(), QStringList{"Položka musí být vyplněna!"});
    QCOMPARE(m_app->scalar("SELECT count(*) FROM meric_energie").toInt(), 0);
}

void TstMerice::newMeterShownInOverviewWithoutEditCommand()
{
    SadaPrikazu &p = m_app->hlavni().prikazy();
    // The handler must be in place before the command runs, as the command opens the modal dialog
    // itself.
    whenModal([](QWidget *dlg) { fillAndSave(dlg, "Plyn", "Kotel"); });
    p.spust(PrikazyMericu::actMerice_Novy);
    // The test has not opened the overview; it has to be there as a result of saving the new
    // meter.
    TFormMericePrehled *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormMericePrehled>();
    QVERIFY(okno);
    QCOMPARE(okno->windowTitle(), QString("Přehled měřičů"));
    QCOMPARE(rows(okno), QStringList{"Plyn|Kotel"});
    QCOMPARE(okno->aktualniKlic(), 1);
    // Checked with the overview open and standing on a row, so neither of these can explain the
    // command being unavailable.
    QVERIFY(!p.maObsluhu(PrikazyMericu::actMerice_Editovat));
    QVERIFY(!p.povoleno(PrikazyMericu::actMerice_Editovat));
}

void TstMerice::overviewFiltersAndOrder()
{
    // Each entry holds type, name and active flag. The insertion order differs from the expected
    // one, so the sorting can't pass by accident.
    const char *meters[][3] = {{"Voda", "Sklep", "A"},
                               {"Plyn", "Kotel", "A"},
                               {"Elektrika", "Garáž", "A"},
                               {"Elektrika", "Byt", "A"},
                               {"Plyn", "Sporák", "N"}};
    for (const auto &m : meters)
        m_app->exec(
                QString("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) SELECT id_typ_energie, '%1', '%2' "
                        "FROM typ_energie WHERE nazev = '%3'")
                        .arg(QString::fromUtf8(m[1]), m[2], QString::fromUtf8(m[0])));
    TFormMericePrehled *okno = openOverview();
    // Sorted by type, then by name. The inactive "Sporák" is missing because the overview starts
    // with active meters.
    QCOMPARE(rows(okno), (QStringList{"Elektrika|Byt", "Elektrika|Garáž", "Plyn|Kotel", "Voda|Sklep"}));
    QCOMPARE(okno->hcEnergie->itemText(0), QString("všechny energie"));
    // Four types and the entry for all of them.
    QCOMPARE(okno->hcEnergie->count(), 5);

    okno->hcEnergie->setCurrentIndex(okno->hcEnergie->findText("Plyn"));
    // Index 2 lists active and inactive meters together, index 1 the inactive ones, index 0 the
    // active ones.
    okno->hcAktivni->setCurrentIndex(2);
    okno->btnFiltrovat->click();
    QCOMPARE(rows(okno), (QStringList{"Plyn|Kotel", "Plyn|Sporák"}));
    okno->hcAktivni->setCurrentIndex(1);
    okno->btnFiltrovat->click();
    QCOMPARE(rows(okno), QStringList{"Plyn|Sporák"});

    // Clearing the filter resets the active filter only.
    okno->btnZrusFiltr->click();
    QCOMPARE(okno->hcEnergie->currentText(), QString("Plyn"));
    QCOMPARE(okno->hcAktivni->currentIndex(), 0);
    // The rows change without another click on the filter button, so clearing also reloads the
    // list, still restricted to "Plyn".
    QCOMPARE(rows(okno), QStringList{"Plyn|Kotel"});
    QVERIFY(!m_app->hlavni().prikazy().povoleno(PrikazyMericu::actMerice_Editovat));
}

QTEST_MAIN(TstMerice)
#include "tst_merice.moc"
