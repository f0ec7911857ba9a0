// The import window driven by keys: a statement read, one proposal changed in its drop-down,
// one row left out, the import confirmed, and the same file imported a second time; a CSV file
// whose column mapping is set by keys once and remembered for the account; a row settling a
// payment of another account, a new payment changed and remembered as a rule, and the rules
// kept in their dialog; what a row shows of its proposal; a file loaded again after a row was
// left out; a failed import proposed anew; the grid at 1024 x 768 and the folder of the file
// dialog.
#include "controls/HtmlCombo.h"
#include "data/Query.h"
#include "statements/ImportModel.h"
#include "statements/KnihaProImport.h"
#include "statements/UImportVypisu.h"
#include "statements/UcetVypisu.h"
#include "statements/VraceniImportu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestHlavniOkno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void exec(TestDatabase &kniha, const QString &sql)
{
    Query &q = kniha.db().QInsUpd1;
    q.setText(sql);
    q.exec();
    kniha.db().DBConnection.commit();
}

Pohyb pohyb(const QDate &datum, qint64 halere, const QString &zprava, const QString &reference,
            const QString &mena = QStringLiteral("CZK"))
{
    Pohyb p;
    p.datum = datum;
    p.castkaHalere = halere;
    p.zprava = zprava;
    p.reference = reference;
    p.mena = mena;
    return p;
}

// The statement the test's reader gives for any file.
Vypis vypisTestu(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    v.ucet = QStringLiteral("CZ65 0800 0000 1920 0014 5399");
    v.pohyby = {pohyb(QDate(2024, 4, 6), -80000, "Záloha", "R1"), pohyb(QDate(2024, 4, 7), -25000, "Potraviny", "R2"),
                pohyb(QDate(2024, 4, 8), -9900, "Kurz", "R3", "EUR"), pohyb(QDate(2024, 4, 9), -30000, "Omyl", "R4")};
    return v;
}

// Money as the program shows it: "_" stands for the no-break space that groups thousands.
QString kc(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00a0));
}

// The window shown and active, as a person has it in front of them.
void ukaz(TFormImportVypisu &w)
{
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
}

Pohyb sProtistranou(Pohyb p, const QString &ucet, const QString &nazev = {})
{
    p.protiucet = ucet;
    p.protiucetNazev = nazev;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(Pohyb)

class TstImportOkno : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_cteniProgramu = TFormImportVypisu::cteni(); }
    void importByKeys();
    void csvMappingSetOnceByKeys();
    void importTakenBackByKeys();
    void refusedFileDropsThePreviousStatement();
    void accountChosenRememberedAndBalancesChecked();
    void csvFindsItsAccountAndMapping();
    void accountFoundByNumber_data();
    void accountFoundByNumber();
    void rowChoicesAndRulesByKeys();
    void rulesKeptInTheirDialogByKeys();
    void proposalShowsItsAmounts_data();
    void proposalShowsItsAmounts();
    void fileImportedBeforeKeepsWhatWasLeftOut();
    void failedImportProposedAnew();
    void gridInViewAt1024x768AndFolderKept();

private:
    TFormImportVypisu::Cteni m_cteniProgramu;
    std::unique_ptr<TestDatabase> m_platby; // planned and paid payments of the current account
};

void TstImportOkno::importByKeys()
{
    TestDatabase kniha;
    // The wallet (2) has the statement's account number; two planned payments of the same amount.
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                              "datum_splatnosti, castka_k_uhrade) VALUES (13, 2, '%1', '2024-01-01', '%2', 800)";
    exec(kniha, planovana.arg("Plyn", "2024-04-01"));
    exec(kniha, planovana.arg("Voda", "2024-04-08"));
    QTemporaryFile soubor;
    QVERIFY(soubor.open());
    soubor.write("výpis");
    soubor.close();

    TFormImportVypisu::cteni() = vypisTestu;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(!w.btnImportovat->isEnabled());
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QCOMPARE(w.hcUcet->Value(), QString("2"));
    QCOMPARE(w.tabulka, QApplication::focusWidget());
    const ImportModel *m = w.model();
    QCOMPARE(m->rowCount(), 4);
    QVERIFY2(m->radky().at(0).navrh().text.contains("Voda"), qPrintable(m->radky().at(0).navrh().text));
    QVERIFY(m->data(m->index(2, ImportModel::Navrh)).toString().contains("EUR"));

    // The first row: F2 opens its proposals, Down takes the other planned payment, Enter keeps it.
    QTest::keyClick(w.tabulka, Qt::Key_F2);
    auto *combo = w.tabulka->findChild<QComboBox *>("cbNavrh");
    QVERIFY(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return); // the view takes the choice once events are processed
    QTRY_VERIFY2(m->radky().at(0).navrh().text.contains("Plyn"), qPrintable(m->radky().at(0).navrh().text));
    // The last row is left out with the space bar.
    QTest::keyClick(w.tabulka, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.tabulka, Qt::Key_Space);
    QVERIFY(m->data(m->index(3, ImportModel::Navrh)).toString().startsWith("Vynecháno"));

    // A picture of the window for a look by eye, when asked for.
    const QString snimky = qEnvironmentVariable("HOSPODAR_SNIMKY");
    if (!snimky.isEmpty())
        w.grab().save(snimky + QStringLiteral("/import_vypisu.png"));

    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier); // an access letter clicks its button after a short press
    QTRY_COMPARE(zpravy.texts(), QStringList{"Importováno pohybů: 2 (úhrady plateb: 1, nové platby: 1, převody: 0)."});
    QCOMPARE(kniha.scalar("SELECT poznamka || ' ' || uhrazeno || ' ' || datum_uhrazeni FROM platba WHERE "
                          "datum_uhrazeni IS NOT NULL AND castka_k_uhrade IS NOT NULL")
                     .toString(),
             QString("Plyn 800.00 2024-04-06"));
    QCOMPARE(kniha.scalar("SELECT poznamka || ' ' || uhrazeno FROM platba WHERE castka_k_uhrade IS NULL").toString(),
             QString("Potraviny 250.00"));
    QCOMPARE(kniha.scalar("SELECT list(reference) FROM (SELECT reference FROM vypis_pohyb ORDER BY reference)")
                     .toString(),
             QString("R1,R2"));
    // Afterwards the grid shows every written row as imported.
    QVERIFY(m->data(m->index(1, ImportModel::Navrh)).toString().startsWith("Už importováno"));

    // The same file again: said once on loading; only the row left out can be imported, and left
    // out again nothing is written.
    zpravy.clear();
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QCOMPARE(zpravy.texts().size(), 1);
    QVERIFY2(zpravy.texts().at(0).endsWith("ostatní (1) tehdy zapsány nebyly a lze je importovat nyní."),
             qPrintable(zpravy.texts().at(0)));
    QTest::keyClick(w.tabulka, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.tabulka, Qt::Key_Space);
    QVERIFY(!w.btnImportovat->isEnabled());
    w.Importuj();
    QCOMPARE(zpravy.texts().at(1), QString("Tento výpis už byl importován, nic nebylo zapsáno."));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb").toInt(), 2);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), 3);
}

