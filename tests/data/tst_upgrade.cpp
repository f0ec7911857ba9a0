// The schema upgrade from version 1: a book made by the first creation steps is upgraded in
// one transaction with its data kept; a failed upgrade leaves it as it was.
#include "data/DbError.h"
#include "data/PrevodSchematu.h"
#include "data/Query.h"
#include "data/UpgradeSchematu.h"
#include "data/VytvoreniDatabaze.h"
#include "tests/common/TestDatabase.h"

#include <QtTest>

namespace {

// A book of version 1 with one payment, as the first program left it.
std::unique_ptr<TestDatabase> knihaVerze1()
{
    // Builds the book in the order the steps need: the file first, then the version 1 tables, then
    // a payment that refers to the category and account those steps put there.
    auto kniha = std::make_unique<TestDatabase>(false);
    VytvoreniDatabaze::VytvorSoubor(kniha->db());
    VytvoreniDatabaze::ProvedKrokyVerze1(kniha->db());
    Query &q = kniha->db().QInsUpd1;
    // Later tests find this payment by its amount 1234.5 and its note 'Nájem', so the values here
    // and there must change together.
    q.setText("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, castka_k_uhrade) "
              "VALUES (15, 1, 'Nájem', '2024-03-01', 1234.5)");
    q.exec();
    // Committed, so that the rollback of a failed upgrade cannot take the payment with it.
    kniha->db().DBConnection.commit();
    return kniha;
}

// Counts the names found in Firebird's own list of relations, one query for each name. Unquoted
// names are stored there in upper case, hence toUpper(). When all the tables exist the result
// equals the size of the list, and with none it is 0. Only the name is compared, so a foreign
// table of the same name counts too.
int pocetTabulek(TestDatabase &kniha, const QStringList &tabulky)
{
    int pocet = 0;
    for (const QString &t : tabulky)
        pocet += kniha.scalar(QStringLiteral("SELECT count(*) FROM rdb$relations WHERE rdb$relation_name = '%1'")
                                      .arg(t.toUpper()))
                         .toInt();
    return pocet;
}

// Runs one statement and leaves its transaction open: the caller has to commit, or roll back after
// an expected DbError. It shares QInsUpd1 with knihaVerze1(), so only one statement is held at a
// time.
void exec(TestDatabase &kniha, const QString &sql)
{
    Query &q = kniha.db().QInsUpd1;
    q.setText(sql);
    q.exec();
}

} // namespace

// QtTest runs the slots in turn, and once per row where a _data slot of the same name exists. A
// test that needs a book builds its own, so no test depends on what another one left behind.
class TstUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void versionsAreJudged_data();
    void versionsAreJudged();
    void versionOneIsUpgradedWithItsDataKept();
    void versionTwoGainsOnlyTheNewerSteps();
    void newBookHasTheNewestVersion();
    void newTablesKeyAndRefuseDoubledReferences();
    void failedUpgradeLeavesVersionOneUntouched();
    void versionTwoGainsThePaymentSymbols_data();
    void versionTwoGainsThePaymentSymbols();
    void openingRunsNoticeBackupUpgrade_data();
    void openingRunsNoticeBackupUpgrade();
};

// The rows stand on both sides of the border: the known version is current, and one more is
// already too new. The enum travels as int, so it needs no registration as a metatype.
void TstUpgrade::versionsAreJudged_data()
{
    QTest::addColumn<int>("verze");
    QTest::addColumn<int>("stav");
    QTest::newRow("first") << 1 << int(UpgradeSchematu::Stav::prevest);
    QTest::newRow("known") << UpgradeSchematu::ZnamaVerze << int(UpgradeSchematu::Stav::aktualni);
    QTest::newRow("newer") << UpgradeSchematu::ZnamaVerze + 1 << int(UpgradeSchematu::Stav::novejsi);
}

void TstUpgrade::versionsAreJudged()
{
    QFETCH(int, verze);
    QFETCH(int, stav);
    QCOMPARE(int(UpgradeSchematu::Posud(verze)), stav);
    // The steps follow each other without a gap, up to the version this program knows.
    int predchozi = 1;
    // The counter starts at 1 and is raised before each comparison, so the first step must lead to
    // version 2, the next to 3, and so on. After the loop it holds the last step's version.
    for (const UpgradeSchematu::Krok &krok : UpgradeSchematu::Kroky())
        QCOMPARE(krok.verze, ++predchozi);
    QCOMPARE(predchozi, UpgradeSchematu::ZnamaVerze);
}

