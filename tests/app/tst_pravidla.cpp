// Small rules that hold across the windows: short-cuts that no control takes, the keypad's Enter,
// the sums and filters of the payments overview, its colours across midnight, the predecessor of
// an edited refuelling or reading, the summary's open period, and repetition at the calendar's end.
#include "app/Ribbon.h"
#include "app/RibbonButton.h"
#include "app/RibbonGroup.h"
#include "app/UHlavni.h"
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "energy/PrikazyMericu.h"
#include "energy/UOdecet.h"
#include "frames/SadaPrikazu.h"
#include "payments/PlatbyModel.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatbaOpakovat.h"
#include "payments/UPlatbyPrehled.h"
#include "refdata/PrikazyCiselniku.h"
#include "reports/PrikazyReportu.h"
#include "reports/USumarizace.h"
#include "service/PrikazyServisu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"
#include "vehicles/PrikazyAut.h"
#include "vehicles/UTankovani.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Read once, before main() runs, so the rows a case inserts and the dates it expects are counted
// from the same day.
const QDate dnes = QDate::currentDate();

// Types eight digits with no separators, starting at the field's left edge: 5 March 2024 goes in
// as "05032024". The focus and the cursor position are set first because the keys overwrite from
// wherever the cursor stands.
void typeDate(TDatumEdit *field, const QDate &date)
{
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClicks(field, date.toString("ddMMyyyy"));
}

// One value for each rule. A new value needs three things: a row in pravidla_data(), a branch in
// pravidla() and a method for the branch to call. Without the row it compiles but is never run.
enum class Pripad {
    altPismenoVSeznamu,
    enterKlavesniceVSeznamuVozidel,
    enterKlavesniceNaTlacitkuRamce,
    soucetBezOznaceni,
    filtrUhrazenoZTextu,
    barvyPresPulnoc,
    tankovaniPosunuteNaPozdeji,
    odecetPosunutyNaPozdeji,
    sumarizaceBezDataOd,
    splatnostZaRokem9999,
};

} // namespace

// Lets QTest carry a Pripad in a data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Pripad)

class TstPravidla : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around every data row, not once for the class. Each case
    // therefore starts from its own book, which is why cases can count rows or take max(id)
    // without regard to one another.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }
    void pravidla_data();
    void pravidla();
    void qtMluviCesky();
    void oknoSeVejdeNa1024x768();
    void snimky();

