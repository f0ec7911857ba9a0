// The data layer on a real embedded database: creation with its seed rows, the query
// object, the services, and the display formatters.
#include "data/ChybaDatabaze.h"
#include "data/DbError.h"
#include "data/Formatovani.h"
#include "data/PreruseniSpojeni.h"
#include "data/Query.h"
#include "data/ScriptRunner.h"
#include "data/UpgradeSchematu.h"
#include "data/VytvoreniDatabaze.h"
#include "data/Win1250.h"
#include "tests/common/TestDatabase.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QtTest>

#include <algorithm>

namespace {

// One column as the system tables describe it: table | column | type | null | default | collation.
QString columnShape(const QString &table, const QString &column, const QString &type, bool notNull,
                    const QString &defaultValue, const QString &collation)
{
    // All six parts are always joined, empty ones too, so a shape keeps its places: "phm | castka
    // | numeric(8,2) | not null | 0 | " ends with an empty collation.
    return QStringList{table, column, type, notNull ? "not null" : "null", defaultValue, collation}.join(" | ");
}

// Every table and column of the schema, tables in the order of creation, columns in order.
// Text columns sort by the Czech collation; "null" as default is a declared DEFAULT NULL.
const char *const schemaTable[][6] = {
        {"verze", "id_verze", "integer", "not null", "", ""},
        {"verze", "verze", "integer", "not null", "", ""},
        {"verze", "datum", "date", "null", "", ""},
        {"firma", "id_firma", "integer", "not null", "", ""},
        {"firma", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "nazev2", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "ulice", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "mesto", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "psc", "varchar(5)", "null", "", "WIN_CZ"},
        {"firma", "telefon", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "info1", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "info2", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "info3", "varchar(40)", "null", "", "WIN_CZ"},
        {"firma", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"ucet", "id_ucet", "integer", "not null", "", ""},
        {"ucet", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"ucet", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"kategorie", "id_kategorie", "integer", "not null", "", ""},
        {"kategorie", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"kategorie", "smer", "varchar(1)", "null", "", "WIN_CZ"},
        {"kategorie", "podminena_akce", "integer", "null", "0", ""},
        {"kategorie", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"platba", "id_platba", "integer", "not null", "", ""},
        {"platba", "vyslo_z_platby", "integer", "null", "null", ""},
        {"platba", "id_kategorie", "integer", "not null", "", ""},
        {"platba", "id_ucet", "integer", "not null", "", ""},
        {"platba", "poznamka", "varchar(40)", "null", "null", "WIN_CZ"},
        {"platba", "id_firma", "integer", "null", "null", ""},
        {"platba", "datum_vystaveni", "date", "null", "", ""},
        {"platba", "datum_splatnosti", "date", "null", "null", ""},
        {"platba", "castka_k_uhrade", "numeric(8,2)", "null", "null", ""},
        {"platba", "datum_uhrazeni", "date", "null", "null", ""},
        {"platba", "uhrazeno", "numeric(8,2)", "null", "null", ""},
        {"platba", "rozdil", "numeric(8,2)", "null", "null", ""},
        {"typ_energie", "id_typ_energie", "integer", "not null", "", ""},
        {"typ_energie", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"typ_energie", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"meric_energie", "id_meric_energie", "integer", "not null", "", ""},
        {"meric_energie", "id_typ_energie", "integer", "not null", "", ""},
        {"meric_energie", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"meric_energie", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"odecet_energie", "id_odecet_energie", "integer", "not null", "", ""},
        {"odecet_energie", "id_meric_energie", "integer", "not null", "", ""},
        {"odecet_energie", "datum", "date", "not null", "", ""},
        {"odecet_energie", "stav", "integer", "not null", "", ""},
        {"odecet_energie", "spotreba", "integer", "not null", "", ""},
        {"odecet_energie", "prumerna_spotreba", "numeric(8,2)", "not null", "0", ""},
        {"vozidlo", "id_vozidlo", "integer", "not null", "", ""},
        {"vozidlo", "nazev", "varchar(40)", "null", "", "WIN_CZ"},
        {"vozidlo", "spz", "varchar(10)", "null", "", "WIN_CZ"},
        {"vozidlo", "aktivni", "char(1)", "null", "", "WIN_CZ"},
        {"phm", "id_phm", "integer", "not null", "", ""},
        {"phm", "id_vozidlo", "integer", "not null", "", ""},
        {"phm", "datum", "date", "not null", "", ""},
        {"phm", "kilometry", "integer", "not null", "", ""},
        {"phm", "natankovano", "numeric(8,2)", "null", "null", ""},
        {"phm", "castka", "numeric(8,2)", "not null", "0", ""},
        {"phm", "ujeto", "integer", "not null", "", ""},
        {"phm", "prumerna_spotreba", "numeric(8,2)", "null", "null", ""},
        {"phm", "naklady_km", "numeric(8,2)", "not null", "0", ""},
        {"phm", "km_za_den", "numeric(8,2)", "not null", "0", ""},
        // Version 2: tables added, no column of the tables above changed.
        {"ucet_banka", "id_ucet_banka", "integer", "not null", "", ""},
        {"ucet_banka", "id_ucet", "integer", "not null", "", ""},
        {"ucet_banka", "cislo", "varchar(40)", "null", "", "WIN_CZ"},
        {"ucet_banka", "csv_mapovani", "varchar(500)", "null", "", "WIN_CZ"},
        {"firma_banka", "id_firma_banka", "integer", "not null", "", ""},
        {"firma_banka", "id_firma", "integer", "not null", "", ""},
        {"firma_banka", "cislo", "varchar(40)", "not null", "", "WIN_CZ"},
        {"vypis_import", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_import", "id_ucet", "integer", "not null", "", ""},
        {"vypis_import", "otisk", "varchar(64)", "not null", "", "WIN_CZ"},
        {"vypis_import", "nazev_souboru", "varchar(255)", "null", "", "WIN_CZ"},
        {"vypis_import", "datum_importu", "timestamp", "null", "current_timestamp", ""},
        {"vypis_pohyb", "id_vypis_pohyb", "integer", "not null", "", ""},
        {"vypis_pohyb", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_pohyb", "id_ucet", "integer", "not null", "", ""},
        {"vypis_pohyb", "reference", "varchar(100)", "null", "", "WIN_CZ"},
        {"vypis_pohyb", "protiucet", "varchar(40)", "null", "", "WIN_CZ"},
        {"vypis_pohyb", "id_platba", "integer", "null", "", ""},
        {"vypis_pohyb", "druh", "char(1)", "null", "", "WIN_CZ"},
        {"vypis_pohyb", "castka", "numeric(8,2)", "null", "", ""},
        {"vypis_pohyb", "datum", "date", "null", "", ""},
        {"vypis_platba", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_platba", "id_platba", "integer", "not null", "", ""},
        {"vypis_uhrada", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_uhrada", "id_platba", "integer", "not null", "", ""},
        {"vypis_uhrada", "puvodne_uhrazeno", "numeric(8,2)", "null", "", ""},
        {"vypis_uhrada", "puvodne_rozdil", "numeric(8,2)", "null", "", ""},
        {"vypis_uhrada", "puvodne_datum", "date", "null", "", ""},
        {"vypis_uhrada", "uhrazeno", "numeric(8,2)", "null", "", ""},
        {"vypis_uhrada", "rozdil", "numeric(8,2)", "null", "", ""},
        {"vypis_uhrada", "datum_uhrazeni", "date", "null", "", ""},
        {"vypis_cislo", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_cislo", "id_ucet", "integer", "null", "", ""},
        {"vypis_cislo", "id_firma", "integer", "null", "", ""},
        {"vypis_cislo", "cislo", "varchar(40)", "not null", "", "WIN_CZ"},
        {"vypis_cislo", "vlozen", "char(1)", "null", "", "WIN_CZ"},
        {"zapis_token", "token", "varchar(40)", "not null", "", "WIN_CZ"},
        {"zapis_token", "tabulka", "varchar(31)", "null", "", "WIN_CZ"},
        {"zapis_token", "id_zaznamu", "integer", "null", "", ""},
        {"zapis_token", "kdy", "timestamp", "null", "current_timestamp", ""},
        // Version 4: the symbols and the recipient's account of a payment.
        {"platba_symboly", "id_platba", "integer", "not null", "", ""},
        {"platba_symboly", "vs", "varchar(10)", "null", "", "WIN_CZ"},
        {"platba_symboly", "ss", "varchar(10)", "null", "", "WIN_CZ"},
        {"platba_symboly", "ks", "varchar(10)", "null", "", "WIN_CZ"},
        {"platba_symboly", "protiucet", "varchar(40)", "null", "", "WIN_CZ"},
        // Version 5: the import's rules and the payments an import moved to its account.
        {"pravidlo_importu", "id_pravidlo_importu", "integer", "not null", "", ""},
        {"pravidlo_importu", "text", "varchar(60)", "not null", "", "WIN_CZ"},
        {"pravidlo_importu", "kde", "char(1)", "not null", "", "WIN_CZ"},
        {"pravidlo_importu", "id_kategorie", "integer", "not null", "", ""},
        {"pravidlo_importu", "id_firma", "integer", "null", "", ""},
        {"vypis_presun", "id_vypis_import", "integer", "not null", "", ""},
        {"vypis_presun", "id_platba", "integer", "not null", "", ""},
        {"vypis_presun", "puvodni_ucet", "integer", "not null", "", ""},
};

// The SQL type of a column from its RDB$FIELDS entry.
QString typeName(int type, int subType, int precision, int scale, int charLength)
{
    // Exact decimals are stored as scaled integers, so this test must come before the switch, or
    // an amount would pass for a plain integer. The scale is kept negative: type 8, subtype 1,
    // precision 8 and scale -2 give "numeric(8,2)". A scale other than 0 is enough where the
    // subtype is missing.
    if ((type == 7 || type == 8 || type == 16) && (subType == 1 || subType == 2 || scale != 0))
        return QStringLiteral("%1(%2,%3)").arg(subType == 2 ? "decimal" : "numeric").arg(precision).arg(-scale);
    switch (type) {
    case 7:
        return QStringLiteral("smallint");
    case 8:
        return QStringLiteral("integer");
    case 16:
        return QStringLiteral("bigint");
    case 12:
        return QStringLiteral("date");
    case 13:
        return QStringLiteral("time");
    case 35:
        return QStringLiteral("timestamp");
    case 14:
        return QStringLiteral("char(%1)").arg(charLength);
    case 37:
        return QStringLiteral("varchar(%1)").arg(charLength);
    case 10:
        return QStringLiteral("float");
    case 27:
        return QStringLiteral("double precision");
    case 261:
        return QStringLiteral("blob");
    }
    // A type not listed keeps its number, so it shows up in a failed comparison instead of passing
    // for another type.
    return QStringLiteral("type %1").arg(type);
}

// The schema as the database itself describes it, in the shape of schemaTable.
QStringList schemaFromSystemTables(Connection &connection)
{
    Query q(connection);
    // The result is read by position below, so the order of these ten columns must stay in step
    // with row.at(). Null flag, default and collation are looked up on the column first and then
    // on its underlying field. Collations are joined only for the character types 14 and 37; other
    // columns get null, which ends up as an empty part. Sorting by table name and position makes
    // the result comparable with schemaOfTheDocument.
    q.setText("SELECT trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
              "  coalesce(f.rdb$field_sub_type, 0), coalesce(f.rdb$field_precision, 0), "
              "  coalesce(f.rdb$field_scale, 0), coalesce(f.rdb$character_length, 0), "
              "  coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
              "  CAST(coalesce(rf.rdb$default_source, f.rdb$default_source) AS varchar(200)), "
              "  trim(co.rdb$collation_name) "
              "FROM rdb$relation_fields rf "
              "JOIN rdb$relations r ON r.rdb$relation_name = rf.rdb$relation_name "
              "JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
              "LEFT JOIN rdb$collations co ON co.rdb$character_set_id = f.rdb$character_set_id "
              "  AND co.rdb$collation_id = coalesce(rf.rdb$collation_id, f.rdb$collation_id, 0) "
              "  AND f.rdb$field_type IN (14, 37) "
              "WHERE coalesce(r.rdb$system_flag, 0) = 0 "
              "ORDER BY rf.rdb$relation_name, rf.rdb$field_position");
    q.open();
    QStringList shapes;
    for (const QVariantList &row : q.result().rows) {
        // The stored source still carries its keyword: "DEFAULT 0" becomes "0" and "DEFAULT NULL"
        // becomes "null". A column without a default gives an empty string, so the two cases stay
        // distinct.
        QString defaultValue = row.at(8).toString().trimmed();
        if (defaultValue.startsWith("DEFAULT", Qt::CaseInsensitive))
            defaultValue = defaultValue.mid(7).trimmed().toLower();
        // Unquoted names are stored in upper case, hence the lowering to match schemaTable. The
        // collation is left as stored, since the table spells it "WIN_CZ".
        shapes << columnShape(
                row.at(0).toString().toLower(), row.at(1).toString().toLower(),
                typeName(row.at(2).toInt(), row.at(3).toInt(), row.at(4).toInt(), row.at(5).toInt(), row.at(6).toInt()),
                row.at(7).toInt() == 1, defaultValue, row.at(9).toString());
    }
    return shapes;
}

// Builds the expected list from schemaTable with the same columnShape as the real one, so the two
// can differ only in content. The table is written in order of creation, so its rows are first
// sorted by table name.
QStringList schemaOfTheDocument()
{
    // Only pointers to the rows are sorted; schemaTable is static and outlives them.
    QList<const char *const *> rows;
    for (const auto &row : schemaTable)
        rows << row;
    // The system tables list tables by name; columns keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const char *const *a, const char *const *b) { return qstrcmp(a[0], b[0]) < 0; });
    QStringList shapes;
    for (const char *const *row : rows)
        shapes << columnShape(row[0], row[1], row[2], QByteArray(row[3]) == "not null", row[4], row[5]);
    return shapes;
}

} // namespace

// Works on one embedded database that initTestCase creates and the tests share through m_db. Qt
// Test runs the slots in the order they are declared, and that order matters: the seed rows are
// counted first, then several tests commit rows of their own, and the last one alters the schema.
// A new test that commits data must not disturb the counts and keys expected after it.
// verzeDbIsZeroForEmptyTable makes a database of its own, because it empties the version table.
class TstDatabaze : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs this with the slot of the same name without "_data" and does not run it as a
    // test itself; both must be renamed together.
    void creationGivesSeedRows_data();
    void creationGivesSeedRows();
    void seedKeysFollowInsertionOrder();
    void categoriesSortInCzechOrder();
    void namesCompareWithoutLetterCase();
    void lastIdReadsTheSequenceNotAnExplicitKey();
    void verzeDbIsZeroForEmptyTable();
    void creationStepsAreNumberedAsDocumented();
    void paymentDatesAreIndexed();
    void existingFileIsNotReplacedByTheScript();
    void scriptQuotesTextsAsLiterals();
    void parametersMatchWithoutLetterCase();
    void parametersSurviveAddedLines();
    void typedNullIsStoredAsNull();
    void failedWriteRolledBackLeavesNothing();
    void engineFailuresAreToldInCzech_data();
    void engineFailuresAreToldInCzech();
    void realFailuresOfTheEngineAreRecognised();
    void statementOnClosedConnectionOpensIt();
    void fieldsAndLocate();
    void columnNamesAgreeWithTheDriver_data();
    void columnNamesAgreeWithTheDriver();
    void positionalRewriteSkipsLiterals();
    void win1250AgreesWithTheDatabase();
    void formatters_data();
    void formatters();
    void schemaMatchesItsDeclaration();
    void schemaCheckSeesChangedColumns();

private:
    // Created in initTestCase, not in the constructor, and used without a null check by the tests
    // that need the database.
    std::unique_ptr<TestDatabase> m_db;
};

void TstDatabaze::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
}

// The counts hold for a freshly created database, so this has to run before tests that add
// accounts, categories or payments.
void TstDatabaze::creationGivesSeedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    QTest::newRow("accounts") << "SELECT count(*) FROM ucet" << 2;
    // The rows by direction below add up to this total: 2 incomes, 1 opening balance, 2 transfers
    // and 22 expenses make 27. A category added to the seed changes two of the numbers.
    QTest::newRow("categories") << "SELECT count(*) FROM kategorie" << 27;
    QTest::newRow("incomes") << "SELECT count(*) FROM kategorie WHERE smer = 'P'" << 2;
    QTest::newRow("opening balance") << "SELECT count(*) FROM kategorie WHERE smer = 'Z'" << 1;
    QTest::newRow("transfers") << "SELECT count(*) FROM kategorie WHERE smer IN ('N', 'O')" << 2;
    QTest::newRow("expenses") << "SELECT count(*) FROM kategorie WHERE smer = 'V'" << 22;
    QTest::newRow("energy types") << "SELECT count(*) FROM typ_energie" << 4;
    QTest::newRow("vehicles") << "SELECT count(*) FROM vozidlo" << 1;
    QTest::newRow("version rows") << "SELECT count(*) FROM verze WHERE verze = 1 AND datum = CURRENT_DATE" << 1;
    // A new database gets the rows of version 1 and is then upgraded in the same run, so both
    // version rows carry today's date.
    QTest::newRow("upgraded at once") << "SELECT count(*) FROM verze WHERE verze = 2 AND datum = CURRENT_DATE" << 1;
    QTest::newRow("empty payments") << "SELECT count(*) FROM platba" << 0;
    // Fifteen is the number of tables in schemaTable that begin with a key of their own, from
    // id_verze to id_pravidlo_importu. The other six, such as vypis_platba or zapis_token, have no
    // such key and no trigger.
    QTest::newRow("triggers") << "SELECT count(*) FROM rdb$triggers WHERE rdb$system_flag = 0" << 15;
    QTest::newRow("sequences") << "SELECT count(*) FROM rdb$generators WHERE rdb$system_flag = 0" << 15;
    QTest::newRow("transfer out follows up")
            << "SELECT podminena_akce FROM kategorie WHERE nazev = 'Převod peněz výdej'" << 1;
    QTest::newRow("fuel follows up") << "SELECT podminena_akce FROM kategorie WHERE nazev = 'PHM'" << 2;
}

void TstDatabaze::creationGivesSeedRows()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    QCOMPARE(m_db->scalar(sql).toInt(), expected);
}

// The keys come from the insert triggers, so they follow the order in which the rows are created.
// Other tests rely on the numbers: fieldsAndLocate expects the category PHM under 8, and
// typedNullIsStoredAsNull files its payment under category 15 and account 1.
void TstDatabaze::seedKeysFollowInsertionOrder()
{
    QCOMPARE(m_db->scalar("SELECT nazev FROM ucet WHERE id_ucet = 1").toString(), QString("Běžný účet"));
    QCOMPARE(m_db->scalar("SELECT nazev FROM ucet WHERE id_ucet = 2").toString(), QString("Peněženka"));
    QCOMPARE(m_db->scalar("SELECT nazev FROM kategorie WHERE id_kategorie = 1").toString(), QString("Hlavní příjem"));
    QCOMPARE(m_db->scalar("SELECT nazev FROM kategorie WHERE id_kategorie = 27").toString(), QString("Zdravotnictví"));
    QCOMPARE(m_db->scalar("SELECT nazev FROM typ_energie WHERE id_typ_energie = 4").toString(), QString("Tuhá paliva"));
    QCOMPARE(m_db->scalar("SELECT spz FROM vozidlo WHERE id_vozidlo = 1").toString(), QString("JEN DEMO1"));
    QCOMPARE(m_db->scalar("SELECT id_verze FROM verze").toInt(), 1);
}

void TstDatabaze::categoriesSortInCzechOrder()
{
    Query q(m_db->db().DBConnection);
    // The order comes from the database alone, through the collation of the column; nothing is
    // sorted on this side.
    q.add("SELECT nazev FROM kategorie ORDER BY nazev");
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field("NAZEV").toString();
    // Czech order: C < Č < H < CH, and Ú(držba) after T, Z last.
    QStringList expected = {"Auto - provoz auta",
                            "Bankovní poplatky",
                            "Dárky",
                            "Domácí zvířata",
                            "Doprava a cestování",
                            "Drogerie",
                            "Energie",
                            "Hlavní příjem",
                            "Hobby",
                            "Jídlo",
                            "Kultura",
                            "Obuv",
                            "Oděvy",
                            "Ostatní nezařaditelné výdaje",
                            "PHM",
                            "Počáteční zůstatek",
                            "Pochutiny pro radost",
                            "Pojištění",
                            "Převod peněz příjem",
                            "Převod peněz výdej",
                            "Sport",
                            "Stravování",
                            "Televize a rozhlas",
                            "Údržba domu a domácnosti",
                            "Vedlejší příjem",
                            "Zařízení nové do domácnosti",
                            "Zdravotnictví"};
    // "Počáteční zůstatek" before "Pochutiny pro radost" is the telling pair: CH counts as one
    // letter after H, so it also follows Č. A sort that compared the letter c with č would swap
    // the two.
    QCOMPARE(names, expected);
}

void TstDatabaze::namesCompareWithoutLetterCase()
{
    // Letter case is ignored by the collation but accents are not: "sport" finds "Sport", while
    // "Jidlo" does not find "Jídlo".
    QCOMPARE(m_db->scalar("SELECT count(*) FROM kategorie WHERE nazev = 'sport'").toInt(), 1);
    QCOMPARE(m_db->scalar("SELECT count(*) FROM kategorie WHERE nazev = 'Jidlo'").toInt(), 0);
}

void TstDatabaze::lastIdReadsTheSequenceNotAnExplicitKey()
{
    Databaze &db = m_db->db();
    db.QInsUpd1.clearText();
    db.QInsUpd1.add("INSERT INTO ucet (id_ucet, nazev, aktivni) VALUES (:PId, :PNazev, 'A')");
    // A key given explicitly goes round the sequence, because the trigger draws a number only when
    // the key is null. The sequence therefore still stands at 2, from the two seed accounts, and
    // LastID returns 2 and not 500.
    db.QInsUpd1.setParam("PId", 500);
    db.QInsUpd1.setParam("PNazev", "S klíčem");
    db.QInsUpd1.exec();
    db.DBConnection.commit();
    QCOMPARE(db.LastID("ucet"), 2);

    db.QInsUpd1.clearText();
    // The new statement has no PId, so the parameters of the previous one are dropped together
    // with its text.
    db.QInsUpd1.clearParams();
    db.QInsUpd1.add("INSERT INTO ucet (nazev, aktivni) VALUES (:PNazev, 'N')");
    db.QInsUpd1.setParam("pnazev", "Bez klíče");
    db.QInsUpd1.exec();
    db.DBConnection.commit();
    // Without a key the trigger takes the next number, 3; the row stored with 500 has no influence
    // on it.
    QCOMPARE(db.LastID("ucet"), 3);
    QCOMPARE(m_db->scalar("SELECT nazev FROM ucet WHERE id_ucet = 3").toString(), QString("Bez klíče"));
    // The name is an identifier and cannot be passed as a parameter; anything but a plain table
    // name is refused with an exception.
    QVERIFY_THROWS_EXCEPTION(DbError, db.LastID("ucet; DROP TABLE ucet"));
}

void TstDatabaze::verzeDbIsZeroForEmptyTable()
{
    // The version rows are deleted and the deletion committed, which would break the later checks
    // of VerzeDB on the shared database.
    TestDatabase fresh;
    QCOMPARE(fresh.db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
    fresh.db().QInsUpd1.setText("DELETE FROM verze");
    fresh.db().QInsUpd1.exec();
    fresh.db().DBConnection.commit();
    // An empty version table reads as 0 and is not an error.
    QCOMPARE(fresh.db().VerzeDB(), 0);
    // QPom1 is a query shared through the Databaze object, so it must not stay open after the
    // version has been read.
    QVERIFY(!fresh.db().QPom1.Active());
}

void TstDatabaze::creationStepsAreNumberedAsDocumented()
{
    Query q(m_db->db().DBConnection);
    // A number without a statement, such as 13, 15 or 71, gives false; the caller has to skip it
    // and not execute whatever q holds.
    QVERIFY(!VytvoreniDatabaze::KrokSQL(13, q));
    QVERIFY(!VytvoreniDatabaze::KrokSQL(15, q));
    QVERIFY(!VytvoreniDatabaze::KrokSQL(71, q));
    // The step only puts its text into q and does not run it. The category PHM is therefore not
    // inserted a second time, and later tests still find 27 categories.
    QVERIFY(VytvoreniDatabaze::KrokSQL(26, q));
    QCOMPARE(q.text(),
             QString("INSERT INTO kategorie (nazev, smer, podminena_akce, aktivni) VALUES ('PHM', 'V', 2, 'A')"));
    QVERIFY(VytvoreniDatabaze::KrokSQL(68, q));
    QCOMPARE(q.text(), VytvoreniDatabaze::SQLTrigger("phm"));
    // Table, trigger and sequence share one name. The null test in the body is what keeps an
    // explicit key, as lastIdReadsTheSequenceNotAnExplicitKey relies on.
    QCOMPARE(VytvoreniDatabaze::SQLTrigger("ucet"),
             QString("CREATE TRIGGER ucet FOR ucet ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                     "IF (NEW.id_ucet IS NULL) THEN NEW.id_ucet = GEN_ID(ucet,1); END"));
}

void TstDatabaze::paymentDatesAreIndexed()
{
    // The only indexes of the first version's tables besides the primary keys: the two dates the
    // payments overview selects by, and the two descending ones it reads its payments through.
    Query q(m_db->db().DBConnection);
    // Only a descending index has type 1; an ascending one may hold 0 or null, and the ELSE branch
    // covers both.
    q.add("SELECT trim(I.rdb$index_name) || CASE WHEN I.rdb$index_type = 1 THEN ' DESC ' ELSE ' ' END || "
          "trim(I.rdb$relation_name) || '.' || trim(S.rdb$field_name) AS pole FROM rdb$indices I");
    q.add("JOIN rdb$index_segments S ON S.rdb$index_name = I.rdb$index_name");
    // Indexes made for unnamed constraints such as primary keys are not flagged as system ones, so
    // they have to be left out by their name.
    q.add("WHERE coalesce(I.rdb$system_flag, 0) = 0 AND I.rdb$index_name NOT STARTING WITH 'RDB$'");
    // Limits the check to the tables of the creation script, so indexes on tables added by
    // upgrades do not disturb it.
    q.add("AND lower(trim(I.rdb$relation_name)) IN ('" + VytvoreniDatabaze::Tabulky().join("', '") + "')");
    // An index over two columns gives two rows; sorting by position within the index keeps its
    // leading column first.
    q.add("ORDER BY I.rdb$index_name, S.rdb$field_position");
    q.open();
    QStringList pole;
    for (q.first(); !q.eof(); q.next())
        pole << q.field("pole").toString().simplified();
    // Five rows stand for four indexes: PLATBA_NEUHRAZENE_SESTUPNE appears twice, with the payment
    // date leading and the due date second.
    QCOMPARE(pole, QStringList({"PLATBA_DATUM_SPLATNOSTI PLATBA.DATUM_SPLATNOSTI",
                                "PLATBA_DATUM_UHRAZENI PLATBA.DATUM_UHRAZENI",
                                "PLATBA_NEUHRAZENE_SESTUPNE DESC PLATBA.DATUM_UHRAZENI",
                                "PLATBA_NEUHRAZENE_SESTUPNE DESC PLATBA.DATUM_SPLATNOSTI",
                                "PLATBA_UHRAZENI_SESTUPNE DESC PLATBA.DATUM_UHRAZENI"}));
}

void TstDatabaze::existingFileIsNotReplacedByTheScript()
{
    // The creation script refuses to overwrite: removing an old file is the caller's decision.
    QVERIFY_THROWS_EXCEPTION(DbError, VytvoreniDatabaze::VytvorSoubor(m_db->db()));
    // The connection is opened again after the refused creation. The count that follows shows that
    // the file still holds its data.
    m_db->db().DBConnection.open();
    QCOMPARE(m_db->scalar("SELECT count(*) FROM kategorie").toInt(), 27);
}

void TstDatabaze::scriptQuotesTextsAsLiterals()
{
    // The path and the password each contain a quote, which must be doubled inside an SQL literal.
    // The password has a semicolon as well, the character that ends a statement.
    const QString script = VytvoreniDatabaze::Skript("/tmp/o'neil/x.fdb", "SYSDBA", "a'b;c");
    QVERIFY(script.contains("CREATE DATABASE '/tmp/o''neil/x.fdb' "));
    QVERIFY(script.contains("PASSWORD 'a''b;c' "));
    Connection c("script-check");
    ScriptRunner runner(c);
    runner.setScript(script);
    QVERIFY(runner.validate());
    // A semicolon taken for a separator inside the quoted password would raise this count.
    QCOMPARE(runner.statements().size(), 4); // dialect, names, create database, set term
}

void TstDatabaze::parametersMatchWithoutLetterCase()
{
    Query q(m_db->db().DBConnection);
    q.add("SELECT nazev FROM kategorie WHERE smer = :PSmer AND podminena_akce = :pAkce");
    // The two names are spelled in other letter cases than in the text, one lower and one upper,
    // and both must still be bound. Direction V with follow-up 2 fits the category PHM alone.
    q.setParam("psmer", "V");
    q.setParam("PAKCE", 2);
    q.open();
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.field("Nazev").toString(), QString("PHM"));
}

void TstDatabaze::parametersSurviveAddedLines()
{
    Query q(m_db->db().DBConnection);
    q.add("SELECT count(*) pocet FROM kategorie");
    // The value is set before the text mentions the parameter; adding the line that uses it must
    // not throw the value away.
    q.setParam("PSmer", "P");
    q.add("WHERE smer = :PSmer");
    q.open();
    QCOMPARE(q.field("pocet").toLongLong(), 2);
}

void TstDatabaze::typedNullIsStoredAsNull()
{
    Databaze &db = m_db->db();
    db.QInsUpd1.clearText();
    db.QInsUpd1.clearParams();
    db.QInsUpd1.add("INSERT INTO platba (id_kategorie, id_ucet, datum_vystaveni, castka_k_uhrade, id_firma)");
    db.QInsUpd1.add("VALUES (:PKat, :PUcet, :PDatum, :PCastka, :PFirma)");
    db.QInsUpd1.setParam("PKat", 15);
    db.QInsUpd1.setParam("PUcet", 1);
    db.QInsUpd1.setParam("PDatum", QDate(2026, 1, 31));
    // The null carries the type of its column, double for the amount and int for the company.
    // Reading back must give a real null, not 0, which would be a valid amount.
    db.QInsUpd1.setNull("PCastka", QMetaType::fromType<double>());
    db.QInsUpd1.setNull("PFirma", QMetaType::fromType<int>());
    db.QInsUpd1.exec();
    db.DBConnection.commit();
    // The statement names no key, so the trigger assigned it and the sequence tells which one it
    // was.
    const int id = db.LastID("platba");
    Query q(db.DBConnection);
    q.add("SELECT * FROM platba WHERE id_platba = :PID");
    q.setParam("PID", id);
    q.open();
    QVERIFY(q.field("castka_k_uhrade").isNull());
    QVERIFY(q.field("id_firma").isNull());
    QCOMPARE(q.field("datum_vystaveni").toDate(), QDate(2026, 1, 31));
}

void TstDatabaze::failedWriteRolledBackLeavesNothing()
{
    Databaze &db = m_db->db();
    // Counted here and not assumed to be zero, so the test does not depend on companies added
    // elsewhere.
    const int before = m_db->scalar("SELECT count(*) FROM firma").toInt();
    db.QInsUpd1.clearText();
    db.QInsUpd1.clearParams();
    db.QInsUpd1.add("INSERT INTO firma (nazev, aktivni) VALUES (:PNazev, 'A')");
    db.QInsUpd1.setParam("PNazev", "První");
    db.QInsUpd1.exec();
    // The column is varchar(40), so 41 characters are one too many. The first insert has succeeded
    // in the same transaction, and the rollback must take it back too.
    db.QInsUpd1.setParam("PNazev", QString(41, QChar('x'))); // longer than the column
    QVERIFY_THROWS_EXCEPTION(DbError, db.QInsUpd1.exec());
    db.DBConnection.rollback();
    QCOMPARE(m_db->scalar("SELECT count(*) FROM firma").toInt(), before);

    // The statement is used again after a failure and a rollback, this time with a character that
    // the column's character set lacks.
    db.QInsUpd1.setParam("PNazev", QString::fromUtf8("Emoji \xF0\x9F\x98\x80"));
    QVERIFY_THROWS_EXCEPTION(DbError, db.QInsUpd1.exec());
    db.DBConnection.rollback();
    QCOMPARE(m_db->scalar("SELECT count(*) FROM firma").toInt(), before);
}

void TstDatabaze::engineFailuresAreToldInCzech_data()
{
    using Druh = ChybaDatabaze::Druh;
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<Druh>("druh");
    // True for a full disk, a read-only database, a refused login and a lost or silent server;
    // false for lock conflicts and for errors that are not recognised.
    QTest::addColumn<bool>("trvala");
    QTest::addColumn<QString>("zacatek");
    QTest::newRow("disk full") << "I/O error during \"write\" operation for file \"/x/hospodar.fdb\"\nError while "
                                  "trying to write to file\nNo space left on device"
                               << Druh::plnyDisk << true << "Na disku s databází došlo místo.";
    // The last line of such a message comes from the operating system in its own language, so the
    // Czech wording has to be recognised as well.
    QTest::newRow("disk full, Czech C library") << "I/O error during \"write\" operation\nNa zařízení není volné místo"
                                                << Druh::plnyDisk << true << "Na disku s databází došlo místo.";
    QTest::newRow("read-only database") << "attempted update on read-only database" << Druh::jenProCteni << true
                                        << "Do databáze nelze zapisovat";
    // A file without write permission belongs to the same kind as a read-only database, since the
    // user is told the same in both cases.
    QTest::newRow("file not writable") << "I/O error during \"open\" operation\nPermission denied" << Druh::jenProCteni
                                       << true << "Do databáze nelze zapisovat";
    QTest::newRow("login") << "Your user name and password are not defined. Ask your database administrator to set "
                              "up a Firebird login."
                           << Druh::prihlaseni << true << "Server databáze odmítl přihlášení";
    QTest::newRow("conflict") << "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number "
                                 "is 12"
                              << Druh::konflikt << false << "Stejný záznam právě mění jiný uživatel.";
    QTest::newRow("lock") << "lock conflict on no wait transaction" << Druh::konflikt << false
                          << "Stejný záznam právě mění jiný uživatel.";
    // A connection that broke is told apart from a server that could not be reached at all, which
    // is the next row.
    QTest::newRow("lost") << "Error reading data from the connection." << Druh::preruseni << true
                          << "Spojení se serverem databáze bylo přerušeno.";
    QTest::newRow("unreachable") << "Unable to complete network request to host \"10.0.0.9\".\nFailed to establish "
                                    "a connection."
                                 << Druh::neodpovida << true << "Server databáze neodpovídá.";
    // A text that fits no known kind falls to jina with a general sentence, so the user still gets
    // a description.
    QTest::newRow("other") << "Dynamic SQL Error" << Druh::jina << false << "Databáze akci odmítla.";
}

// Every failure a user meets is told by a Czech sentence saying what to do; the engine's text
// stays for the details.
void TstDatabaze::engineFailuresAreToldInCzech()
{
    QFETCH(QString, zprava);
    QFETCH(ChybaDatabaze::Druh, druh);
    QFETCH(bool, trvala);
    QFETCH(QString, zacatek);
    const DbError chyba(zprava);
    QCOMPARE(ChybaDatabaze::druh(chyba), druh);
    QCOMPARE(ChybaDatabaze::jeTrvala(chyba), trvala);
    // Only the beginning is compared, as the sentence may go on with advice; on failure the whole
    // text is printed.
    QVERIFY2(popisChyby(chyba).startsWith(zacatek), qPrintable(popisChyby(chyba)));
    // The description can be asked for by the bare message or by the exception, and both ways must
    // lead to the same sentence.
    QCOMPARE(popisChyby(zprava), popisChyby(chyba));
    QCOMPARE(ChybaDatabaze::podrobnosti(chyba), zprava.trimmed());
    // A DbError built with 0 as its second argument must not show that number at the end of the
    // details.
    QVERIFY(!ChybaDatabaze::podrobnosti(DbError(zprava, 0)).endsWith(QLatin1String(" 0")));
}

void TstDatabaze::realFailuresOfTheEngineAreRecognised()
{
    Databaze &db = m_db->db();
    db.QInsUpd1.clearText();
    db.QInsUpd1.clearParams();
    db.QInsUpd1.add("INSERT INTO firma (nazev, aktivni) VALUES (:PNazev, 'A')");
    // Inserts one company and returns the kind of failure. An insert that went through would
    // return the starting value jina, so a missing exception fails the comparison too. The
    // rollback runs in both cases, and each call starts clean.
    const auto druhZapisu = [&](const QString &nazev) {
        db.QInsUpd1.setParam("PNazev", nazev);
        ChybaDatabaze::Druh druh = ChybaDatabaze::Druh::jina;
        try {
            db.QInsUpd1.exec();
        } catch (const DbError &e) {
            druh = ChybaDatabaze::druh(e);
        }
        db.DBConnection.rollback();
        return druh;
    };
    // These messages come from the engine itself, unlike the written samples of the test before,
    // so they show that the recognition fits what it really sends.
    QCOMPARE(druhZapisu(QString(41, QChar('x'))), ChybaDatabaze::Druh::prilisDlouhy);
    QCOMPARE(druhZapisu(QString::fromUtf8("Emoji \xF0\x9F\x98\x80")), ChybaDatabaze::Druh::znakovaSada);

    const PreruseniSpojeni ztraceno("Error reading data from the connection.", "server:3050");
    // Both objects carry the same engine text and differ only in the third argument, so the kind
    // must be decided by that flag and not by the wording.
    const PreruseniSpojeni ticho("Error reading data from the connection.", "server:3050", true);
    QCOMPARE(ChybaDatabaze::druh(ztraceno), ChybaDatabaze::Druh::preruseni);
    QCOMPARE(ChybaDatabaze::druh(ticho), ChybaDatabaze::Druh::neodpovida);
    QVERIFY(popisChyby(ztraceno).contains("server:3050 bylo přerušeno"));
    QVERIFY(popisChyby(ticho).startsWith("Server databáze server:3050 neodpovídá."));
}

void TstDatabaze::statementOnClosedConnectionOpensIt()
{
    m_db->db().DBConnection.close();
    QVERIFY(!m_db->db().DBConnection.isConnected());
    // Reading the version has to open the connection by itself; the caller does not call open()
    // first.
    QCOMPARE(m_db->db().VerzeDB(), UpgradeSchematu::ZnamaVerze);
    QVERIFY(m_db->db().DBConnection.isConnected());
}

void TstDatabaze::fieldsAndLocate()
{
    Query q(m_db->db().DBConnection);
    q.add("SELECT id_kategorie, nazev FROM kategorie ORDER BY id_kategorie");
    q.open();
    QVERIFY(q.Active());
    // An opened query stands on its first record, and records are numbered from 1.
    QCOMPARE(q.recordNo(), 1);
    // Locate moves to the record it finds, so field() then reads from there; the column name may
    // differ in letter case. A missing key gives false and no exception.
    QVERIFY(q.Locate("ID_Kategorie", 8));
    QCOMPARE(q.field("nazev").toString(), QString("PHM"));
    QVERIFY(!q.Locate("id_kategorie", 999));
    // An unknown column throws and does not return an empty value, so a misspelt name cannot pass
    // for a null.
    QVERIFY_THROWS_EXCEPTION(DbError, q.field("neni"));
    q.close();
    QVERIFY(!q.Active());
}

void TstDatabaze::columnNamesAgreeWithTheDriver_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("money columns") << "SELECT castka_k_uhrade, uhrazeno, rozdil FROM platba";
    // Covers columns with an alias as well as one without, the joined text at the end, whose name
    // the server chooses.
    QTest::newRow("aliases and expressions")
            << "SELECT P.id_platba as klic, 20 as pozice, SUM(uhrazeno) as soucet, null as nic, 'a' || 'b' "
               "FROM platba P GROUP BY P.id_platba";
    // A quoted alias keeps its letter case, its space and its accents, so the name must come
    // through without folding or damage.
    QTest::newRow("quoted alias") << "SELECT nazev as \"Název účtu\" FROM ucet";
    // More columns than the first description holds.
    QTest::newRow("twenty columns") << "SELECT P.*, U.nazev, K.nazev, K.smer, 1, 2, 3, 4, 5, 6 FROM platba P "
                                       "JOIN ucet U ON U.id_ucet = P.id_ucet JOIN kategorie K ON "
                                       "K.id_kategorie = P.id_kategorie";
    // A statement without a result set must give an empty list; the condition 1 = 0 keeps it from
    // changing any row.
    QTest::newRow("no result") << "UPDATE platba SET rozdil = rozdil WHERE 1 = 0";
}

void TstDatabaze::columnNamesAgreeWithTheDriver()
{
    QFETCH(QString, sql);
    Connection &c = m_db->db().DBConnection;
    // The raw QSqlQuery goes round the Query class, so the transaction is started here by hand.
    c.ensureTransaction();
    QSqlQuery q(c.handle());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    QStringList driver;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        driver.append(record.fieldName(i));
    // The names in the driver's own record are the yardstick, so no list of expected names has to
    // be kept for the rows.
    QCOMPARE(Query::columnNames(q), driver);
    // The statement is released before the transaction it belongs to is ended.
    q.finish();
    c.rollback();
}

void TstDatabaze::positionalRewriteSkipsLiterals()
{
    const Query::Positional p
            = Query::toPositional("SELECT ':PNo' FROM t WHERE a = :PA AND b = :pb -- :PC\nAND c = :PA");
    // Only parameters outside literals and comments become question marks: ":PNo" and ":PC" stay
    // as written.
    QCOMPARE(p.text, QString("SELECT ':PNo' FROM t WHERE a = ? AND b = ? -- :PC\nAND c = ?"));
    // Values are bound by position, so a parameter used twice is listed twice, in the order of the
    // question marks. The names are in upper case, which lets "pb" and "PB" meet.
    QCOMPARE(p.names, QStringList({"PA", "PB", "PA"}));
}

void TstDatabaze::win1250AgreesWithTheDatabase()
{
    // Every character the check lets through must be storable, and every refused one not.
    Databaze &db = m_db->db();
    QString sample;
    // Starts at the space to leave out the control characters below it; the upper end 0x300 is not
    // included.
    for (char16_t u = 0x20; u < 0x300; ++u)
        sample.append(QChar(u));
    // The first six are dashes, quotes, the euro and the trade mark sign, which Windows-1250 has
    // although they lie above the range; the Chinese and the Cyrillic character at the end are not
    // in it.
    sample += QString::fromUtf16(u"\u2013\u2014\u201E\u201C\u20AC\u2122\u4E2D\u0416");
    // Each character is inserted on its own, so a refusal points to that one. There is no rollback
    // inside the loop: a failed insert undoes only itself and the transaction goes on.
    for (const QChar c : std::as_const(sample)) {
        db.QInsUpd1.clearText();
        db.QInsUpd1.add("INSERT INTO ucet (nazev, aktivni) VALUES (:PNazev, 'A')");
        db.QInsUpd1.setParam("PNazev", QString(c));
        bool stored = true;
        try {
            db.QInsUpd1.exec();
        } catch (const DbError &) {
            stored = false;
        }
        // Equality checks both directions at once: a character passed but not stored fails, and so
        // does one refused but stored. The message gives its code in hexadecimal.
        QVERIFY2(stored == lzeUlozitVeWin1250(QString(c)), qPrintable(QString::number(c.unicode(), 16)));
    }
    // Takes back every character stored in the loop, so the accounts are left as they were.
    db.DBConnection.rollback();
    // This character takes two UTF-16 units, and the loop above tests single units, so it needs a
    // check of its own.
    QVERIFY(!lzeUlozitVeWin1250(QString::fromUtf8("Emoji \xF0\x9F\x98\x80")));
    QVERIFY(lzeUlozitVeWin1250("Žluťoučký kůň úpěl ďábelské ódy"));
}

void TstDatabaze::formatters_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("cena");
    QTest::addColumn<QString>("desetiny");
    QTest::addColumn<QString>("procenta");
    // Thousands are separated by a no-break space, so an amount cannot be split at a line end;
    // with an ordinary space the comparison would fail.
    const QString nb = QString(QChar(0x00A0));
    QTest::newRow("grouped") << QVariant(1234.5) << "1" + nb + "234,50 Kč"
                             << "1" + nb + "234,50"
                             << "1" + nb + "234,50 %";
    QTest::newRow("negative") << QVariant(-98765.4) << "-98" + nb + "765,40 Kč"
                              << "-98" + nb + "765,40"
                              << "-98" + nb + "765,40 %";
    QTest::newRow("zero") << QVariant(0.0) << "0,00 Kč"
                          << "0,00"
                          << "0,00 %";
    // A null gives an empty text and not "0,00", so a missing amount can be told from a zero one
    // in the row above.
    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << ""
                          << ""
                          << "";
    // An integer value is accepted as well and gets the same two decimals as a double.
    QTest::newRow("integer") << QVariant(7) << "7,00 Kč"
                             << "7,00"
                             << "7,00 %";
}

void TstDatabaze::formatters()
{
    QFETCH(QVariant, value);
    QFETCH(QString, cena);
    QFETCH(QString, desetiny);
    QFETCH(QString, procenta);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QCOMPARE(FormatujCenu(value), cena);
    QCOMPARE(Formatuj2Desetiny(value), desetiny);
    QCOMPARE(FormatujProcenta(value), procenta);
    // In binary 0.1 + 0.2 is slightly more than 0.3; as whole hundredths it must still be exactly
    // 30.
    QCOMPARE(naHalere(0.1 + 0.2), 30);
}

void TstDatabaze::schemaMatchesItsDeclaration()
{
    // Both lists are sorted by table, so a missing or added column shows as a shift from its place
    // onwards.
    QCOMPARE(schemaFromSystemTables(m_db->db().DBConnection), schemaOfTheDocument());
}

// The comparison above must notice a wider amount or a lost NOT NULL; it runs last, because
// it changes the shared database.
void TstDatabaze::schemaCheckSeesChangedColumns()
{
    Connection &c = m_db->db().DBConnection;
    const QStringList before = schemaFromSystemTables(c);
    Query q(c);
    q.setText("ALTER TABLE phm ALTER COLUMN castka TYPE NUMERIC(10,2)");
    q.exec();
    q.setText("ALTER TABLE odecet_energie ALTER COLUMN stav DROP NOT NULL");
    q.exec();
    // The engine carries out schema changes at commit, so the system tables have to be read again
    // only after it.
    c.commit();
    const QStringList after = schemaFromSystemTables(c);
    // Altering columns adds and removes none. The equal length also lets the loop compare the two
    // lists place by place.
    QCOMPARE(after.size(), before.size());
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i) != before.at(i))
            changed << after.at(i);
    }
    // Exactly two shapes may differ, in order of table name. The amount keeps its NOT NULL and its
    // default 0, and the reading loses only its NOT NULL, so each change shows in one part alone.
    QCOMPARE(changed, QStringList({"odecet_energie | stav | integer | null |  | ",
                                   "phm | castka | numeric(10,2) | not null | 0 | "}));
}

// These tests create no widgets, so a core application without a graphical platform is enough to
// run them.
QTEST_GUILESS_MAIN(TstDatabaze)
#include "tst_databaze.moc"