void TstUpgrade::versionOneIsUpgradedWithItsDataKept()
{
    auto kniha = knihaVerze1();
    QCOMPARE(kniha->db().VerzeDB(), 1);
    // Zero before the upgrade shows that the tables counted afterwards come from it.
    QCOMPARE(pocetTabulek(*kniha, UpgradeSchematu::KrokVerze(2).tabulky), 0);

    UpgradeSchematu::Proved(kniha->db(), 1);

    // Asked right after the upgrade, before the test runs its own queries: Proved() must end its
    // transaction itself.
    QVERIFY(!kniha->db().DBConnection.inTransaction());
    QCOMPARE(kniha->db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
    // The table verze keeps one row for each version reached, not just the latest, so a book at
    // version 4 has four rows.
    QCOMPARE(kniha->scalar("SELECT count(*) FROM verze").toInt(), UpgradeSchematu::ZnamaVerze);
    QCOMPARE(pocetTabulek(*kniha, UpgradeSchematu::KrokVerze(2).tabulky), UpgradeSchematu::KrokVerze(2).tabulky.size());
    QCOMPARE(kniha->scalar("SELECT poznamka FROM platba WHERE castka_k_uhrade = 1234.5").toString(), QString("Nájem"));
    // The test adds no categories, so the 27 come from the creation steps and the upgrade may
    // neither lose nor add one.
    QCOMPARE(kniha->scalar("SELECT count(*) FROM kategorie").toInt(), 27);
}

void TstUpgrade::versionTwoGainsOnlyTheNewerSteps()
{
    // A book a version-2 program left: its step's statements and row, then an import in it.
    auto kniha = knihaVerze1();
    // Step 2 is played by hand from its own list of statements, so the book has just what that
    // step creates and nothing of the later ones.
    for (const QString &prikaz : UpgradeSchematu::KrokVerze(2).prikazy)
        exec(*kniha, prikaz);
    exec(*kniha, "INSERT INTO verze (verze, datum) VALUES (2, CURRENT_DATE)");
    // Firebird lets data into a new table only after the transaction that created it is committed,
    // so the insert below cannot come earlier.
    kniha->db().DBConnection.commit();
    exec(*kniha, "INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'otisk-2')");
    kniha->db().DBConnection.commit();
    QCOMPARE(kniha->db().VerzeDB(), 2);

    // Running step 2 again would collide with the tables already there, so passing shows that
    // Proved() starts with the step after the given version.
    UpgradeSchematu::Proved(kniha->db(), 2);

    QCOMPARE(kniha->db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
    QCOMPARE(kniha->scalar("SELECT count(*) FROM verze").toInt(), UpgradeSchematu::ZnamaVerze);
    for (int verze = 3; verze <= UpgradeSchematu::ZnamaVerze; ++verze)
        QCOMPARE(pocetTabulek(*kniha, UpgradeSchematu::KrokVerze(verze).tabulky),
                 UpgradeSchematu::KrokVerze(verze).tabulky.size());
    // The import survived, so its table was not made anew.
    QCOMPARE(kniha->scalar("SELECT otisk FROM vypis_import").toString(), QString("otisk-2"));
    QCOMPARE(kniha->scalar("SELECT poznamka FROM platba WHERE castka_k_uhrade = 1234.5").toString(), QString("Nájem"));
}

void TstUpgrade::newBookHasTheNewestVersion()
{
    TestDatabase kniha;
    QCOMPARE(kniha.db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
    // A new book gets the row of every version at once, all dated today, so the count by date
    // equals the newest version.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM verze WHERE datum = CURRENT_DATE").toInt(),
             UpgradeSchematu::ZnamaVerze);
    QCOMPARE(pocetTabulek(kniha, UpgradeSchematu::KrokVerze(2).tabulky), UpgradeSchematu::KrokVerze(2).tabulky.size());
}

void TstUpgrade::newTablesKeyAndRefuseDoubledReferences()
{
    TestDatabase kniha;
    exec(kniha, "INSERT INTO vypis_import (id_ucet, otisk, nazev_souboru) VALUES (1, 'abc', 'vypis.xml')");
    // These four rows must all pass: a reference is unique within one account only, so 'R1' may
    // appear under accounts 1 and 2, and missing references do not collide with each other.
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference) VALUES (1, 1, 'R1')");
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference) VALUES (1, 1, NULL)");
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference) VALUES (1, 1, NULL)");
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference) VALUES (1, 2, 'R1')");
    kniha.db().DBConnection.commit();
    // No id was given in the inserts, so the database numbers the rows itself: four rows, highest
    // id 4.
    QCOMPARE(kniha.scalar("SELECT max(id_vypis_pohyb) FROM vypis_pohyb").toInt(), 4);
    QCOMPARE(kniha.scalar("SELECT id_vypis_import FROM vypis_import").toInt(), 1);
    QVERIFY(kniha.scalar("SELECT datum_importu FROM vypis_import").isValid());
    // Account 1 already has 'R1', so this pair is refused.
    QVERIFY_THROWS_EXCEPTION(
            DbError, exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference) VALUES (1, 1, 'R1')"));
    // Ends the transaction of the refused insert, so that the next check starts in a fresh one.
    kniha.db().DBConnection.rollback();
    // The otisk is unique across accounts: 'abc' was stored for account 1 and is refused for
    // account 2 as well.
    QVERIFY_THROWS_EXCEPTION(DbError, exec(kniha, "INSERT INTO vypis_import (id_ucet, otisk) VALUES (2, 'abc')"));
    kniha.db().DBConnection.rollback();
    // The column kdy is left out on purpose, as the database has to fill in the time.
    exec(kniha, "INSERT INTO zapis_token (token, tabulka, id_zaznamu) VALUES ('t-1', 'platba', 7)");
    kniha.db().DBConnection.commit();
    QVERIFY(kniha.scalar("SELECT kdy FROM zapis_token").toDateTime().isValid());
}