private:
    void altPismenoVSeznamu();
    void enterKlavesniceVSeznamuVozidel();
    void enterKlavesniceNaTlacitkuRamce();
    void soucetBezOznaceni();
    void filtrUhrazenoZTextu();
    void barvyPresPulnoc();
    void tankovaniPosunuteNaPozdeji();
    void odecetPosunutyNaPozdeji();
    void sumarizaceBezDataOd();
    void splatnostZaRokem9999();

    // The arguments are pasted into the SQL as they stand, so a date must come quoted from den()
    // and an absent one must be the word NULL. A payment with a paid date counts as paid in full:
    // with "100", both castka_k_uhrade and uhrazeno become 100, while "NULL" as the paid date
    // leaves uhrazeno NULL too. The id returned is the highest one in the table, so ids have to
    // grow with each insert.
    int platba(const QString &vystaveno, const QString &splatnost, const QString &uhrazeno, const QString &castka)
    {
        m_app->exec(QString("INSERT INTO platba (id_kategorie, id_ucet, datum_vystaveni, datum_splatnosti, "
                            "castka_k_uhrade, datum_uhrazeni, uhrazeno) VALUES (1, 1, %1, %2, %4, %3, %5)")
                            .arg(vystaveno, splatnost, uhrazeno, castka, uhrazeno == "NULL" ? "NULL" : castka));
        return m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    }
    static QString den(const QDate &d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); }
    // Opens the overview without going through the ribbon's command, which gives the caller a
    // typed pointer. Payments should be inserted before the call, so that the refresh finds them.
    // The parent widget exists only once pridejPodokno() has taken the window in, so show() comes
    // last.
    TFormPlatbyPrehled *prehledPlateb()
    {
        auto *okno = new TFormPlatbyPrehled;
        m_app->hlavni().pridejPodokno(okno);
        okno->SQL_Refresh(-1);
        okno->parentWidget()->show();
        return okno;
    }
    // Opens an edit dialog, moves its date to `novyDen` by keys and saves.
    template<class Otevri>
    void posunDenAUloz(Otevri otevri, int id, const QDate &novyDen)
    {
        // The handler is registered before the dialog is opened, since the typing and the click
        // happen while otevri(id) is still running. That also keeps the captures by reference
        // valid: this function has not returned yet.
        whenModal([&](QWidget *dlg) {
            typeDate(child<TDatumEdit>(dlg, "datum"), novyDen);
            const QList<QPushButton *> tlacitka = dlg->findChildren<QPushButton *>();
            for (QPushButton *b : tlacitka) {
                // The button is found by its caption, ampersand included, so changing the caption
                // or its access letter in the dialog means changing it here too.
                if (b->text() == QStringLiteral("&Uložit")) {
                    b->click();
                    return;
                }
            }
            QFAIL("no button \"&Uložit\"");
        });
        QVERIFY(otevri(id));
    }

    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstPravidla::pravidla_data()
{
    // The column name has to match the variable that QFETCH declares in pravidla(), and the type
    // has to match as well.
    QTest::addColumn<Pripad>("pripad");
    QTest::newRow("Alt+letter bound to nothing leaves a list's choice") << Pripad::altPismenoVSeznamu;
    QTest::newRow("keypad Enter in the vehicle list moves on") << Pripad::enterKlavesniceVSeznamuVozidel;
    QTest::newRow("keypad Enter presses a focused button of a record dialog") << Pripad::enterKlavesniceNaTlacitkuRamce;
    QTest::newRow("sums with no marked row show nothing") << Pripad::soucetBezOznaceni;
    QTest::newRow("paid-amount filter uses what its field shows") << Pripad::filtrUhrazenoZTextu;
    QTest::newRow("overdue and due colours follow the clock") << Pripad::barvyPresPulnoc;
    QTest::newRow("newest refuelling moved later measures from the previous one") << Pripad::tankovaniPosunuteNaPozdeji;
    QTest::newRow("newest reading moved later measures from the previous one") << Pripad::odecetPosunutyNaPozdeji;
    QTest::newRow("summary with empty Datum od reads from the beginning") << Pripad::sumarizaceBezDataOd;
    QTest::newRow("occurrence due after year 9999 is not written") << Pripad::splatnostZaRokem9999;
}

void TstPravidla::pravidla()
{
    QFETCH(Pripad, pripad);
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a value that was added without its case.
    switch (pripad) {
    case Pripad::altPismenoVSeznamu:
        return altPismenoVSeznamu();
    case Pripad::enterKlavesniceVSeznamuVozidel:
        return enterKlavesniceVSeznamuVozidel();
    case Pripad::enterKlavesniceNaTlacitkuRamce:
        return enterKlavesniceNaTlacitkuRamce();
    case Pripad::soucetBezOznaceni:
        return soucetBezOznaceni();
    case Pripad::filtrUhrazenoZTextu:
        return filtrUhrazenoZTextu();
    case Pripad::barvyPresPulnoc:
        return barvyPresPulnoc();
    case Pripad::tankovaniPosunuteNaPozdeji:
        return tankovaniPosunuteNaPozdeji();
    case Pripad::odecetPosunutyNaPozdeji:
        return odecetPosunutyNaPozdeji();
    case Pripad::sumarizaceBezDataOd:
        return sumarizaceBezDataOd();
    case Pripad::splatnostZaRokem9999:
        return splatnostZaRokem9999();
    }
}

