// The payments overview window on the main window: the commands it lends and their enabling
// by the current row, taking them back on closing, delete answered "&Ne" and "&Ano", the two
// sums to the cent, the date checks of "Filtrov&at", the filter panel by keys, duplicate's
// cursor, and the export read back from the workbook's sheet.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "data/Formatovani.h"
#include "frames/SadaPrikazu.h"
#include "payments/PlatbyModel.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatbyPrehled.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Commands that act on the payment under the cursor, so they are disabled while the cursor stands
// on a total row. Settling needs the payment to be unpaid as well.
const IdPrikazu radkove[]
        = {PrikazyPlateb::actPlatba_Editovat, PrikazyPlateb::actPlatba_Smazat, PrikazyPlateb::actPlatba_Uhradit,
           PrikazyPlateb::actPlatba_Duplikovat, PrikazyPlateb::actPlatba_Opakovat};
// Commands that do not depend on the current row: they are enabled as long as the overview is
// open.
const IdPrikazu vzdy[] = {PrikazyPlateb::actPlatby_Do_Excelu, PrikazyPlateb::actPlatba_Secist_Oznacene,
                          PrikazyPlateb::actSecist_Castky_K_Uhrade};

// Test payments are dated in the current month because the window's default filter runs from its
// first to its last day. A fixed date would drop out of the list.
QDate vMesici(int den)
{
    const QDate dnes = QDate::currentDate();
    return QDate(dnes.year(), dnes.month(), den);
}

} // namespace

// Drives the overview as a user would: init builds a new main window with its database, platba
// inserts payments, otevri opens the overview over them, and the test then runs commands through
// the main window's command set. Results are read from the grid, the database and the recorded
// messages. Payments have to be inserted before otevri, which loads the rows.
class TstPlatbyPrehled : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsFollowTheCurrentRowAndGoWithTheWindow();
    void deleteAnsweredNoThenYes();
    void sumsOfMarkedRows_data();
    void sumsOfMarkedRows();
    void filterChecksBothDates();
    void filterPanelByKeys();
    void duplicateKeepsTheCursorOnTheSource();
    void exportWritesEveryRow();
    void exportWithoutTheLibrary();

private:
    int platba(const QString &poznamka, int kategorie, double castka, bool uhrazena);
    TFormPlatbyPrehled *otevri();
    void naRadek(int id);
    QString sectiAPrecti(IdPrikazu prikaz);

    // Owns the main window and the database, and is rebuilt for each test so that row counts start
    // from the same state.
    std::unique_ptr<TestHlavniOkno> m_app;
    // Not owned here. It points to the last opened overview and is not to be used after that
    // window has been closed, until otevri sets it again.
    TFormPlatbyPrehled *m_okno = nullptr;
};

void TstPlatbyPrehled::init()
{
    m_app = std::make_unique<TestHlavniOkno>();
    // The expected sums are written in the Czech form, 1 234,50, so the result must not depend on
    // the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // The openers are shared beyond one test. Without the reset, the replacement set by the
    // duplicate test would stay for the tests after it.
    OtviraceDialoguPlateb::aktualni() = {};
}

void TstPlatbyPrehled::cleanup()
{
    // The pointer is dropped first, because destroying the main window takes the overview with it.
    m_okno = nullptr;
    m_app.reset();
}

int TstPlatbyPrehled::platba(const QString &poznamka, int kategorie, double castka, bool uhrazena)
{
    // A query object shared with the application, so text and parameters left by an earlier
    // statement are cleared before use.
    Query &q = m_app->db().QInsUpd1;
    q.clearText();
    q.clearParams();
    q.add("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, castka_k_uhrade, "
          "datum_uhrazeni, uhrazeno, rozdil) VALUES (:PK, 1, :PP, :PV, :PS, :PC, :PD, :PH, :PR)");
    q.setParam("PK", kategorie);
    q.setParam("PP", poznamka);
    q.setParam("PV", vMesici(1));
    q.setParam("PS", vMesici(2));
    q.setParam("PC", castka);
    // An unpaid payment has NULL in the paid date, paid amount and difference. The NULLs carry the
    // column's type; a paid one is paid in full, with a difference of 0.
    q.setParam("PD", uhrazena ? QVariant(vMesici(3)) : QVariant(QMetaType::fromType<QDate>()));
    q.setParam("PH", uhrazena ? QVariant(castka) : QVariant(QMetaType::fromType<double>()));
    q.setParam("PR", uhrazena ? QVariant(0.0) : QVariant(QMetaType::fromType<double>()));
    q.exec();
    m_app->db().DBConnection.commit();
    return m_app->db().LastID("platba");
}