void TstImportOkno::csvMappingSetOnceByKeys()
{
    TestDatabase kniha;
    TFormImportVypisu::cteni() = m_cteniProgramu;
    QTemporaryDir slozka;
    QFile soubor(slozka.filePath("banka.csv"));
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.write("Datum;Částka;Protiúčet;VS;Zpráva;ID pohybu\n"
                 "6.4.2024;-250,00;123456789/0800;1234;Nájem;A1\n"
                 "7.4.2024;1500,50;;;\"Vrácení; přeplatek\";A2\n");
    soubor.close();

    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    const QString ucet = w.hcUcet->Value();
    // Alt and the field's access letter, then the column's number typed over what is there.
    const auto sloupec = [](Qt::Key pismeno, const QString &cislo) {
        QTest::keyClick(QApplication::focusWidget(), pismeno, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), cislo);
    };
    bool dialog = false;
    whenModal([&](QWidget *d) {
        dialog = true;
        QCOMPARE(QApplication::focusWidget(), child<QSpinBox>(d, "sbDatum"));
        sloupec(Qt::Key_D, "1");
        sloupec(Qt::Key_A, "2");
        sloupec(Qt::Key_T, "3");
        sloupec(Qt::Key_S, "4");
        sloupec(Qt::Key_J, "5");
        sloupec(Qt::Key_R, "9"); // the file has six columns
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(zpravy.texts(),
                     QStringList{"Počet sloupců v souboru je 6; sloupec 9 („Reference banky“) v něm není."});
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QSpinBox>(d, "sbReference")); // ready to be typed over
        QTest::keyClicks(QApplication::focusWidget(), "6");
        const auto *nahled = child<QTableWidget>(d, "twNahled");
        QCOMPARE(child<QLabel>(d, "lblChyba")->text(), QString());
        QCOMPARE(nahled->rowCount(), 2);
        QCOMPARE(nahled->item(0, 1)->text(), QString("-250,00"));
        QCOMPARE(nahled->item(1, 5)->text(), QString("Vrácení; přeplatek"));
        if (const QString snimky = qEnvironmentVariable("HOSPODAR_SNIMKY"); !snimky.isEmpty())
            d->grab().save(snimky + QStringLiteral("/mapovani_csv.png"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!d->isVisible());
    });
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QVERIFY(dialog);
    QCOMPARE(zpravy.texts().size(), 1);
    const auto overRadky = [](const TFormImportVypisu &okno) {
        const QList<Vypisy::RadekImportu> &radky = okno.model()->radky();
        QCOMPARE(radky.size(), 2);
        QCOMPARE(radky.at(0).pohyb.castkaHalere, qint64(-25000));
        QCOMPARE(radky.at(0).pohyb.protiucet, QString("123456789/0800"));
        QCOMPARE(radky.at(0).pohyb.vs, QString("1234"));
        QCOMPARE(radky.at(1).pohyb.castkaHalere, qint64(150050));
        QCOMPARE(radky.at(1).pohyb.reference, QString("A2"));
    };
    overRadky(w);
    QVERIFY(!kniha.scalar("SELECT csv_mapovani FROM ucet_banka WHERE id_ucet = " + ucet).toString().isEmpty());

    // Another time the account's mapping is remembered: the file is read with no dialog.
    TFormImportVypisu znovu(kniha.db());
    znovu.show();
    QCOMPARE(znovu.hcUcet->Value(), ucet);
    bool dialogZnovu = false;
    whenModal([&](QWidget *) { dialogZnovu = true; }, 300);
    QVERIFY(znovu.NactiSoubor(soubor.fileName()));
    QTest::qWait(400);
    QVERIFY(!dialogZnovu);
    overRadky(znovu);
}

// A GPC-like statement: its number has no bank code, it states both balances, one movement is
// in euros.
Vypis vypisBezKoduBanky(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    v.ucet = QStringLiteral("19-2000145399");
    v.pohyby = {pohyb(QDate(2024, 4, 6), -25000, "Nájem", "R1"), pohyb(QDate(2024, 4, 8), -4290, "Kurz", "R2", "EUR")};
    v.pocatecni = {0, QDate(2024, 4, 5), {}};
    v.konecny = {-25000, QDate(2024, 4, 30), {}};
    return v;
}

Vypis dalsiVypisBezKoduBanky(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    v.ucet = QStringLiteral("19-2000145399");
    v.pohyby = {pohyb(QDate(2024, 5, 6), -10000, "Kadeřník", "R3")};
    v.konecny = {-35000, QDate(2024, 5, 31), {}};
    return v;
}

