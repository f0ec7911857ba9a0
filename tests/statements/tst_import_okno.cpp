// The import window driven by keys: a statement read, one proposal changed in its drop-down,
// one row left out, the import confirmed, and the same file imported a second time; a CSV file
// whose column mapping is set by keys once and remembered for the account.
#include "controls/HtmlCombo.h"
#include "data/Query.h"
#include "statements/ImportModel.h"
#include "statements/KnihaProImport.h"
#include "statements/UImportVypisu.h"
#include "statements/UcetVypisu.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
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

} // namespace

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

private:
    TFormImportVypisu::Cteni m_cteniProgramu;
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

    // The same file again: nothing to import, and saying so.
    zpravy.clear();
    QVERIFY(w.NactiSoubor(soubor.fileName()));
    QVERIFY(!w.btnImportovat->isEnabled());
    w.Importuj();
    QCOMPARE(zpravy.texts(), QStringList{"Tento výpis už byl importován, nic nebylo zapsáno."});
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

QTEST_MAIN(TstImportOkno)
#include "tst_import_okno.moc"
