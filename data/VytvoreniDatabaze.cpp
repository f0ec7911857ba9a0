/*
 * Builds a new database in stages and inspects existing ones. VytvorSoubor runs the CREATE
 * DATABASE script; ProvedKroky then works through numbered steps, one statement and one commit
 * each, and hands over to UpgradeSchematu for the later versions. KrokSQL turns a step number into
 * its statement. The step order matters: a table comes before its sequence and trigger, and those
 * before the rows that leave their key to the trigger. ChybejiciTabulky and SouborPouzivan stand
 * apart from that path.
 */
#include "data/VytvoreniDatabaze.h"

#include "data/Databaze.h"
#include "data/Query.h"
#include "data/ScriptRunner.h"
#include "data/UpgradeSchematu.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace VytvoreniDatabaze {

namespace {

// Quotes a text for SQL by doubling the apostrophes inside it: O'Hara becomes 'O''Hara'. The
// parameter is a copy because replace() edits in place.
QString literal(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// One seed row of kategorie. kategorieInsert puts the texts into the statement as they are, so an
// apostrophe in a name has to be doubled here.
struct Kategorie
{
    const char *nazev;
    const char *smer;
    int akce;
};

// The seed categories of steps 19 to 45, in the order their keys are given.
const Kategorie seedKategorie[] = {
        {"Hlavní příjem", "P", 0},
        {"Vedlejší příjem", "P", 0},
        {"Počáteční zůstatek", "Z", 0},
        {"Převod peněz příjem", "N", 0},
        {"Převod peněz výdej", "O", 1},
        {"Auto - provoz auta", "V", 0},
        {"Bankovní poplatky", "V", 0},
        {"PHM", "V", 2},
        {"Dárky", "V", 0},
        {"Domácí zvířata", "V", 0},
        {"Doprava a cestování", "V", 0},
        {"Drogerie", "V", 0},
        {"Energie", "V", 0},
        {"Hobby", "V", 0},
        {"Jídlo", "V", 0},
        {"Kultura", "V", 0},
        {"Obuv", "V", 0},
        {"Oděvy", "V", 0},
        {"Ostatní nezařaditelné výdaje", "V", 0},
        {"Pojištění", "V", 0},
        {"Pochutiny pro radost", "V", 0},
        {"Sport", "V", 0},
        {"Stravování", "V", 0},
        {"Televize a rozhlas", "V", 0},
        {"Údržba domu a domácnosti", "V", 0},
        {"Zařízení nové do domácnosti", "V", 0},
        {"Zdravotnictví", "V", 0},
};
// The row index is added to this: 27 rows fill steps 19 to 45, and a 28th would take over step 46,
// which creates platba.
constexpr int prvniKrokKategorie = 19;

// Steps that create the sequence and the trigger of a table: the first step of the pair.
struct SekvenceTrigger
{
    // The trigger follows at krok + 1, so that number has to stay free of other statements: 3 and
    // 4 both belong to verze.
    int krok;
    const char *tabulka;
};
const SekvenceTrigger sekvence[] = {
        {3, "verze"},        {7, "firma"},          {10, "ucet"},           {17, "kategorie"}, {47, "platba"},
        {50, "typ_energie"}, {57, "meric_energie"}, {60, "odecet_energie"}, {63, "vozidlo"},   {67, "phm"},
};

// Gives the statements that follow no pattern. The entries of a list are pieces of a single
// statement, in order; an empty list means there is none, as for 13 and 15. KrokSQL asks here
// last, so a case for a number used by a sequence pair or a category is not reached.
QStringList pevnyKrok(int krok)
{
    switch (krok) {
    // Comes before the tables, because a column takes its character set's default collation when
    // it is created.
    case 1:
        return {QStringLiteral("ALTER CHARACTER SET WIN1250 SET DEFAULT COLLATION WIN_CZ")};
    case 2:
        return {QStringLiteral("CREATE TABLE verze (id_verze integer not null, verze integer not null, datum date, "
                               "PRIMARY KEY(id_verze) ) ")};
    // Marks the book as version 1; the key comes from the trigger made in step 4.
    case 5:
        return {QStringLiteral("INSERT INTO verze (verze, datum) VALUES (:Pverze, :PDatum)")};
    case 6:
        return {QStringLiteral(
                        "CREATE TABLE firma (id_firma integer not null, nazev varchar(40), nazev2 varchar(40), "),
                QStringLiteral("ulice varchar(40), mesto varchar(40), psc varchar(5), telefon varchar(40), info1 "
                               "varchar(40), info2 varchar(40), "),
                QStringLiteral("info3 varchar(40), aktivni char(1), PRIMARY KEY(id_firma) )")};
    case 9:
        return {QStringLiteral("CREATE TABLE ucet ( id_ucet integer not null, nazev varchar(40), aktivni char(1), "
                               "PRIMARY KEY(id_ucet) )")};
    case 12:
    case 14:
        return {QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES (:PNazev, 'A')")};
    case 16:
        return {QStringLiteral(
                "CREATE TABLE kategorie ( id_kategorie integer not null, nazev varchar(40), smer varchar(1), "
                "podminena_akce integer default 0, aktivni char(1), PRIMARY KEY(id_kategorie)) ")};
    case 46:
        return {QStringLiteral(
                        "CREATE TABLE platba ( id_platba integer not null, vyslo_z_platby integer DEFAULT NULL, "),
                QStringLiteral("id_kategorie integer not null, id_ucet integer not null, poznamka varchar(40) DEFAULT "
                               "NULL, id_firma integer DEFAULT NULL, "),
                QStringLiteral("datum_vystaveni date, datum_splatnosti date DEFAULT NULL, castka_k_uhrade NUMERIC "
                               "(8,2) DEFAULT NULL, datum_uhrazeni date DEFAULT NULL,"),
                QStringLiteral("uhrazeno NUMERIC (8,2) DEFAULT NULL, rozdil NUMERIC (8,2) DEFAULT NULL, PRIMARY "
                               "KEY(id_platba) ) ")};
    case 49:
        return {QStringLiteral("CREATE TABLE typ_energie ( id_typ_energie integer not null,"),
                QStringLiteral("nazev varchar(40), aktivni char(1), PRIMARY KEY(id_typ_energie) )")};
    case 52:
        return {QStringLiteral("INSERT INTO typ_energie (nazev, aktivni) VALUES ('Voda', 'A')")};
    case 53:
        return {QStringLiteral("INSERT INTO typ_energie (nazev, aktivni) VALUES ('Plyn', 'A')")};
    case 54:
        return {QStringLiteral("INSERT INTO typ_energie (nazev, aktivni) VALUES ('Elektrika', 'A')")};
    case 55:
        return {QStringLiteral("INSERT INTO typ_energie (nazev, aktivni) VALUES ('Tuhá paliva', 'A')")};
    case 56:
        return {QStringLiteral("CREATE TABLE meric_energie ( id_meric_energie integer not null, id_typ_energie integer "
                               "not null, "),
                QStringLiteral("nazev varchar(40), aktivni char(1), PRIMARY KEY(id_meric_energie) )")};
    case 59:
        return {QStringLiteral("CREATE TABLE odecet_energie ( id_odecet_energie integer not null, id_meric_energie "
                               "integer not null, "),
                QStringLiteral("datum date not null, stav integer not null, spotreba integer not null, "
                               "prumerna_spotreba NUMERIC (8,2) DEFAULT 0 not null, "),
                QStringLiteral("PRIMARY KEY(id_odecet_energie) )")};
    case 62:
        return {QStringLiteral("CREATE TABLE vozidlo ( id_vozidlo integer not null, nazev varchar(40), "),
                QStringLiteral("spz varchar(10), aktivni char(1), PRIMARY KEY(id_vozidlo) ) ")};
    case 65:
        return {QStringLiteral("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Auto', 'JEN DEMO1', 'A')")};
    case 66:
        return {QStringLiteral("CREATE TABLE phm ( id_phm integer not null, id_vozidlo integer not null, "),
                QStringLiteral(
                        "datum date not null, kilometry integer not null, natankovano NUMERIC (8,2) DEFAULT NULL, "),
                QStringLiteral("castka NUMERIC (8,2) DEFAULT 0 not null, ujeto integer not null, prumerna_spotreba "
                               "NUMERIC (8,2) DEFAULT NULL, "),
                QStringLiteral("naklady_km NUMERIC (8,2) DEFAULT 0 not null, km_za_den NUMERIC (8,2) DEFAULT 0 not "
                               "null, PRIMARY KEY(id_phm))")};
    // The payments overview selects by these two dates in every block of its statement; without
    // an index each block would read the whole table.
    case 69:
        return {QStringLiteral("CREATE INDEX platba_datum_uhrazeni ON platba (datum_uhrazeni)")};
    case 70:
        return {QStringLiteral("CREATE INDEX platba_datum_splatnosti ON platba (datum_splatnosti)")};
    default:
        return {};
    }
}

QString kategorieInsert(const Kategorie &k)
{
    return QStringLiteral("INSERT INTO kategorie (nazev, smer, podminena_akce, aktivni) VALUES ('")
           + QString::fromUtf8(k.nazev) + QStringLiteral("', '") + QString::fromUtf8(k.smer) + QStringLiteral("', ")
           + QString::number(k.akce) + QStringLiteral(", 'A')");
}

} // namespace

QString SQLSekvence(const QString &tabulka)
{
    return QStringLiteral("CREATE SEQUENCE %1").arg(tabulka);
}

// arg() replaces every %1, so the key column must be called id_ plus the table's name: firma gives
// NEW.id_firma = GEN_ID(firma,1). A key supplied by the insert is kept and does not move the
// sequence.
QString SQLTrigger(const QString &tabulka)
{
    return QStringLiteral("CREATE TRIGGER %1 FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                          "IF (NEW.id_%1 IS NULL) THEN NEW.id_%1 = GEN_ID(%1,1); END")
            .arg(tabulka);
}

// The dialect and character set come first because they have to hold when the database is made.
// CREATE DATABASE runs over four lines up to its semicolon, and the last line makes ^ the
// terminator for whatever follows.
QString Skript(const QString &cesta, const QString &uzivatel, const QString &heslo)
{
    const QStringList lines = {
            QStringLiteral("SET SQL DIALECT 3;"),
            QStringLiteral("SET NAMES WIN1250;"),
            QStringLiteral("CREATE DATABASE ") + literal(cesta) + QStringLiteral(" "),
            QStringLiteral("  USER ") + literal(uzivatel) + QStringLiteral(" PASSWORD ") + literal(heslo)
                    + QStringLiteral(" "),
            QStringLiteral("  PAGE_SIZE 4096"),
            QStringLiteral("  DEFAULT CHARACTER SET WIN1250 collation WIN1250;"),
            QStringLiteral("SET TERM ^ ;"),
    };
    return lines.join(QLatin1Char('\n'));
}

// Loads a step's statement without running it; returns false, with the query left empty, when the
// number has none. The previous step's text and parameters are cleared first, since the caller
// reuses one Query and add() appends.
bool KrokSQL(int krok, Query &query)
{
    query.close();
    query.clearText();
    query.clearParams();

    for (const SekvenceTrigger &s : sekvence) {
        if (krok == s.krok) {
            query.add(SQLSekvence(QString::fromLatin1(s.tabulka)));
            return true;
        }
        if (krok == s.krok + 1) {
            query.add(SQLTrigger(QString::fromLatin1(s.tabulka)));
            return true;
        }
    }
    // Step 26 gives index 7, the PHM row. Step 46 gives 27, one past the end, and falls through to
    // pevnyKrok, as do steps below 19 with their negative index.
    const int kategorie = krok - prvniKrokKategorie;
    if (kategorie >= 0 && kategorie < int(std::size(seedKategorie))) {
        query.add(kategorieInsert(seedKategorie[kategorie]));
        return true;
    }

    const QStringList lines = pevnyKrok(krok);
    if (lines.isEmpty())
        return false;
    for (const QString &line : lines)
        query.add(line);
    // The version is a fixed 1, whatever ZnamaVerze is, because the upgrade adds its own rows for
    // the later ones.
    if (krok == 5) {
        query.setParam(QStringLiteral("PVerze"), 1);
        query.setParam(QStringLiteral("PDatum"), QDate::currentDate());
    } else if (krok == 12) {
        query.setParam(QStringLiteral("PNazev"), QStringLiteral("Běžný účet"));
    } else if (krok == 14) {
        query.setParam(QStringLiteral("PNazev"), QStringLiteral("Peněženka"));
    }
    return true;
}

// Path, user and password are read from the connection, so they have to be set there beforehand. A
// script that validate() refuses is not started.
void VytvorSoubor(Databaze &databaze)
{
    Connection &c = databaze.DBConnection;
    ScriptRunner runner(c);
    runner.setScript(Skript(c.nazevProKlienta(), c.userName(), c.password()));
    if (!runner.validate())
        throw DbError(runner.error());
    runner.run();
    runner.clear();
}

void ProvedKroky(Databaze &databaze)
{
    ProvedKrokyVerze1(databaze);
    try {
        UpgradeSchematu::Proved(databaze, 1);
    } catch (const DbError &e) {
        // Proved has rolled back by now, so the committed version 1 tables remain. KrokPrevodu
        // stands in for a step number, as the upgrade fails as a whole.
        throw KrokError(KrokPrevodu, e);
    }
}

// Each step is committed on its own, because Firebird lets rows into a new table only after its
// CREATE is committed. When a step fails, the earlier ones therefore stay in the database, and
// KrokError tells where it stopped.
void ProvedKrokyVerze1(Databaze &databaze)
{
    Query &q = databaze.QInsUpd1;
    for (int krok = 1; krok <= PocetKroku; ++krok) {
        if (!KrokSQL(krok, q))
            continue;
        try {
            databaze.Transakce(Databaze::TTransakce::start);
            q.exec();
            databaze.Transakce(Databaze::TTransakce::stop);
        } catch (const DbError &e) {
            // A failure of the rollback is swallowed so that the step's own error is the one
            // reported.
            try {
                databaze.DBConnection.rollback();
            } catch (const DbError &) { }
            throw KrokError(krok, e);
        }
    }
}

} // namespace VytvoreniDatabaze

namespace VytvoreniDatabaze {

// Holds the version 1 tables only, in lower case as ChybejiciTabulky needs them; later ones are
// listed with their steps in UpgradeSchematu.
const QStringList &Tabulky()
{
    static const QStringList tabulky = {QStringLiteral("verze"),         QStringLiteral("firma"),
                                        QStringLiteral("ucet"),          QStringLiteral("kategorie"),
                                        QStringLiteral("platba"),        QStringLiteral("typ_energie"),
                                        QStringLiteral("meric_energie"), QStringLiteral("odecet_energie"),
                                        QStringLiteral("vozidlo"),       QStringLiteral("phm")};
    return tabulky;
}

// Returns the absent names in the order of Tabulky(); an empty list means all are there, and
// additional tables are ignored.
QStringList ChybejiciTabulky(Databaze &databaze)
{
    Query &q = databaze.QPom1;
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("SELECT trim(rdb$relation_name) AS nazev FROM rdb$relations"));
    q.add(QStringLiteral("WHERE rdb$system_flag = 0"));
    q.open();
    QStringList existujici;
    // Firebird stores unquoted names in capitals, so VERZE has to become verze before the
    // comparison.
    for (const QVariantList &row : q.result().rows)
        existujici << row.first().toString().trimmed().toLower();
    q.close();
    QStringList chybi;
    for (const QString &tabulka : Tabulky()) {
        if (!existujici.contains(tabulka))
            chybi << tabulka;
    }
    return chybi;
}

// Asks for an exclusive flock without waiting, which clashes with shared locks too, and with one
// held through a separate open of the file in this same process. The answer holds for that moment
// only, and a file that cannot be opened counts as not in use.
bool SouborPouzivan(const QString &cesta)
{
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means that a lock is held; other failures of flock give false. A lock
    // granted here is released by the close below.
    const bool pouzivan = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return pouzivan;
}

} // namespace VytvoreniDatabaze