void TstImportOkno::accountChosenRememberedAndBalancesChecked()
{
    TestDatabase kniha;
    QTemporaryFile soubor;
    QVERIFY(soubor.open());
    soubor.write("výpis");
    soubor.close();
    ScriptedMessages zpravy;
    // From the grid, Shift+Tab goes back to the account, whose list the arrows move in.
    const auto vyberUcet = [](TFormImportVypisu &w, Qt::Key sipka) {
        w.tabulka->setFocus();
        for (int i = 0; i < 6 && QApplication::focusWidget() != w.hcUcet; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.hcUcet);
        QTest::keyClick(w.hcUcet, sipka);
    };

    // No account has the number: the window says so, the user picks the wallet by keys.
    TFormImportVypisu::cteni() = vypisBezKoduBanky;
    {
        TFormImportVypisu w(kniha.db());
        w.resize(1000, 600);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(w.NactiSoubor(soubor.fileName()));
        QCOMPARE(w.hcUcet->Value(), QString("1"));
        QVERIFY2(w.lblVypis->text().contains("Číslo účtu výpisu 19-2000145399 nemá v knize žádný účet"),
                 qPrintable(w.lblVypis->text()));
        // The euro movement shows its own currency and is not imported.
        const ImportModel *m = w.model();
        QCOMPARE(m->data(m->index(1, ImportModel::Castka)).toString(), QString("-42,90 EUR"));
        QVERIFY(!m->radky().at(1).zapise());
        vyberUcet(w, Qt::Key_Down);
        QCOMPARE(w.hcUcet->Value(), QString("2"));
        QVERIFY2(w.lblVypis->text().contains("Počáteční zůstatek k 05.04.2024: výpis 0,00 Kč, kniha 0,00 Kč; konečný "
                                             "k 30.04.2024: výpis -250,00 Kč, kniha 0,00 Kč."),
                 qPrintable(w.lblVypis->text()));
        QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(zpravy.texts().size(), 1);
        QVERIFY2(zpravy.texts().at(0).endsWith("\nZůstatek souhlasí s výpisem."), qPrintable(zpravy.texts().at(0)));
        QCOMPARE(kniha.scalar("SELECT cislo FROM ucet_banka WHERE id_ucet = 2").toString(), QString("19-2000145399"));
        QVERIFY(!w.lblVypis->text().contains("nemá v knize"));
    }

    // The next statement finds the wallet by itself. Taken by hand to the current account, which
    // has another number, it asks first: "no" writes nothing, "yes" imports and tells the
    // difference of the balances.
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (1, '1234567890/0100')");
    TFormImportVypisu::cteni() = dalsiVypisBezKoduBanky;
    QTemporaryFile dalsi;
    QVERIFY(dalsi.open());
    dalsi.write("další výpis");
    dalsi.close();
    zpravy.clear();
    zpravy.answer(false);
    zpravy.answer(true);
    TFormImportVypisu w(kniha.db());
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(w.NactiSoubor(dalsi.fileName()));
    QCOMPARE(w.hcUcet->Value(), QString("2"));
    vyberUcet(w, Qt::Key_Up);
    QCOMPARE(w.hcUcet->Value(), QString("1"));
    const int plateb = kniha.scalar("SELECT count(*) FROM platba").toInt();
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 1);
    QCOMPARE(zpravy.messages().at(0).kind, QString("Q"));
    QCOMPARE(zpravy.texts().at(0), QString("Výpis je z účtu 19-2000145399, ale vybraný účet „Běžný účet“ má číslo "
                                           "1234567890/0100. Importovat výpis přesto do účtu „Běžný účet“?"));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), plateb);
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 3);
    QVERIFY2(zpravy.texts().at(2).endsWith("\nKonečný zůstatek k 31.05.2024 nesouhlasí: podle výpisu -350,00 Kč, v "
                                           "knize -100,00 Kč (rozdíl -250,00 Kč)."),
             qPrintable(zpravy.texts().at(2)));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba WHERE id_ucet = 1").toInt(), 1);
    // The account that had its own number keeps it.
    QCOMPARE(kniha.scalar("SELECT cislo FROM ucet_banka WHERE id_ucet = 1").toString(), QString("1234567890/0100"));
}

// A CSV export that names its account above the columns is read with that account's mapping,
// whichever account was chosen before.
void TstImportOkno::csvFindsItsAccountAndMapping()
{
    TestDatabase kniha;
    TFormImportVypisu::cteni() = m_cteniProgramu;
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    MapovaniCsv m;
    m.sloupecDatum = 0;
    m.sloupecCastka = 1;
    m.sloupecMena = 2;
    m.radkuHlavicky = 2;
    KnihaProImport(kniha.db()).ulozMapovani(2, m);
    QTemporaryDir slozka;
    QFile soubor(slozka.filePath("pohyby.csv"));
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.write("Pohyby na účtu 19-2000145399/0800\nDatum;Částka;Měna\n6.4.2024;-250,00;CZK\n7.4.2024;-42,90;EUR\n");
    soubor.close();

    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.show();
    QCOMPARE(w.hcUcet->Value(), QString("1"));
    bool dialog = false;
    whenModal([&](QWidget *) { dialog = true; }, 300);
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QTest::qWait(400);
    QVERIFY(!dialog);
    QCOMPARE(w.hcUcet->Value(), QString("2"));
    const ImportModel *model = w.model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(1, ImportModel::Castka)).toString(), QString("-42,90 EUR"));
    QVERIFY(!model->radky().at(1).zapise());
    QVERIFY(zpravy.texts().isEmpty());
}

void TstImportOkno::accountFoundByNumber_data()
{
    QTest::addColumn<QString>("bezny"); // the number kept for the current account (1), if any
    QTest::addColumn<QString>("penezenka"); // and for the wallet (2)
    QTest::addColumn<QString>("vypis");
    QTest::addColumn<int>("ucet");

    QTest::newRow("GPC bez kódu banky k úplnému číslu") << ""
                                                        << "19-2000145399/0800"
                                                        << "0000192000145399" << 2;
    QTest::newRow("IBAN k českému číslu") << ""
                                          << "19-2000145399/0800"
                                          << "CZ65 0800 0000 1920 0014 5399" << 2;
    QTest::newRow("úplné číslo k zapamatovanému bez kódu") << ""
                                                           << "19-2000145399"
                                                           << "19-2000145399/0800" << 2;
    QTest::newRow("úplné číslo přednost před bez kódu") << "19-2000145399"
                                                        << "19-2000145399/0800"
                                                        << "19-2000145399/0800" << 2;
    QTest::newRow("bez kódu u dvou bank: nelze rozhodnout") << "19-2000145399/0100"
                                                            << "19-2000145399/0800"
                                                            << "19-2000145399" << -1;
    QTest::newRow("jiná banka") << ""
                                << "19-2000145399/0800"
                                << "19-2000145399/0100" << -1;
    QTest::newRow("žádný účet číslo nemá") << ""
                                           << ""
                                           << "19-2000145399" << -1;
    QTest::newRow("není číslo") << ""
                                << "19-2000145399/0800"
                                << "Můj účet" << -1;
}