void TstPravidla::altPismenoVSeznamu()
{
    QWidget okno;
    auto *seznam = new THtmlCombo(&okno);
    seznam->NaplnData(QStringLiteral("Alfa"), QStringLiteral("1"));
    seznam->NaplnData(QStringLiteral("Energie"), QStringLiteral("2"));
    seznam->NaplnData(QStringLiteral("Pojištění"), QStringLiteral("3"));
    seznam->setCurrentIndex(0);
    okno.show();
    // Keyboard focus takes effect only in an active window, so being merely exposed would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    seznam->setFocus();
    // The key is sent together with its text, "e" and then "p", each the first letter of another
    // item. A list that ignored the Alt modifier would jump to "Energie" or "Pojištění", so
    // staying on "Alfa" shows that the letter was not used for searching.
    QTest::sendKeyEvent(QTest::Click, seznam, Qt::Key_E, 'e', Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, seznam, Qt::Key_P, 'p', Qt::AltModifier);
    QCOMPARE(seznam->currentText(), QStringLiteral("Alfa"));
    // Without Alt the letter still picks an item, as a list's type-ahead should.
    QTest::sendKeyEvent(QTest::Click, seznam, Qt::Key_E, 'e', Qt::NoModifier);
    QCOMPARE(seznam->currentText(), QStringLiteral("Energie"));
}

void TstPravidla::enterKlavesniceVSeznamuVozidel()
{
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    // Starts as false so that the case also fails when no dialog appears and the handler never
    // runs.
    bool presunuto = false;
    whenModal([&](QWidget *dlg) {
        auto *vozidlo = child<THtmlCombo>(dlg, "vozidlo");
        vozidlo->setFocus();
        QTest::keyClick(vozidlo, Qt::Key_Enter, Qt::KeypadModifier);
        // Recorded while the dialog is still open, because after reject() it would be hidden
        // whatever Enter had done. Both halves matter: Enter must neither close the dialog nor
        // leave the focus on the vehicle.
        presunuto = dlg->isVisible() && QApplication::focusWidget() != vozidlo;
        static_cast<QDialog *>(dlg)->reject();
    });
    int id = -1;
    UTankovani::OtevriNovy(id);
    QVERIFY(presunuto);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM phm").toInt(), 0);
}

void TstPravidla::enterKlavesniceNaTlacitkuRamce()
{
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    bool zavreno = false;
    // The opposite of the vehicle list: on a focused button the keypad's Enter has to press it,
    // and pressing "Zpet" closes the dialog.
    whenModal([&](QWidget *dlg) {
        auto *zpet = child<QPushButton>(dlg, "Zpet");
        zpet->setFocus();
        QTest::keyClick(zpet, Qt::Key_Enter, Qt::KeypadModifier);
        zavreno = !dlg->isVisible();
        // If Enter did nothing, the dialog is closed here, so that OtevriNovy() can return and the
        // failure is reported instead of the run hanging.
        if (!zavreno)
            static_cast<QDialog *>(dlg)->reject();
    });
    int id = -1;
    QVERIFY(!UTankovani::OtevriNovy(id));
    QVERIFY(zavreno);
}

void TstPravidla::soucetBezOznaceni()
{
    platba(den(dnes), den(dnes), den(dnes), "100");
    TFormPlatbyPrehled *okno = prehledPlateb();
    // The list has a current row although none is marked. This makes sure the case tests that
    // difference: the current row alone must not be summed.
    QVERIFY(okno->dbgrdPrehled->currentIndex().isValid());
    QVERIFY(!showsModal([&] { m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Secist_Oznacene); }));
}

void TstPravidla::filtrUhrazenoZTextu()
{
    const int mala = platba(den(dnes), den(dnes), den(dnes), "100");
    const int velka = platba(den(dnes), den(dnes), den(dnes), "1000");
    TFormPlatbyPrehled *okno = prehledPlateb();
    okno->keUhrazenoOd->setFocus();
    // The lower bound of 500 lies between the two payments, so 100 has to drop out of the model
    // and 1000 has to stay.
    QTest::keyClicks(okno->keUhrazenoOd, "500");
    okno->btnFiltrovat->click(); // a click that does not take the focus: the field is not left
    QCOMPARE(okno->platby()->najdi(mala), -1);
    QVERIFY(okno->platby()->najdi(velka) >= 0);
}