TFormPlatbyPrehled *TstPlatbyPrehled::otevri()
{
    m_okno = new TFormPlatbyPrehled;
    // Adding the window to the main window gives it the parent that is shown below, so this has to
    // come before parentWidget() is used.
    m_app->hlavni().pridejPodokno(m_okno);
    m_okno->SQL_Refresh(-1);
    m_okno->parentWidget()->show();
    return m_okno;
}

void TstPlatbyPrehled::naRadek(int id)
{
    const int row = m_okno->platby()->najdi(id);
    // A failed check here leaves just this helper. The test is marked as failed but its next lines
    // still run.
    QVERIFY(row >= 0);
    m_okno->dbgrdPrehled->setCurrentIndex(m_okno->platby()->index(row, 0));
}

QString TstPlatbyPrehled::sectiAPrecti(IdPrikazu prikaz)
{
    QString text;
    // The handler must be armed before the command is run, because the message box blocks until it
    // is closed. It reads the text first and then accepts the box.
    whenModal(
            [&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                text = box->text();
                box->accept();
            },
            2000);
    m_app->hlavni().prikazy().spust(prikaz);
    return text;
}

void TstPlatbyPrehled::commandsFollowTheCurrentRowAndGoWithTheWindow()
{
    const int neuhrazena = platba("neuhrazená", 15, 10.0, false);
    const int uhrazena = platba("uhrazená", 15, 20.0, true);
    SadaPrikazu &p = m_app->hlavni().prikazy();
    otevri();
    // The list opens with the cursor on the first total row, so the row commands start disabled.
    QCOMPARE(m_okno->dbgrdPrehled->currentIndex().row(), 0);
    for (IdPrikazu prikaz : radkove)
        QVERIFY(!p.povoleno(prikaz));
    for (IdPrikazu prikaz : vzdy)
        QVERIFY(p.povoleno(prikaz));

    naRadek(neuhrazena);
    for (IdPrikazu prikaz : radkove)
        QVERIFY(p.povoleno(prikaz));
    naRadek(uhrazena);
    // Settling is refused for a payment already paid, while editing stays possible.
    QVERIFY(!p.povoleno(PrikazyPlateb::actPlatba_Uhradit));
    QVERIFY(p.povoleno(PrikazyPlateb::actPlatba_Editovat));
    // By keys: up to the total rows disables them again.
    QTest::keyClick(m_okno->dbgrdPrehled, Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(!p.povoleno(PrikazyPlateb::actPlatba_Editovat));

    m_okno->btnBtnZavrit->click();
    // A deletion put off with deleteLater waits for the event loop, which a test does not return
    // to here. Sending the event by hand completes the closing before the commands are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (IdPrikazu prikaz : radkove)
        QVERIFY(!p.povoleno(prikaz));
    for (IdPrikazu prikaz : vzdy)
        QVERIFY(!p.povoleno(prikaz));

    // A second window must be able to take the commands again after the first has given them back.
    otevri();
    for (IdPrikazu prikaz : vzdy)
        QVERIFY(p.povoleno(prikaz));
    QVERIFY(!p.povoleno(PrikazyPlateb::actPlatba_Editovat));
}

void TstPlatbyPrehled::deleteAnsweredNoThenYes()
{
    const int id = platba("smazat", 15, 10.0, true);
    otevri();
    naRadek(id);
    // The answer is set beforehand, since the recorder replies in place of a user. The payment
    // must survive a "no", and the question must have been asked exactly once.
    m_app->messages().answer(false);
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Smazat);
    QCOMPARE(m_app->scalar(QString("SELECT count(*) FROM platba WHERE id_platba = %1").arg(id)).toInt(), 1);
    QCOMPARE(m_app->messages().messages().size(), 1);
    const RecordedMessage otazka = m_app->messages().messages().first();
    QCOMPARE(otazka.kind, QString("Q"));
    QCOMPARE(otazka.caption, QString("Výmaz platby"));
    QCOMPARE(otazka.text, QString("Opravdu chcete vymazat tuto platbu?"));

    m_app->messages().answer(true);
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Smazat);
    QCOMPARE(m_app->scalar(QString("SELECT count(*) FROM platba WHERE id_platba = %1").arg(id)).toInt(), 0);
    // Eight rows remain without a single payment. The other tests count from this base: 8 + 2 = 10
    // and 8 + 300 = 308.
    QCOMPARE(m_okno->platby()->rowCount(), 8);
    QCOMPARE(m_okno->dbgrdPrehled->currentIndex().row(), 0);
}