void TstImportOkno::accountFoundByNumber()
{
    QFETCH(QString, bezny);
    QFETCH(QString, penezenka);
    QFETCH(QString, vypis);
    QFETCH(int, ucet);
    TestDatabase kniha;
    if (!bezny.isEmpty())
        exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (1, '" + bezny + "')");
    if (!penezenka.isEmpty())
        exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '" + penezenka + "')");
    QCOMPARE(UcetVypisu(kniha.db()).najdi(vypis), ucet);
}

// An import taken back from the history by keys: the book is as before, the same statement is
// proposed again as new.
void TstImportOkno::importTakenBackByKeys()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    exec(kniha, "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                "castka_k_uhrade) VALUES (13, 2, 'Voda', '2024-01-01', '2024-04-08', 800)");
    const QString predtim = kniha.scalar("SELECT list(id_platba || ':' || coalesce(uhrazeno, 'N') || ':' || "
                                         "coalesce(datum_uhrazeni, 'N')) FROM platba")
                                    .toString();
    QTemporaryFile soubor;
    QVERIFY(soubor.open());
    soubor.write("výpis");
    soubor.close();
    TFormImportVypisu::cteni() = vypisTestu;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.resize(1000, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 1);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb").toInt(), 3);

    zpravy.clear();
    zpravy.answer(true); // "Vrátit import ...?"
    int radkuHistorie = -1;
    whenModal([&](QWidget *d) {
        auto *historie = d->findChild<QTableWidget *>("tabulkaHistorie");
        QVERIFY(historie);
        radkuHistorie = historie->rowCount();
        QCOMPARE(QApplication::focusWidget(), historie);
        QTest::keyClick(d, Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(historie->rowCount(), 0);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(radkuHistorie, 1);
    QTRY_COMPARE(zpravy.texts().size(), 2);
    QVERIFY2(zpravy.texts().at(0).startsWith("Vrátit import výpisu"), qPrintable(zpravy.texts().at(0)));
    QCOMPARE(zpravy.texts().at(1), QString("Import byl vrácen. Výpis lze importovat znovu."));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb").toInt(), 0);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_import").toInt(), 0);
    QCOMPARE(kniha.scalar("SELECT list(id_platba || ':' || coalesce(uhrazeno, 'N') || ':' || "
                          "coalesce(datum_uhrazeni, 'N')) FROM platba")
                     .toString(),
             predtim);
    // The window proposes the statement anew.
    QTRY_VERIFY(w.btnImportovat->isEnabled());
    QVERIFY2(w.model()->radky().at(0).navrh().text.contains("Voda"), qPrintable(w.model()->radky().at(0).navrh().text));
}

// A file refused after a good one leaves nothing of the good one to be imported by mistake.
void TstImportOkno::refusedFileDropsThePreviousStatement()
{
    TestDatabase kniha;
    // An XML statement, so that no CSV mapping is asked for.
    QTemporaryFile soubor(QDir::tempPath() + QStringLiteral("/vypis-XXXXXX.xml"));
    QVERIFY(soubor.open());
    soubor.write("<?xml version=\"1.0\"?><Document/>");
    soubor.close();
    TFormImportVypisu::cteni() = vypisTestu;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.show();
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QVERIFY(w.btnImportovat->isEnabled());

    TFormImportVypisu::cteni() = [](const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &) {
        Vypis v;
        v.chyba = QStringLiteral("Soubor není výpis.");
        return v;
    };
    QVERIFY(!w.NactiSoubor(soubor.fileName()));
    QCOMPARE(zpravy.texts(), QStringList{QStringLiteral("Soubor není výpis.")});
    QVERIFY(!w.btnImportovat->isEnabled());
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.edSoubor->text().isEmpty());
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb").toInt(), 0);
}

// The wallet's statement: the car insurance planned on the current account, paid from the
// wallet, and a purchase; its closing balance is what the book must come to.
Vypis vypisPenezenky(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    v.ucet = QStringLiteral("19-2000145399/0800");
    Pohyb nakup = pohyb(QDate(2024, 4, 7), -34900, "Nákup", "P2");
    nakup.protiucetNazev = QStringLiteral("ALBERT 1234 PRAHA");
    v.pohyby = {pohyb(QDate(2024, 4, 6), -120000, "Pojistka auto", "P1"), nakup};
    v.konecny = {-154900, QDate(2024, 4, 30), {}};
    return v;
}

Vypis dalsiVypisPenezenky(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    v.ucet = QStringLiteral("19-2000145399/0800");
    Pohyb nakup = pohyb(QDate(2024, 5, 3), -12000, {}, "P3");
    nakup.protiucetNazev = QStringLiteral("Albert Kladno");
    v.pohyby = {nakup};
    return v;
}