void TstPravidla::barvyPresPulnoc()
{
    const int id = platba(den(dnes), den(dnes), "NULL", "100");
    TFormPlatbyPrehled *okno = prehledPlateb();
    PlatbyModel *model = okno->platby();
    // Looks the row up and asks the model for its colour on every call, so the second comparison
    // sees a newly computed value.
    const auto barva = [&] {
        return model->data(model->index(model->najdi(id), PlatbyModel::Splatnost), Qt::ForegroundRole).value<QColor>();
    };
    QCOMPARE(barva(), QColor(255, 0, 255));
    // Only the model's clock moves on by a day; nothing is reloaded. The payment due today turns
    // from magenta to red, which works only if the model compares dates when it is asked for the
    // colour, not when it loads the rows.
    model->nastavHodiny([] { return dnes.addDays(1); });
    QCOMPARE(barva(), QColor(255, 0, 0));
}

void TstPravidla::tankovaniPosunuteNaPozdeji()
{
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    const int vozidlo = m_app->scalar("SELECT max(id_vozidlo) FROM vozidlo").toInt();
    // The older row has 10000 km twenty days ago, the newer 10500 km ten days ago. The newer one
    // then moves to five days ago, so its own stored date now lies before the new one. Taking it
    // as its own predecessor would give 10500 - 10500 = 0; the right answer is 10500 - 10000 =
    // 500. The rows start with ujeto 0, so 500 can come only from the save.
    for (const auto &[dnu, km] : {std::pair{20, 10000}, std::pair{10, 10500}})
        m_app->exec(QString("INSERT INTO phm (id_vozidlo, datum, kilometry, natankovano, castka, ujeto, "
                            "prumerna_spotreba, naklady_km, km_za_den) VALUES (%1, %2, %3, 35, 1200, 0, 0, 0, 0)")
                            .arg(vozidlo)
                            .arg(den(dnes.addDays(-dnu)))
                            .arg(km));
    const int nejnovejsi = m_app->scalar("SELECT max(id_phm) FROM phm").toInt();
    posunDenAUloz(&UTankovani::OtevriEdit, nejnovejsi, dnes.addDays(-5));
    QCOMPARE(m_app->scalar(QString("SELECT ujeto FROM phm WHERE id_phm = %1").arg(nejnovejsi)).toInt(), 500);
    QCOMPARE(m_app->messages().texts(), QStringList());
}

void TstPravidla::odecetPosunutyNaPozdeji()
{
    m_app->exec("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) SELECT FIRST 1 id_typ_energie, "
                "'Hlavní', 'A' FROM typ_energie");
    const int meric = m_app->scalar("SELECT max(id_meric_energie) FROM meric_energie").toInt();
    // The same trap as with refuelling: the reading of 150 moves from ten to five days ago and
    // must be measured against 100, giving 50. Measured against its own stored row it would give
    // 0, which is also the value inserted here.
    for (const auto &[dnu, stav] : {std::pair{20, 100}, std::pair{10, 150}})
        m_app->exec(QString("INSERT INTO odecet_energie (id_meric_energie, datum, stav, spotreba, "
                            "prumerna_spotreba) VALUES (%1, %2, %3, 0, 0)")
                            .arg(meric)
                            .arg(den(dnes.addDays(-dnu)))
                            .arg(stav));
    const int nejnovejsi = m_app->scalar("SELECT max(id_odecet_energie) FROM odecet_energie").toInt();
    posunDenAUloz(&UOdecet::OtevriEdit, nejnovejsi, dnes.addDays(-5));
    QCOMPARE(m_app->scalar(QString("SELECT spotreba FROM odecet_energie WHERE id_odecet_energie = %1").arg(nejnovejsi))
                     .toInt(),
             50);
}

void TstPravidla::sumarizaceBezDataOd()
{
    // A date in the previous calendar year, so the payment shows up only if clearing the start
    // date really removes the lower limit and does not fall back to a date in this year.
    const QDate loni(dnes.year() - 1, 3, 1);
    m_app->exec(QString("INSERT INTO platba (id_kategorie, id_ucet, datum_vystaveni, datum_uhrazeni, uhrazeno) "
                        "SELECT FIRST 1 id_kategorie, 1, %1, %1, 70 FROM kategorie WHERE smer = 'V'")
                        .arg(den(loni)));
    m_app->hlavni().prikazy().spust(PrikazyReportu::actPlatby_Sumarizace);
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormSumarizace>();
    QVERIFY(okno);
    okno->datum_od->Vymaz();
    okno->btnFiltrovat->click();
    QCOMPARE(okno->model()->rowCount(), 1);
}