void TstUpgrade::failedUpgradeLeavesVersionOneUntouched()
{
    auto kniha = knihaVerze1();
    // An object of the same name as the last new table makes the upgrade fail at its end.
    exec(*kniha, "CREATE TABLE zapis_token (cizi integer)");
    // The obstacle is committed, so it is still there when the upgrade reaches it and is not part
    // of what gets rolled back.
    kniha->db().DBConnection.commit();

    QVERIFY_THROWS_EXCEPTION(DbError, UpgradeSchematu::Proved(kniha->db(), 1));

    // A failed upgrade must roll back by itself and leave no transaction for the caller to end.
    QVERIFY(!kniha->db().DBConnection.inTransaction());
    QCOMPARE(kniha->db().VerzeDB(), 1);
    QCOMPARE(pocetTabulek(*kniha, {"ucet_banka", "firma_banka", "vypis_import", "vypis_pohyb"}), 0);
    // The system flag leaves out Firebird's own objects. Version 1 has ten generators and ten
    // triggers, so an eleventh would be a remnant of the failed upgrade, even with the new tables
    // gone.
    QCOMPARE(kniha->scalar("SELECT count(*) FROM rdb$generators WHERE rdb$system_flag = 0").toInt(), 10);
    QCOMPARE(kniha->scalar("SELECT count(*) FROM rdb$triggers WHERE rdb$system_flag = 0").toInt(), 10);
    QCOMPARE(kniha->scalar("SELECT count(*) FROM platba").toInt(), 1);
}

void TstUpgrade::versionTwoGainsThePaymentSymbols_data()
{
    QTest::addColumn<bool>("konflikt");
    QTest::newRow("upgraded") << false;
    QTest::newRow("failed at the symbols") << true;
}