// A row's proposal changed to a planned payment of another account from the searchable list,
// a new payment's category and company changed and remembered as a rule, the balance checked
// after the import (the moved payment counts in the wallet), and the rule proposing the next
// statement's purchase.
void TstImportOkno::rowChoicesAndRulesByKeys()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Albert', 'A')");
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Lidl', 'A')");
    const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                              "datum_splatnosti, castka_k_uhrade) VALUES (%1, 1, '%2', '2024-01-01', '%3', %4)";
    const QString pojisteni = kniha.scalar("SELECT id_kategorie FROM kategorie WHERE nazev = 'Pojištění'").toString();
    exec(kniha, planovana.arg(pojisteni, "Pojistka auto", "2024-07-15", "1200"));
    exec(kniha, planovana.arg(pojisteni, "Pojistka domu", "2024-08-15", "2500"));
    const int pojistka = kniha.scalar("SELECT id_platba FROM platba WHERE poznamka = 'Pojistka auto'").toInt();
    QTemporaryFile soubor;
    QVERIFY(soubor.open());
    soubor.write("výpis peněženky");
    soubor.close();

    TFormImportVypisu::cteni() = vypisPenezenky;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    w.resize(1024, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QCOMPARE(w.hcUcet->Value(), QString("2"));
    const ImportModel *m = w.model();
    // The current account's bill is due in July: not proposed for the wallet's April movement.
    QCOMPARE(int(m->radky().at(0).navrh().druh), int(Vypisy::DruhNavrhu::NovaPlatba));

    // F3: the list of every unpaid payment, narrowed by typing, Enter takes the one shown.
    int nabidnuto = -1;
    int zobrazeno = -1;
    whenModal([&](QWidget *d) {
        auto *seznam = child<QTableWidget>(d, "tabulkaPlateb");
        nabidnuto = seznam->rowCount();
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "edHledat"));
        QTest::keyClicks(QApplication::focusWidget(), "pojistka");
        QCOMPARE(seznam->item(seznam->currentRow(), 2)->text(), QString("Pojistka auto")); // its amount first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(seznam->item(seznam->currentRow(), 2)->text(), QString("Pojistka domu"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClicks(QApplication::focusWidget(), " 1200 bezny");
        zobrazeno = 0;
        for (int r = 0; r < seznam->rowCount(); ++r)
            zobrazeno += seznam->isRowHidden(r) ? 0 : 1;
        QCOMPARE(seznam->item(seznam->currentRow(), 5)->text(), QString("Běžný účet"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(w.tabulka, Qt::Key_F3);
    QTRY_COMPARE(zobrazeno, 1);
    QCOMPARE(nabidnuto, 2);
    QCOMPARE(m->radky().at(0).navrh().id_platba, pojistka);
    QVERIFY2(m->radky().at(0).navrh().text.contains("přesune se z účtu Běžný účet"),
             qPrintable(m->radky().at(0).navrh().text));

    // F4 on the purchase: the category and company by keys, and a rule of a shorter text.
    QTest::keyClick(w.tabulka, Qt::Key_Down);
    whenModal([&](QWidget *d) {
        QCOMPARE(QApplication::focusWidget(), child<THtmlCombo>(d, "hcKategorie"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J); // "Jídlo"
        QTest::keyClick(d, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A); // "Albert"
        QCOMPARE(child<QLineEdit>(d, "edPravidlo")->text(), QString("ALBERT 1234 PRAHA"));
        QVERIFY(!child<QLineEdit>(d, "edPravidlo")->isEnabled());
        QTest::keyClick(d, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(child<QCheckBox>(d, "chbPravidlo")->isChecked());
        QTest::keyClick(d, Qt::Key_T, Qt::AltModifier);
        replaceText(child<QLineEdit>(d, "edPravidlo"), "albert");
        QTest::keyClick(d, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!d->isVisible());
    });
    QTest::keyClick(w.tabulka, Qt::Key_F4);
    QTRY_COMPARE(m->radky().at(1).navrh().text, QString("Nová platba: Jídlo, Albert (podle pravidla)"));
    QCOMPARE(kniha.scalar("SELECT text || ':' || kde FROM pravidlo_importu").toString(), QString("albert:O"));
    // A row that settles a payment has no category of its own to change.
    QTest::keyClick(w.tabulka, Qt::Key_Up);
    QTest::keyClick(w.tabulka, Qt::Key_F4);
    QCOMPARE(zpravy.texts().size(), 1);
    QVERIFY2(zpravy.texts().at(0).startsWith("Kategorii, firmu a poznámku lze změnit jen"),
             qPrintable(zpravy.texts().at(0)));

    zpravy.clear();
    QApplication::setActiveWindow(&w); // the dialogs took it
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts(), QStringList{"Importováno pohybů: 2 (úhrady plateb: 1, nové platby: 1, převody: 0).\n"
                                             "Zůstatek souhlasí s výpisem."});
    QCOMPARE(kniha.scalar(QString("SELECT id_ucet || ':' || uhrazeno FROM platba WHERE id_platba = %1").arg(pojistka))
                     .toString(),
             QString("2:1200.00"));
    QCOMPARE(kniha.scalar("SELECT k.nazev || ':' || f.nazev || ':' || p.poznamka FROM platba p JOIN kategorie k ON "
                          "k.id_kategorie = p.id_kategorie JOIN firma f ON f.id_firma = p.id_firma")
                     .toString(),
             QString("Jídlo:Albert:Nákup"));

    // The next statement: the rule proposes the purchase by the counterparty's name.
    TFormImportVypisu::cteni() = dalsiVypisPenezenky;
    QTemporaryFile dalsi;
    QVERIFY(dalsi.open());
    dalsi.write("další výpis peněženky");
    dalsi.close();
    zpravy.clear();
    QVERIFY(w.NactiSoubor(dalsi.fileName()));
    QCOMPARE(m->radky().at(0).navrh().text, QString("Nová platba: Jídlo, Albert (podle pravidla)"));
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 1);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba p JOIN firma f ON f.id_firma = p.id_firma WHERE f.nazev = "
                          "'Albert' AND p.uhrazeno = 120")
                     .toInt(),
             1);
}