void TstPlatbyPrehled::sumsOfMarkedRows_data()
{
    QTest::addColumn<QList<double>>("uhrazene"); // paid payments
    QTest::addColumn<QList<double>>("neuhrazene"); // unpaid payments
    QTest::addColumn<QString>("soucetUhrazenych");
    QTest::addColumn<QString>("soucetKUhrade");
    const QString m = QString(QChar(0xA0)); // the Czech thousands separator
    // A paid payment enters both sums, since its amount due and paid amount are the same.
    QTest::newRow("one row") << QList<double>{1234.5} << QList<double>{} << "1" + m + "234,50"
                             << "1" + m + "234,50";
    // In hundredths 10 + 20 + 70 + 99999999 = 100000099, so the text must end in 00,99. The sum
    // also passes a million, which brings a second separator.
    QTest::newRow("cents add up exactly")
            << QList<double>{0.1, 0.2, 0.7, 999999.99} << QList<double>{} << "1" + m + "000" + m + "000,99"
            << "1" + m + "000" + m + "000,99";
    QTest::newRow("unpaid adds 0 to paid") << QList<double>{} << QList<double>{5.55, 4.45} << "0,00"
                                           << "10,00";
}

void TstPlatbyPrehled::sumsOfMarkedRows()
{
    QFETCH(QList<double>, uhrazene);
    QFETCH(QList<double>, neuhrazene);
    QFETCH(QString, soucetUhrazenych);
    QFETCH(QString, soucetKUhrade);
    QList<int> ids;
    for (double c : uhrazene)
        ids << platba("u", 15, c, true);
    for (double c : neuhrazene)
        ids << platba("n", 15, c, false);
    otevri();
    // Nothing marked: no message at all.
    m_okno->dbgrdPrehled->clearSelection();
    QVERIFY(!showsModal([&] { m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Secist_Oznacene); }));

    QItemSelectionModel *vyber = m_okno->dbgrdPrehled->selectionModel();
    int posledni = -1;
    for (int id : std::as_const(ids)) {
        // Remembers the lowest marked row in the grid, because the payments need not be listed in
        // the order of insertion. The cursor is expected there after the sums.
        posledni = qMax(posledni, m_okno->platby()->najdi(id));
        vyber->select(m_okno->platby()->index(m_okno->platby()->najdi(id), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(sectiAPrecti(PrikazyPlateb::actPlatba_Secist_Oznacene),
             "Součet uhrazených částek činí: " + soucetUhrazenych + " Kč");
    QCOMPARE(sectiAPrecti(PrikazyPlateb::actSecist_Castky_K_Uhrade),
             "Součet částek k úhradě činí: " + soucetKUhrade + " Kč");
    QCOMPARE(m_okno->dbgrdPrehled->currentIndex().row(), posledni);
    // Summing must leave the marks in place, so that the second sum works on the same rows.
    QCOMPARE(vyber->selectedRows().size(), ids.size());
}

void TstPlatbyPrehled::filterChecksBothDates()
{
    otevri();
    m_okno->datum_od->Vymaz();
    m_okno->btnFiltrovat->click();
    QCOMPARE(m_app->messages().texts(), QStringList({"Položka musí být zadána", "Zadejte Datum od"}));
    // Asks the window for its focus widget, not the application, so the check does not need an
    // active window.
    QCOMPARE(m_okno->focusWidget(), m_okno->datum_od);
    // The recorder collects messages, so old ones are removed before the next exact comparison.
    m_app->messages().clear();
    m_okno->datum_od->SetDate(vMesici(1));
    // A day that does not exist must be reported like an empty field. The first date is made valid
    // beforehand so that the check gets as far as this one.
    m_okno->datum_do->setText("31.02.2020");
    m_okno->btnFiltrovat->click();
    QCOMPARE(m_app->messages().texts(), QStringList({"Položka musí být zadána", "Zadejte Datum do"}));
    m_app->messages().clear();
    m_okno->btnZrusFiltr->click();
    // The first of the month plus one month minus one day gives the last day, whatever the month's
    // length.
    QCOMPARE(m_okno->datum_do->Date(), vMesici(1).addMonths(1).addDays(-1));
    QVERIFY(m_app->messages().texts().isEmpty());
}

void TstPlatbyPrehled::filterPanelByKeys()
{
    otevri();
    const QList<QWidget *> filtry = {m_okno->hcUcet,      m_okno->datum_od,     m_okno->datum_do,
                                     m_okno->hcKategorie, m_okno->keUhrazenoOd, m_okno->keUhrazenoDo,
                                     m_okno->mePoznamka,  m_okno->hcFirma,      m_okno->cbNeuhrazene_Platby};
    QCOMPARE(m_okno->filtry(), filtry);
    const QList<QWidget *> poradi = filtry
                                    + QList<QWidget *>{m_okno->btnFiltrovat, m_okno->btnZrusFiltr, m_okno->btnBtnZavrit,
                                                       m_okno->dbgrdPrehled};
    // Key presses are sent to the application's focus widget, which exists only while a window of
    // the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&m_app->hlavni()));
    poradi.first()->setFocus();
    for (int i = 1; i < poradi.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), poradi.at(i));
    }
    // The panel wraps into rows: the window fits a screen 1024 pixels wide, "&Zavřít" inside it.
    QVERIFY(m_okno->minimumSizeHint().width() <= 1024);
    // The button may lie inside nested panels, so its corner is mapped to the window before the
    // rectangles are compared.
    const QRect zavrit(m_okno->btnBtnZavrit->mapTo(m_okno, QPoint()), m_okno->btnBtnZavrit->size());
    QVERIFY(m_okno->rect().contains(zavrit));

    // Enter moves on from the typed fields; the combos and the check box leave it alone.
    const auto enter = [](QWidget *pole) {
        // Returns where the focus ended. The same widget coming back means that Enter did not move
        // it.
        pole->setFocus();
        QTest::keyClick(pole, Qt::Key_Return);
        return QApplication::focusWidget();
    };
    QCOMPARE(enter(m_okno->datum_od), m_okno->datum_do);
    QCOMPARE(enter(m_okno->keUhrazenoDo), m_okno->mePoznamka);
    QCOMPARE(enter(m_okno->mePoznamka), m_okno->hcFirma);
    QCOMPARE(enter(m_okno->hcKategorie), m_okno->hcKategorie);
    QCOMPARE(enter(m_okno->cbNeuhrazene_Platby), m_okno->cbNeuhrazene_Platby);

    // "Zruš filtr" puts every filter back but the check box.
    m_okno->hcUcet->setCurrentIndex(1);
    m_okno->hcKategorie->setCurrentIndex(2);
    m_okno->hcFirma->setCurrentIndex(-1);
    m_okno->datum_od->SetDate(QDate(2020, 1, 1));
    m_okno->keUhrazenoOd->setText("5");
    m_okno->keUhrazenoDo->setText("50");
    m_okno->mePoznamka->setText("nájem");
    m_okno->cbNeuhrazene_Platby->setChecked(true);
    m_okno->btnZrusFiltr->click();
    QCOMPARE(m_okno->hcUcet->currentIndex(), 0);
    QCOMPARE(m_okno->hcKategorie->currentIndex(), 0);
    QCOMPARE(m_okno->hcFirma->currentIndex(), 0);
    QCOMPARE(m_okno->hcFirma->currentText(), QString());
    QCOMPARE(m_okno->datum_od->Date(), vMesici(1));
    QVERIFY(m_okno->keUhrazenoOd->text().isEmpty());
    QVERIFY(m_okno->keUhrazenoDo->text().isEmpty());
    QVERIFY(m_okno->mePoznamka->text().isEmpty());
    // The check box keeps its state, and the filter read from the panel must still ask for unpaid
    // payments only.
    QVERIFY(m_okno->cbNeuhrazene_Platby->isChecked());
    QVERIFY(m_okno->filtr().jenNeuhrazene);

    m_okno->btnFiltrovat->click();
    QCOMPARE(QApplication::focusWidget(), m_okno->dbgrdPrehled);
}

