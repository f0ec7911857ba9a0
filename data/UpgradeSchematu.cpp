#include "data/UpgradeSchematu.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/VytvoreniDatabaze.h"

#include <QDate>

namespace UpgradeSchematu {

namespace {

// A table with a key of its own gets its sequence and trigger as the creation code gives them.
void pridejTabulku(QStringList &prikazy, const QString &tabulka, const QString &create)
{
    prikazy << create << VytvoreniDatabaze::SQLSekvence(tabulka) << VytvoreniDatabaze::SQLTrigger(tabulka);
}

// Version 2: the bank numbers of accounts and companies, the imported statements with their
// movements, and the tokens of dialog writes.
Krok verze2()
{
    QStringList p;
    // The account's number at its bank (a Czech number or an IBAN, kept normalised) and the
    // column mapping of the account's CSV statements; one row per account.
    pridejTabulku(p, QStringLiteral("ucet_banka"),
                  QStringLiteral("CREATE TABLE ucet_banka ( id_ucet_banka integer not null, id_ucet integer not null, "
                                 "cislo varchar(40), csv_mapovani varchar(500), PRIMARY KEY(id_ucet_banka), "
                                 "CONSTRAINT ucet_banka_ucet UNIQUE (id_ucet), "
                                 "CONSTRAINT ucet_banka_cislo UNIQUE (cislo) )"));
    // Bank numbers of companies, learnt from imported movements.
    pridejTabulku(p, QStringLiteral("firma_banka"),
                  QStringLiteral("CREATE TABLE firma_banka ( id_firma_banka integer not null, id_firma integer not "
                                 "null, cislo varchar(40) not null, PRIMARY KEY(id_firma_banka), "
                                 "CONSTRAINT firma_banka_cislo UNIQUE (id_firma, cislo) )"));
    // One row per imported file; the SHA-256 of its content tells a file imported before.
    pridejTabulku(p, QStringLiteral("vypis_import"),
                  QStringLiteral("CREATE TABLE vypis_import ( id_vypis_import integer not null, id_ucet integer not "
                                 "null, otisk varchar(64) not null, nazev_souboru varchar(255), datum_importu "
                                 "timestamp default current_timestamp, PRIMARY KEY(id_vypis_import), "
                                 "CONSTRAINT vypis_import_otisk UNIQUE (otisk) )"));
    // One row per written movement: the bank's own reference keeps a movement from being
    // imported twice into the same account.
    pridejTabulku(p, QStringLiteral("vypis_pohyb"),
                  QStringLiteral("CREATE TABLE vypis_pohyb ( id_vypis_pohyb integer not null, id_vypis_import integer "
                                 "not null, id_ucet integer not null, reference varchar(100), protiucet varchar(40), "
                                 "id_platba integer, "
                                 "druh char(1), castka NUMERIC (8,2), datum date, PRIMARY KEY(id_vypis_pohyb) )"));
    // A unique key over both columns would count (account, NULL) twice as a duplicate; a key
    // that is NULL whenever the reference is lets any number of movements go without one.
    p << QStringLiteral("CREATE UNIQUE INDEX vypis_pohyb_reference ON vypis_pohyb COMPUTED BY "
                        "(CASE WHEN reference IS NULL THEN NULL ELSE id_ucet || '|' || reference END)");
    // A dialog's write carries a token of its own, so that a save whose commit went unanswered
    // is looked up before it is written again.
    p << QStringLiteral("CREATE TABLE zapis_token ( token varchar(40) not null, tabulka varchar(31), id_zaznamu "
                        "integer, kdy timestamp default current_timestamp, PRIMARY KEY(token) )");
    // The payments overview reads the paid payments newest first and the unpaid ones by their
    // due date newest first; these indexes give both orders without sorting the payments.
    p << QStringLiteral("CREATE DESCENDING INDEX platba_uhrazeni_sestupne ON platba (datum_uhrazeni)");
    p << QStringLiteral("CREATE DESCENDING INDEX platba_neuhrazene_sestupne ON platba (datum_uhrazeni, "
                        "datum_splatnosti)");
    return {2,
            p,
            {QStringLiteral("ucet_banka"), QStringLiteral("firma_banka"), QStringLiteral("vypis_import"),
             QStringLiteral("vypis_pohyb"), QStringLiteral("zapis_token")}};
}

// Version 3: what taking an import back needs. The payments an import made (both halves of a
// transfer), and for each payment it settled the values the settlement replaced and the values it
// wrote, so that a later change by hand is seen before anything is taken back.
Krok verze3()
{
    QStringList p;
    p << QStringLiteral("CREATE TABLE vypis_platba ( id_vypis_import integer not null, id_platba integer not null, "
                        "PRIMARY KEY(id_vypis_import, id_platba) )");
    p << QStringLiteral("CREATE INDEX vypis_platba_platba ON vypis_platba (id_platba)");
    p << QStringLiteral("CREATE TABLE vypis_uhrada ( id_vypis_import integer not null, id_platba integer not null, "
                        "puvodne_uhrazeno NUMERIC (8,2), puvodne_rozdil NUMERIC (8,2), puvodne_datum date, "
                        "uhrazeno NUMERIC (8,2), rozdil NUMERIC (8,2), datum_uhrazeni date, "
                        "PRIMARY KEY(id_vypis_import, id_platba) )");
    p << QStringLiteral("CREATE INDEX vypis_uhrada_platba ON vypis_uhrada (id_platba)");
    // The bank numbers an import taught the book (the account's own, companies'): an import into
    // the wrong account taken back no longer leads the next statement to it. `vlozen` 'A': the
    // import made the row, else it filled in its number.
    p << QStringLiteral("CREATE TABLE vypis_cislo ( id_vypis_import integer not null, id_ucet integer, id_firma "
                        "integer, cislo varchar(40) not null, vlozen char(1) )");
    p << QStringLiteral("CREATE INDEX vypis_cislo_import ON vypis_cislo (id_vypis_import)");
    p << QStringLiteral("CREATE INDEX vypis_pohyb_import ON vypis_pohyb (id_vypis_import)");
    p << QStringLiteral("CREATE INDEX vypis_pohyb_platba ON vypis_pohyb (id_platba)");
    return {3, p, {QStringLiteral("vypis_platba"), QStringLiteral("vypis_uhrada"), QStringLiteral("vypis_cislo")}};
}

// Version 4: what a payment's code carries beside the payment itself, one row per payment that
// has any: the variable, specific and constant symbols and the recipient's account (normalised
// as CisloUctu keeps numbers). The import settles a planned payment by its variable symbol.
Krok verze4()
{
    QStringList p;
    p << QStringLiteral("CREATE TABLE platba_symboly ( id_platba integer not null, vs varchar(10), ss varchar(10), "
                        "ks varchar(10), protiucet varchar(40), PRIMARY KEY(id_platba) )");
    p << QStringLiteral("CREATE INDEX platba_symboly_vs ON platba_symboly (vs)");
    return {4, p, {QStringLiteral("platba_symboly")}};
}

// Version 5: the import's remembered rules, and where a settlement of another account's payment
// moved it from.
Krok verze5()
{
    QStringList p;
    // A rule: a text found in a movement's message, its counterparty's name or either (`kde` 'Z',
    // 'P', 'O') proposes the category and company of the new payment. Categories and companies
    // are never deleted, only put out of use: the matcher skips a rule whose category is.
    pridejTabulku(p, QStringLiteral("pravidlo_importu"),
                  QStringLiteral("CREATE TABLE pravidlo_importu ( id_pravidlo_importu integer not null, text "
                                 "varchar(60) not null, kde char(1) not null, id_kategorie integer not null, id_firma "
                                 "integer, PRIMARY KEY(id_pravidlo_importu) )"));
    // A planned payment of another account that an import settled was moved to the statement's
    // account (the money left that one); taking the import back returns it to `puvodni_ucet`.
    p << QStringLiteral("CREATE TABLE vypis_presun ( id_vypis_import integer not null, id_platba integer not null, "
                        "puvodni_ucet integer not null, PRIMARY KEY(id_vypis_import, id_platba) )");
    return {5, p, {QStringLiteral("pravidlo_importu"), QStringLiteral("vypis_presun")}};
}

void spust(Query &q, const QString &prikaz)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(prikaz);
    q.exec();
}

void zapisVerzi(Query &q, int verze)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("INSERT INTO verze (verze, datum) VALUES (:PVerze, :PDatum)"));
    q.setParam(QStringLiteral("PVerze"), verze);
    q.setParam(QStringLiteral("PDatum"), QDate::currentDate());
    q.exec();
}

} // namespace