// The rules dialog opened from the import window: a rule added, changed, and deleted only after
// the question, whose default answer is "Ne".
void TstImportOkno::rulesKeptInTheirDialogByKeys()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Lidl', 'A')");
    ScriptedMessages zpravy;
    zpravy.answer(false);
    zpravy.answer(true);
    TFormImportVypisu w(kniha.db());
    w.show();
    QApplication::setActiveWindow(&w);
    QStringList radky;
    const auto obsah = [&radky](QTableWidget *t) {
        radky.clear();
        for (int r = 0; r < t->rowCount(); ++r)
            radky << t->item(r, 0)->text() + '|' + t->item(r, 1)->text() + '|' + t->item(r, 2)->text() + '|'
                             + t->item(r, 3)->text();
    };
    bool hotovo = false;
    whenModal([&](QWidget *d) {
        auto *tabulka = child<QTableWidget>(d, "tabulkaPravidel");
        QCOMPARE(QApplication::focusWidget(), tabulka);
        // Insert: a new rule, its text, the category and company by keys.
        whenModal([&](QWidget *e) {
            QTest::keyClicks(QApplication::focusWidget(), "lidl");
            QTest::keyClick(e, Qt::Key_K, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_J);
            QTest::keyClick(e, Qt::Key_F, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L);
            if (const QString snimky = qEnvironmentVariable("HOSPODAR_SNIMKY"); !snimky.isEmpty())
                e->grab().save(snimky + QStringLiteral("/pravidlo_importu.png"));
            QTest::keyClick(e, Qt::Key_U, Qt::AltModifier);
            QTRY_VERIFY(!e->isVisible());
        });
        QTest::keyClick(tabulka, Qt::Key_Insert);
        QTRY_COMPARE(tabulka->rowCount(), 1);
        obsah(tabulka);
        QCOMPARE(radky, QStringList{"lidl|ve zprávě i v názvu protistrany|Jídlo|Lidl"});
        // Enter: changed to look only at the counterparty, with no company.
        whenModal([&](QWidget *e) {
            QTest::keyClick(e, Qt::Key_H, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(e, Qt::Key_F, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(e, Qt::Key_U, Qt::AltModifier);
            QTRY_VERIFY(!e->isVisible());
        });
        QTest::keyClick(tabulka, Qt::Key_Return);
        QTRY_VERIFY(QApplication::activeModalWidget() == d);
        obsah(tabulka);
        QCOMPARE(radky, QStringList{"lidl|jen v názvu protistrany|Jídlo|"});
        // Delete: "Ne" keeps it, "Ano" deletes it.
        QTest::keyClick(tabulka, Qt::Key_Delete);
        QCOMPARE(tabulka->rowCount(), 1);
        QTest::keyClick(tabulka, Qt::Key_Delete);
        QCOMPARE(tabulka->rowCount(), 0);
        hotovo = true;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(hotovo);
    QCOMPARE(zpravy.messages().size(), 2);
    for (const RecordedMessage &otazka : zpravy.messages()) {
        QCOMPARE(otazka.kind, QString("Q"));
        QCOMPARE(otazka.defaultButton, QString("&Ne"));
        QCOMPARE(otazka.text, QString("Smazat pravidlo „lidl“ (Jídlo, jen v názvu protistrany)?"));
    }
    QCOMPARE(kniha.scalar("SELECT count(*) FROM pravidlo_importu").toInt(), 0);
}

void TstImportOkno::proposalShowsItsAmounts_data()
{
    QTest::addColumn<Pohyb>("p");
    QTest::addColumn<QString>("navrh"); // the cell, whole
    QTest::addColumn<QString>("popis"); // a part of the tooltip
    QTest::addColumn<QString>("protistrana");
    QTest::addColumn<QString>("castka");
    QTest::newRow("settled in full")
            << sProtistranou(pohyb(QDate(2024, 4, 7), -80000, {}, "A1"), " 2345678/0100 ")
            << kc("Úhrada: Voda (spl. 8.4.2024) 800,00 Kč, zbývá 0,00 Kč (+1 další)")
            << kc("Úhrada: platba „Voda“ se splatností 8.4.2024, k úhradě 800,00 Kč, tímto pohybem 800,00 Kč, po "
                  "úhradě zbývá 0,00 Kč.\n\nDalší návrhy (Enter nebo F2):\n• Nová platba")
            << "2345678/0100" << kc("-800,00 Kč");
    QTest::newRow("second instalment")
            << pohyb(QDate(2024, 5, 2), -500000, {}, "A2")
            << kc("Doplatek: Nájem (spl. 1.5.2024) 9_000,00 Kč, dříve 4_000,00 Kč, zbývá 0,00 Kč (+1 další)")
            << kc("k úhradě 9_000,00 Kč, dříve uhrazeno 4_000,00 Kč, tímto pohybem 5_000,00 Kč, po úhradě zbývá "
                  "0,00 Kč.")
            << "" << kc("-5_000,00 Kč");
    QTest::newRow("in part") << pohyb(
            QDate(2024, 3, 10), -50000, "Elektřina březen",
            "A3") << kc("Částečná úhrada: Elektřina (spl. 10.3.2024) 1_500,00 Kč, zbývá 1_000,00 Kč (+1 další)")
                             << kc("tímto pohybem 500,00 Kč, po úhradě zbývá 1_000,00 Kč.") << "" << kc("-500,00 Kč");
    QTest::newRow("overpaid") << pohyb(
            QDate(2024, 5, 20), -55000, "Internet",
            "A4") << kc("Úhrada s přeplatkem: Internet (spl. 20.5.2024) 500,00 Kč, přeplatek 50,00 Kč (+1 další)")
                              << kc("tímto pohybem 550,00 Kč, přeplatek 50,00 Kč.") << "" << kc("-550,00 Kč");
    QTest::newRow("already in the book")
            << pohyb(QDate(2024, 5, 4), -45600, {}, "A5")
            << kc("Už v knize: Nákup (456,00 Kč, zaplaceno 3.5.2024) (+1 další)")
            << kc("Pohyb už je v knize jako platba „Nákup“ na 456,00 Kč zaplacená 3.5.2024") << "" << kc("-456,00 Kč");
    QTest::newRow("two bills alike")
            << pohyb(QDate(2024, 6, 5), -120000, {}, "A6")
            << kc("Úhrada: Pojistka (spl. 5.6.2024) 1_200,00 Kč, zbývá 0,00 Kč (+2 další)")
            << kc("• Úhrada: Pojistka auto (spl. 5.6.2024) 1_200,00 Kč, zbývá 0,00 Kč\n• Nová platba") << ""
            << kc("-1_200,00 Kč");
    QTest::newRow("only a new payment") << sProtistranou(pohyb(QDate(2024, 7, 1), -123450, {}, "A7"),
                                                         "de89370400440532013000", "Obchod")
                                        << "Nová platba: Ostatní nezařaditelné výdaje"
                                        << "Nová platba: Ostatní nezařaditelné výdaje"
                                        << "Obchod, DE89 3704 0044 0532 0130 00" << kc("-1_234,50 Kč");
    QTest::newRow("Czech IBAN of the counterparty")
            << sProtistranou(pohyb(QDate(2024, 7, 1), 1234567, {}, "A8"), "CZ6508000000192000145399")
            << "Nová platba: Vedlejší příjem"
            << ""
            << "CZ65 0800 0000 1920 0014 5399" << kc("12_345,67 Kč");
}

void TstImportOkno::proposalShowsItsAmounts()
{
    QFETCH(Pohyb, p);
    QFETCH(QString, navrh);
    QFETCH(QString, popis);
    QFETCH(QString, protistrana);
    QFETCH(QString, castka);
    if (!m_platby) {
        m_platby = std::make_unique<TestDatabase>();
        const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                                  "datum_splatnosti, castka_k_uhrade, uhrazeno) VALUES (13, 1, '%1', '2024-01-01', "
                                  "'%2', %3, %4)";
        exec(*m_platby, planovana.arg("Voda", "2024-04-08", "800", "NULL"));
        exec(*m_platby, planovana.arg("Nájem", "2024-05-01", "9000", "4000"));
        exec(*m_platby, planovana.arg("Internet", "2024-05-20", "500", "NULL"));
        exec(*m_platby, planovana.arg("Elektřina", "2024-03-10", "1500", "NULL"));
        exec(*m_platby, planovana.arg("Pojistka", "2024-06-05", "1200", "NULL"));
        exec(*m_platby, planovana.arg("Pojistka auto", "2024-06-05", "1200", "NULL"));
        exec(*m_platby, "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_uhrazeni, "
                        "uhrazeno, rozdil) VALUES (15, 1, 'Nákup', '2024-05-03', '2024-05-03', 456, 456)");
    }
    const Vypisy::KnihaUctu kniha = Vypisy::NactiKnihu(m_platby->db(), 1, "otisk", p.datum, p.datum);
    ImportModel model;
    QAbstractItemModelTester tester(&model);
    model.nastav(Vypisy::Navrhni({p}, kniha));
    QCOMPARE(model.data(model.index(0, ImportModel::Navrh)).toString(), navrh);
    const QString tooltip = model.data(model.index(0, ImportModel::Navrh), Qt::ToolTipRole).toString();
    QVERIFY2(tooltip.contains(popis), qPrintable(tooltip));
    QCOMPARE(model.data(model.index(0, ImportModel::Protistrana)).toString(), protistrana);
    QCOMPARE(model.data(model.index(0, ImportModel::Castka)).toString(), castka);
}

// A file imported with a row left out: loaded again it says so once, and the row left out is
// imported from it; that later import is taken back on its own.
void TstImportOkno::fileImportedBeforeKeepsWhatWasLeftOut()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    QTemporaryFile soubor;
    QVERIFY(soubor.open() && soubor.write("výpis") > 0);
    soubor.close();
    TFormImportVypisu::cteni() = vypisTestu;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    ukaz(w);
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QVERIFY(zpravy.texts().isEmpty());
    QTest::keyClick(w.tabulka, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.tabulka, Qt::Key_Space);
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 1);

    const auto nactiZnovu = [&]() -> QString {
        zpravy.clear();
        if (!w.NactiSoubor(soubor.fileName()))
            return "nenačteno";
        return zpravy.texts().size() == 1 ? zpravy.texts().first() : zpravy.texts().join(" | ");
    };
    QString zprava = nactiZnovu();
    QVERIFY2(zprava.startsWith("Tento výpis už byl importován ")
                     && zprava.endsWith(" do účtu „Peněženka“. Pohyby, které už v knize jsou, jsou označeny „Už "
                                        "importováno“ (2); ostatní (1) tehdy zapsány nebyly a lze je importovat nyní."),
             qPrintable(zprava));
    const ImportModel *m = w.model();
    QVERIFY(!m->radky().at(0).zapise());
    QVERIFY(m->radky().at(3).zapise());
    QVERIFY(w.btnImportovat->isEnabled());
    zpravy.clear();
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts(), QStringList{"Importováno pohybů: 1 (úhrady plateb: 0, nové platby: 1, převody: 0)."});
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba WHERE poznamka = 'Omyl'").toInt(), 1);
    QCOMPARE(kniha.scalar("SELECT count(DISTINCT otisk) FROM vypis_import").toInt(), 2);

    zprava = nactiZnovu();
    QVERIFY2(zprava.startsWith("Tento výpis už byl importován 2krát, naposledy ")
                     && zprava.endsWith("Všechny jeho pohyby, které lze importovat, už v knize jsou; není co "
                                        "importovat."),
             qPrintable(zprava));
    QVERIFY(!w.btnImportovat->isEnabled());

    // The later import taken back alone: the first stays, the row is to be imported again.
    const int pozdejsi = kniha.scalar("SELECT max(id_vypis_import) FROM vypis_import").toInt();
    QVERIFY(Vypisy::VratImport(kniha.db(), pozdejsi).ok);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb").toInt(), 2);
    zprava = nactiZnovu();
    QVERIFY2(zprava.endsWith("(2); ostatní (1) tehdy zapsány nebyly a lze je importovat nyní."), qPrintable(zprava));
    QVERIFY(w.model()->radky().at(3).zapise());

    // The number belongs to the current account after all: the file was imported into the wrong
    // one, and the message says which to take back first.
    exec(kniha, "UPDATE ucet_banka SET id_ucet = 1 WHERE id_ucet = 2");
    zprava = nactiZnovu();
    QVERIFY2(zprava.endsWith("Do účtu „Běžný účet“ ho nelze importovat, dokud je v účtu „Peněženka“. Patří-li výpis "
                             "sem, vraťte nejdříve import z účtu „Peněženka“ (Historie importů u toho účtu) a načtěte "
                             "výpis znovu."),
             qPrintable(zprava));
    // Nothing of it is offered to the wrong account: the money would count twice.
    for (const Vypisy::RadekImportu &r : w.model()->radky())
        QVERIFY(!r.zapise());
    QVERIFY(!w.btnImportovat->isEnabled());
}