void TstPravidla::splatnostZaRokem9999()
{
    // The due date is 11 days from the end of year 9999, the issue date 213 days. A short step
    // therefore carries only the due date past the end, and the message has to name that field.
    const int id = platba("'9999-06-01'", "'9999-12-20'", "NULL", "10");
    QCOMPARE(UPlatbaOpakovat::VytvorOpakovani(m_app->db(), id, 1, 2, 1), 0);
    // New rows get higher ids than the source payment, so this count would reveal an occurrence
    // that was written in spite of the returned 0.
    QCOMPARE(m_app->scalar(QString("SELECT count(*) FROM platba WHERE id_platba > %1").arg(id)).toInt(), 0);
    QVERIFY(m_app->messages().texts().last().startsWith(QStringLiteral("Uloženo 0 z 2 opakovaných plateb.")));
    QVERIFY(m_app->messages().texts().last().contains(QStringLiteral("Datum splatnosti")));
}

// Qt's own words come from its Czech translation, whatever the system's locale (this test runs
// under LANG=C).
void TstPravidla::qtMluviCesky()
{
    QDialogButtonBox tlacitka(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(tlacitka.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    // The thousands separator in Czech is a no-break space. It is written as an escape because in
    // the source it would look just like an ordinary space.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1\u00a0234,50"));
    // A message box's details button reads as the program's other notices do.
    QMessageBox box;
    // QMessageBox creates its details button only when a detailed text is set, so this has to come
    // before the buttons are searched.
    box.setDetailedText(QStringLiteral("engine"));
    QStringList popisky;
    for (const QPushButton *b : box.findChildren<QPushButton *>())
        popisky << b->text();
    QVERIFY2(popisky.contains(QStringLiteral("&Podrobnosti")), qPrintable(popisky.join(u'|')));
}

// The widest overview on a screen of 1024 x 768: its filter panel wraps and "&Zavřít" stays inside.
void TstPravidla::oknoSeVejdeNa1024x768()
{
    TFormHlavni &hlavni = m_app->hlavni();
    hlavni.showNormal();
    // resize() cannot go below a window's minimum size. If some content needed more room, the
    // window would stay wider than 1024, and the width check further down would catch it.
    hlavni.resize(1024, 768);
    QTest::qWait(20);
    TFormPlatbyPrehled *okno = prehledPlateb();
    okno->parentWidget()->showMaximized();
    QTest::qWait(50);
    const QRect oblast = hlavni.rect();
    // Compares in the main window's coordinates and asks for the whole widget, not just its
    // corner: a button 80 wide at x = 980 would end at 1060 and fail in a window 1024 wide.
    const auto uvnitr = [&](QWidget *w) {
        const QRect r(w->mapTo(&hlavni, QPoint(0, 0)), w->size());
        return oblast.contains(r);
    };
    QVERIFY(uvnitr(okno->btnBtnZavrit));
    QVERIFY(uvnitr(okno->btnFiltrovat));
    for (QWidget *filtr : okno->filtry())
        QVERIFY2(uvnitr(filtr), qPrintable(filtr->objectName()));
    QVERIFY(uvnitr(okno->dbgrdPrehled));
    // A list squeezed to almost nothing would still lie inside the window, so its height is
    // checked separately.
    QVERIFY(okno->dbgrdPrehled->height() > 100);
    // The ribbon keeps whole captions on every tab (a page wider than the window scrolls), and
    // the window stays as narrow as the screen.
    QVERIFY(hlavni.width() <= 1024);
    // The tab numbers are listed by hand here and in snimky(); a tab added to the ribbon has to be
    // added in both places.
    for (int zalozka : {0, 1, 2}) {
        hlavni.ribbon().setCurrentTab(zalozka);
        QTest::qWait(20);
        for (RibbonGroup *g : hlavni.ribbon().groups()) {
            for (RibbonButton *b : g->buttons()) {
                // Buttons that are hidden, such as those on a page that is not current, are passed
                // over, since their width need not have been laid out yet.
                if (b->isVisibleTo(&hlavni))
                    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->caption()));
            }
        }
    }
    hlavni.ribbon().setCurrentTab(0);
}