// A book as a version 2 program leaves it, with a company's bank number, gains the table of the
// payments' symbols; a failure there leaves it a version 2 book with everything it had.
void TstUpgrade::versionTwoGainsThePaymentSymbols()
{
    QFETCH(bool, konflikt);
    auto kniha = knihaVerze1();
    for (const QString &prikaz : UpgradeSchematu::KrokVerze(2).prikazy)
        exec(*kniha, prikaz);
    exec(*kniha, "INSERT INTO verze (verze, datum) VALUES (2, CURRENT_DATE)");
    kniha->db().DBConnection.commit();
    exec(*kniha, "INSERT INTO firma_banka (id_firma, cislo) VALUES (1, '19-2000145399/0800')");
    // The foreign table stops the upgrade on the way from version 2. The number must then stay 2
    // with two rows in verze, so a step finished before the failure is undone too.
    if (konflikt)
        exec(*kniha, "CREATE TABLE platba_symboly (cizi integer)");
    kniha->db().DBConnection.commit();
    QCOMPARE(kniha->db().VerzeDB(), 2);

    if (konflikt) {
        QVERIFY_THROWS_EXCEPTION(DbError, UpgradeSchematu::Proved(kniha->db(), 2));
        QCOMPARE(kniha->db().VerzeDB(), 2);
        QCOMPARE(kniha->scalar("SELECT count(*) FROM verze").toInt(), 2);
    } else {
        UpgradeSchematu::Proved(kniha->db(), 2);
        QCOMPARE(kniha->db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
        QCOMPARE(pocetTabulek(*kniha, UpgradeSchematu::KrokVerze(4).tabulky), 1);
        const int platba = kniha->scalar("SELECT id_platba FROM platba").toInt();
        exec(*kniha, QString("INSERT INTO platba_symboly (id_platba, vs, ss, ks, protiucet) VALUES (%1, '2026001', "
                             "'5', '0308', '19-2000145399/0800')")
                             .arg(platba));
        kniha->db().DBConnection.commit();
        // A payment has at most one row of symbols, so a second one is refused even with no
        // symbols given.
        QVERIFY_THROWS_EXCEPTION(
                DbError, exec(*kniha, QString("INSERT INTO platba_symboly (id_platba) VALUES (%1)").arg(platba)));
        kniha->db().DBConnection.rollback();
    }
    // Checked in both rows of the test: neither success nor failure may touch the older data.
    QCOMPARE(kniha->scalar("SELECT cislo FROM firma_banka").toString(), QString("19-2000145399/0800"));
    QCOMPARE(kniha->scalar("SELECT poznamka FROM platba").toString(), QString("Nájem"));
}

void TstUpgrade::openingRunsNoticeBackupUpgrade_data()
{
    QTest::addColumn<int>("verze");
    QTest::addColumn<bool>("zalohaUspesna");
    QTest::addColumn<bool>("konflikt");
    QTest::addColumn<int>("vysledek");
    QTest::addColumn<QString>("kroky");
    QTest::addColumn<int>("verzePotom");
    using V = PrevodSchematu::Vysledek;
    const int znama = UpgradeSchematu::ZnamaVerze;
    // The column kroky holds the callbacks in the order they ran. An empty text means that neither
    // ran, because a newer or current book is judged before any notice or backup.
    QTest::newRow("upgraded") << 1 << true << false << int(V::prevedeno) << "oznameni zaloha" << znama;
    QTest::newRow("backup failed") << 1 << false << false << int(V::zalohaSelhala) << "oznameni zaloha" << 1;
    QTest::newRow("upgrade failed") << 1 << true << true << int(V::prevodSelhal) << "oznameni zaloha" << 1;
    QTest::newRow("newer refused") << znama + 1 << true << false << int(V::novejsi) << "" << znama + 1;
    QTest::newRow("current") << znama << true << false << int(V::aktualni) << "" << znama;
}

void TstUpgrade::openingRunsNoticeBackupUpgrade()
{
    QFETCH(int, verze);
    QFETCH(bool, zalohaUspesna);
    QFETCH(bool, konflikt);
    QFETCH(int, vysledek);
    QFETCH(QString, kroky);
    QFETCH(int, verzePotom);
    auto kniha = knihaVerze1();
    // The row alone raises the number the book reports, while its tables stay those of version 1.
    // That is enough here, since the versions above 1 in the data must not lead to any step.
    if (verze > 1) {
        exec(*kniha, QStringLiteral("INSERT INTO verze (verze, datum) VALUES (%1, CURRENT_DATE)").arg(verze));
        kniha->db().DBConnection.commit();
    }
    if (konflikt) {
        exec(*kniha, "CREATE TABLE vypis_import (cizi integer)");
        kniha->db().DBConnection.commit();
    }
    QStringList probehlo;
    PrevodSchematu::Prubeh prubeh;
    prubeh.predPrevodem = [&] {
        probehlo << "oznameni";
    };
    prubeh.zalohuj = [&](QString *zaloha, QString *chyba) {
        probehlo << "zaloha";
        // The book is closed while it is copied.
        if (kniha->db().DBConnection.isConnected() || !zalohaUspesna) {
            *chyba = "bez zálohy";
            return false;
        }
        *zaloha = kniha->databasePath() + ".kopie";
        // QFile::copy never overwrites, so the target must not exist yet.
        return QFile::copy(kniha->databasePath(), *zaloha);
    };
    QString zaloha;
    QString chyba;
    const auto v = PrevodSchematu::Proved(kniha->db(), verze, prubeh, &zaloha, &chyba);
    QCOMPARE(int(v), vysledek);
    QCOMPARE(probehlo.join(' '), kroky);
    // The backup needs the book closed, so this read also shows that Proved() opened it again,
    // after a failed backup too.
    QCOMPARE(kniha->db().VerzeDB(), verzePotom);
    QCOMPARE(kniha->scalar("SELECT count(*) FROM platba").toInt(), 1);
    // A message is expected exactly when the backup was reached and the upgrade still did not
    // succeed. "backup failed" must give one, while "newer refused" must not, as its result says
    // enough.
    QCOMPARE(chyba.isEmpty(), v == PrevodSchematu::Vysledek::prevedeno || !kroky.contains("zaloha"));
    // The size of a missing file is 0, so this covers both a missing and an empty copy.
    if (v == PrevodSchematu::Vysledek::prevedeno)
        QVERIFY(QFileInfo(zaloha).size() > 0);
}

QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