void TstPlatbyPrehled::duplicateKeepsTheCursorOnTheSource()
{
    // The replacement opener below captures nothing, so it reaches the test object through this
    // static pointer.
    static TstPlatbyPrehled *self = nullptr;
    self = this;
    const int zdroj = platba("zdroj", 15, 10.0, false);
    // Takes the place of the duplicate dialog: it inserts the copy and reports success for a real
    // payment number.
    OtviraceDialoguPlateb::aktualni().duplikat = [](int id) {
        self->platba("kopie", 15, 10.0, false);
        return id > 0;
    };
    otevri();
    naRadek(zdroj);
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Duplikovat);
    // Compared by payment number and not by row, since the new payment can shift the rows.
    QCOMPARE(m_okno->platby()->idPlatba(m_okno->dbgrdPrehled->currentIndex().row()), zdroj);
    QCOMPARE(m_okno->platby()->rowCount(), 10);
}

void TstPlatbyPrehled::exportWritesEveryRow()
{
    // Enough rows that the grid has not loaded them all, as the count below confirms. Odd ones are
    // paid, even ones are not.
    for (int i = 0; i < 300; ++i)
        platba(QString("řádek %1").arg(i), 15, 1.25 + i, i % 2);
    otevri();
    QVERIFY(m_okno->platby()->rowCount() < 308); // fetched on demand so far
    const QString slozka = m_app->hlavni().AdresarDat;
    QString soubor;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QVERIFY(dlg);
        // The offered name in a folder of the test.
        dlg->setDirectory(slozka);
        soubor = dlg->selectedFiles().value(0);
        QVERIFY(QFileInfo(soubor).fileName().startsWith("Přehled plateb "));
        // accept is protected in QFileDialog but public in QDialog. The call through the base is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(dlg)->accept();
    });
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatby_Do_Excelu);
    QCOMPARE(m_app->messages().texts(), QStringList({"Export do Excelu dokončen."}));
    QVERIFY2(QFileInfo::exists(soubor), qPrintable(soubor));
    QProcess unzip;
    // An xlsx workbook is a zip archive, and -p writes the chosen sheet to standard output. The
    // unzip program has to be installed where the test runs.
    unzip.start("unzip", {"-p", soubor, "xl/worksheets/sheet1.xml"});
    QVERIFY(unzip.waitForFinished());
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY2(xml.contains("Neplanované výdaje"), qPrintable(xml.left(3000)));
    QVERIFY(xml.contains("řádek 299"));
    // One row above the data plus the 8 fixed rows and 300 payments, so the export does not stop
    // at what the grid has loaded.
    QCOMPARE(xml.count("<row "), 1 + 308);
    QVERIFY(m_okno->platby()->rowCount() < 308); // the grid's model was left as it was
}

void TstPlatbyPrehled::exportWithoutTheLibrary()
{
    otevri();
    // Points the program folder at a place that does not exist, so the library is not found there.
    // The export then ends with a single message.
    m_app->hlavni().AdresarProgramu = m_app->hlavni().AdresarDat + "/nikde/bin/";
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatby_Do_Excelu);
    QCOMPARE(m_app->messages().texts(), QStringList({"Nebyl nalezena knihovna tabulky.dll"}));
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TstPlatbyPrehled)
#include "tst_platby_prehled.moc"
