/*
 * Fills the tables in the order accounts, companies, payments, because the payment block computes
 * the ids it refers to instead of looking them up. It counts on accounts 1 to 5, companies 1 to
 * 200 and categories 1 to 27 being there. proved() runs and commits each statement, and its
 * DbError ends the filling with the earlier batches kept.
 */
#include "bench/PlatbyData.h"

#include "bench/FirmyData.h"
#include "data/Databaze.h"
#include "data/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int davka = 50000;
// Ten years of 365 days and two leap days. The block repeats the number in its MOD for the issue
// date, so both must change together.
constexpr int dnuDesetiLet = 3652;

// One batch: payment number i from `od` to `od + kolik - 1`, each a pure function of i.
// Every tenth unpaid (planned, due two weeks after issue), every tenth planned and paid,
// the rest paid without an amount due; amounts 1 to 5 000 Kč; a company for most of them.
const char *const blok = R"(EXECUTE BLOCK (od INTEGER = ?, kolik INTEGER = ?, zacatek DATE = ?)
AS
DECLARE i INTEGER;
DECLARE k INTEGER;
DECLARE u INTEGER;
DECLARE f INTEGER;
DECLARE d DATE;
DECLARE c NUMERIC(8,2);
DECLARE n VARCHAR(40);
BEGIN
  i = od;
  WHILE (i < od + kolik) DO
  BEGIN
    k = MOD(i * 7, 27) + 1;
    u = MOD(i * 3, 5) + 1;
    f = MOD(i * 13, 201);
    IF (f = 0) THEN f = NULL;
    d = zacatek + MOD(i * 37, 3652);
    c = (MOD(i * 7919, 499900) + 100) / 100.00;
    n = CASE MOD(i, 9) WHEN 0 THEN 'Nákup potravin' WHEN 1 THEN 'Záloha na energie' WHEN 2 THEN 'Oběd v práci'
        WHEN 3 THEN 'Drobné výdaje' WHEN 4 THEN 'Měsíční platba ' || MOD(i, 12) WHEN 5 THEN NULL
        WHEN 6 THEN 'Faktura č. ' || i WHEN 7 THEN 'Dárek k narozeninám' ELSE 'Převod' END;
    IF (MOD(i, 10) = 0) THEN
      INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, datum_splatnosti, castka_k_uhrade)
      VALUES (:k, :u, :n, :f, :d, :d + 14, :c);
    ELSE IF (MOD(i, 10) = 1) THEN
      INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, datum_splatnosti, castka_k_uhrade,
                          datum_uhrazeni, uhrazeno, rozdil)
      VALUES (:k, :u, :n, :f, :d, :d + 14, :c, :d + MOD(:i, 20), :c + MOD(:i, 3) - 1, MOD(:i, 3) - 1);
    ELSE
      INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, datum_uhrazeni, uhrazeno, rozdil)
      VALUES (:k, :u, :n, :f, :d, :d, :c, :c);
    i = i + 1;
  END
END)";

void proved(Connection &c, const QString &sql, const QVariantList &hodnoty = {})
{
    c.ensureTransaction();
    {
        // The inner scope destroys the query before the commit ends its transaction.
        QSqlQuery q(c.handle());
        if (!q.prepare(sql))
            throw DbError(q.lastError().text());
        for (const QVariant &h : hodnoty)
            q.addBindValue(h);
        if (!q.exec())
            throw DbError(q.lastError().text());
    }
    c.commit();
}

} // namespace

void vlozPlatby(Databaze &databaze, int pocet, const QDate &konec)
{
    Connection &c = databaze.DBConnection;
    for (const char *nazev : {"Spořicí účet", "Kreditní karta", "Hotovost doma"})
        proved(c, QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES (?, 'A')"), {QString::fromUtf8(nazev)});
    // MOD(i * 13, 201) in the block gives 0 to 200, with 0 turned into NULL, hence 200 companies.
    vlozFirmy(databaze, 200);
    // The block adds 0 to 3651 days, so the latest possible issue date is konec itself.
    const QDate zacatek = konec.addDays(-dnuDesetiLet + 1);
    // With pocet = 120000 the batches start at 0, 50000 and 100000, and the last one has 20000
    // payments; 0 makes none.
    for (int od = 0; od < pocet; od += davka)
        proved(c, QString::fromUtf8(blok), {od, qMin(davka, pocet - od), zacatek});
}