// A payment settled elsewhere between the proposals and "Importovat": nothing written, the
// message names the payment without blaming anyone, and the proposals are made again.
void TstImportOkno::failedImportProposedAnew()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    exec(kniha, "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                "castka_k_uhrade) VALUES (13, 2, 'Voda', '2024-01-01', '2024-04-08', 800)");
    QTemporaryFile soubor;
    QVERIFY(soubor.open() && soubor.write("výpis") > 0);
    soubor.close();
    TFormImportVypisu::cteni() = vypisTestu;
    ScriptedMessages zpravy;
    TFormImportVypisu w(kniha.db());
    ukaz(w);
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QVERIFY(w.model()->radky().at(0).navrh().text.startsWith("Úhrada: Voda"));
    exec(kniha, "UPDATE platba SET uhrazeno = 800, rozdil = 0, datum_uhrazeni = '2024-04-05' WHERE poznamka = 'Voda'");

    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts().size(), 1);
    const QString zprava = zpravy.texts().first();
    QVERIFY2(zprava.startsWith(kc("Platba „Voda“ (splatnost 8.4.2024, 800,00 Kč) byla mezitím uhrazena jinde v "
                                  "programu nebo na jiném počítači, pohyb 6.4.2024 -800,00 Kč"))
                     && zprava.endsWith("Návrhy byly připraveny znovu podle knihy: zkontrolujte je a importujte znovu.")
                     && !zprava.contains("uživatel"),
             qPrintable(zprava));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_import").toInt(), 0);
    // The grid now shows the book as it is: the movement is the payment settled meanwhile.
    QVERIFY2(w.model()->radky().at(0).navrh().text.startsWith(kc("Už v knize: Voda (800,00 Kč, zaplaceno 5.4.2024)")),
             qPrintable(w.model()->radky().at(0).navrh().text));
    zpravy.clear();
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(zpravy.texts(), QStringList{"Importováno pohybů: 3 (úhrady plateb: 0, nové platby: 2, převody: 0, "
                                             "už v knize: 1)."});
}