// Pictures of every window at 800 x 600, 1024 x 768 and 1280 x 720 for a person to look at, when a folder
// is given.
void TstPravidla::snimky()
{
    // An unset variable and an empty one both give an empty string and skip the test. The folder
    // must already exist, because saving a picture does not create it.
    const QString slozka = qEnvironmentVariable("HOSPODAR_SNIMKY");
    if (slozka.isEmpty())
        QSKIP("HOSPODAR_SNIMKY names no folder");
    platba(den(dnes), den(dnes), "NULL", "1234.5");
    TFormHlavni &hlavni = m_app->hlavni();
    // The second item becomes part of the file name, as in 1024x768_platby.png, so names must not
    // repeat within a list. "tankovani" may stand in both lists because the dialogs' files carry
    // "_dialog_" as well.
    const QList<std::pair<IdPrikazu, QString>> prehledy
            = {{PrikazyPlateb::actPrehled_Plateb, "platby"},  {PrikazyReportu::actFinance_Stavy_uctu, "stavy"},
               {PrikazyReportu::actPlatby_Vyvoj, "vyvoj"},    {PrikazyReportu::actPlatby_Sumarizace, "sumarizace"},
               {PrikazyAut::actPhm_Prehled, "tankovani"},     {PrikazyMericu::actOdecty_Prehled, "odecty"},
               {PrikazyCiselniku::actUcty_Prehled, "ucty"},   {PrikazyCiselniku::actKategorie_Prehled, "kategorie"},
               {PrikazyCiselniku::actFirmy_Prehled, "firmy"}, {PrikazyAut::actAuta_Prehled, "auta"},
               {PrikazyMericu::actMerice_Prehled, "merice"}};
    const QList<std::pair<IdPrikazu, QString>> dialogy = {{PrikazyPlateb::actPlatba_Nova, "platba"},
                                                          {PrikazyAut::actTankovani_Nove, "tankovani"},
                                                          {PrikazyServisu::actDatabaze_Zaloha, "zaloha"},
                                                          {PrikazyServisu::actDatabaze_Umisteni, "umisteni"}};
    for (const QSize &velikost : {QSize(800, 600), QSize(1024, 768), QSize(1280, 720)}) {
        const QString rozmer = QString("%1x%2").arg(velikost.width()).arg(velikost.height());
        hlavni.showNormal();
        hlavni.resize(velikost);
        for (const auto &[prikaz, jmeno] : prehledy) {
            hlavni.prikazy().spust(prikaz);
            QTest::qWait(100);
            QVERIFY(hlavni.grab().save(slozka + "/" + rozmer + "_" + jmeno + ".png"));
            // Closes the overview before the next one opens, so that each picture shows a single
            // window.
            hlavni.ZavriOkna();
        }
        for (int zalozka : {0, 1, 2}) {
            hlavni.ribbon().setCurrentTab(zalozka);
            QTest::qWait(50);
            QVERIFY(hlavni.grab(QRect(0, 0, hlavni.width(), 160))
                            .save(slozka + "/" + rozmer + "_ribbon" + QString::number(zalozka) + ".png"));
        }
        hlavni.ribbon().setCurrentTab(0);
        for (const auto &[prikaz, jmeno] : dialogy) {
            // jmeno is a structured binding, which C++17 does not let a lambda capture by name,
            // hence the copy made in the capture list.
            whenModal([&, jmeno = jmeno](QWidget *w) {
                QTest::qWait(100);
                w->grab().save(slozka + "/" + rozmer + "_dialog_" + jmeno + ".png");
                // The dialogs are always left by rejecting them, so taking pictures does not
                // confirm a new record, a backup or a change of the database's location.
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            });
            hlavni.prikazy().spust(prikaz);
            QTest::qWait(200);
        }
    }
}

// The class with Q_OBJECT is defined in this source, not in a header, so the generated moc code
// has to be included after it.
QTEST_MAIN(TstPravidla)
#include "tst_pravidla.moc"