Stav Posud(int verze)
{
    if (verze > ZnamaVerze)
        return Stav::novejsi;
    return verze < ZnamaVerze ? Stav::prevest : Stav::aktualni;
}

const std::vector<Krok> &Kroky()
{
    static const std::vector<Krok> kroky = {verze2(), verze3(), verze4(), verze5()};
    return kroky;
}

const Krok &KrokVerze(int verze)
{
    Q_ASSERT(verze >= 2 && verze <= ZnamaVerze);
    return Kroky().at(std::size_t(verze - 2));
}

void Proved(Databaze &databaze, int odVerze)
{
    Connection &c = databaze.DBConnection;
    Query &q = databaze.QInsUpd1;
    try {
        // A transaction that only read before is ended, so that the upgrade is one of its own.
        if (c.inTransaction())
            c.commit();
        c.ensureTransaction();
        for (const Krok &krok : Kroky()) {
            if (krok.verze <= odVerze)
                continue;
            for (const QString &prikaz : krok.prikazy)
                spust(q, prikaz);
            zapisVerzi(q, krok.verze);
        }
        c.commit();
    } catch (const DbError &) {
        q.close();
        try {
            c.rollback();
        } catch (const DbError &) { }
        throw;
    }
}

} // namespace UpgradeSchematu