// A statement whose counterparties and messages are long.
Vypis vypisDlouhy(const QString &, const SouborVypisuNacteny &, const std::optional<MapovaniCsv> &)
{
    Vypis v;
    for (int i = 0; i < 12; ++i) {
        Pohyb p = pohyb(QDate(2024, 4, 1 + i), -123456 * (i + 1),
                        QStringLiteral("Platba za služby podle smlouvy číslo %1 za měsíc duben, doplatek a poplatky")
                                .arg(2024000 + i),
                        QStringLiteral("D%1").arg(i));
        p.protiucet = QStringLiteral("CZ6508000000192000145399");
        p.protiucetNazev = QStringLiteral("Společenství vlastníků jednotek domu Na Příkopě %1").arg(i);
        v.pohyby.append(p);
    }
    return v;
}

// In the program's window at 1024 x 768 the day, the amount and the proposal stay in view however
// long the texts; the file dialog opens where the last statement was taken from, after a restart
// too.
void TstImportOkno::gridInViewAt1024x768AndFolderKept()
{
    TestHlavniOkno app;
    TFormHlavni &hlavni = app.hlavni();
    hlavni.showNormal();
    hlavni.resize(1024, 768);
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath("duben.gpc");
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.write("výpis");
    soubor.close();
    TFormImportVypisu::cteni() = vypisDlouhy;
    // A bill the first movement settles, two alike for the fourth, a payment typed by hand for
    // the second: the proposals' long texts.
    const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                              "datum_splatnosti, castka_k_uhrade) VALUES (13, 1, '%1', '2024-03-01', '%2', %3)";
    app.exec(planovana.arg("Služby domu duben", "2024-04-01", "1234.56"));
    app.exec(planovana.arg("Fond oprav", "2024-04-05", "4938.24"));
    app.exec(planovana.arg("Fond oprav garáž", "2024-04-05", "4938.24"));
    app.exec("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_uhrazeni, uhrazeno, rozdil) "
             "VALUES (13, 1, 'Voda za březen', '2024-04-01', '2024-04-01', 2469.12, 2469.12)");

    TFormImportVypisu *okno = UImportVypisu::Otevri(hlavni);
    const auto vyberSoubor = [](TFormImportVypisu *w) {
        w->btnVybrat->setFocus();
        QTest::keyClick(w->btnVybrat, Qt::Key_Space);
    };
    QString vychozi;
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        QVERIFY(dialog);
        vychozi = dialog->directory().absolutePath();
        QTest::keyClicks(QApplication::focusWidget(), cesta);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    vyberSoubor(okno);
    QTRY_COMPARE(okno->model()->rowCount(), 12);
    QVERIFY(vychozi != QDir(slozka.path()).absolutePath());
    QVERIFY(okno->model()->radky().at(3).navrh().text.startsWith("Úhrada: Fond oprav ("));
    QTest::qWait(50);

    QVERIFY(hlavni.width() <= 1024);
    const QHeaderView *hlavicka = okno->tabulka->horizontalHeader();
    const QAbstractItemView *pohled = okno->tabulka;
    const int sirka = okno->tabulka->viewport()->width();
    QVERIFY2(sirka < 1024 && sirka > 600, qPrintable(QString::number(sirka)));
    for (const int sloupec : {ImportModel::Datum, ImportModel::Castka})
        QVERIFY(hlavicka->sectionViewportPosition(sloupec) + hlavicka->sectionSize(sloupec) <= sirka);
    QVERIFY(hlavicka->sectionSize(ImportModel::Castka) >= pohled->sizeHintForColumn(ImportModel::Castka));
    // The proposal takes the rest: at least a third of the grid.
    QVERIFY2(sirka - hlavicka->sectionViewportPosition(ImportModel::Navrh) >= sirka / 3,
             qPrintable(QString::number(hlavicka->sectionViewportPosition(ImportModel::Navrh))));
    QCOMPARE(hlavicka->sectionViewportPosition(ImportModel::Navrh) + hlavicka->sectionSize(ImportModel::Navrh), sirka);
    // What the narrow columns cut is whole in the tooltip.
    const QModelIndex zprava = okno->model()->index(0, ImportModel::Zprava);
    QVERIFY(pohled->sizeHintForColumn(ImportModel::Zprava) > hlavicka->sectionSize(ImportModel::Zprava));
    QCOMPARE(zprava.data(Qt::ToolTipRole).toString(), zprava.data().toString());
    if (const QString snimky = qEnvironmentVariable("HOSPODAR_SNIMKY"); !snimky.isEmpty())
        hlavni.grab().save(snimky + QStringLiteral("/import_vypisu_1024x768.png"));

    app.znovuSpust();
    okno = UImportVypisu::Otevri(app.hlavni());
    vychozi.clear();
    whenModal([&](QWidget *d) {
        vychozi = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    vyberSoubor(okno);
    QTRY_COMPARE(vychozi, QDir(slozka.path()).absolutePath());
}

QTEST_MAIN(TstImportOkno)
#include "tst_import_okno.moc"
