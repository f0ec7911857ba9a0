// Matching statement movements to the book and writing them: the proposal for each kind of
// movement, then the one-transaction write, its refusal of a second import and its rollback.
#include "data/CisloUctu.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"
#include "payments/ZapisPlatby.h"
#include "statements/ParovaniPohybu.h"
#include "statements/PlatbyKUhrade.h"
#include "statements/PravidlaImportu.h"
#include "statements/UcetVypisu.h"
#include "statements/VraceniImportu.h"
#include "statements/ZapisVypisu.h"
#include "tests/common/TestDatabase.h"

#include <QtTest>

using namespace Vypisy;

namespace {

// Runs one SQL statement through the connection's shared insert/update query and commits at once.
// The commit makes each change stand by itself, as if another program had made it, and leaves no
// transaction of the helper open for the code under test to inherit.
void exec(TestDatabase &kniha, const QString &sql)
{
    Query &q = kniha.db().QInsUpd1;
    q.setText(sql);
    q.exec();
    kniha.db().DBConnection.commit();
}

// Categories come with the fresh test database and are looked up by name, so the cases don't
// depend on their numbers. The name is pasted between apostrophes, so it must not contain one.
int idKategorie(TestDatabase &kniha, const QString &nazev)
{
    return kniha.scalar(QStringLiteral("SELECT id_kategorie FROM kategorie WHERE nazev = '%1'").arg(nazev)).toInt();
}

// The book every case starts from: planned expenses of the current account (1), the wallet (2)
// known by its bank number, a company with its bank number, and one earlier import.
void naplnKnihu(TestDatabase &kniha)
{
    // Rows get their ids from the order of insertion: this company must come first to be id 1,
    // which the next insert and the payment "Elektřina" refer to. The numbers in the trailing
    // comments are payment ids counted the same way.
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Elektrárny', 'A')");
    exec(kniha, "INSERT INTO firma_banka (id_firma, cislo) VALUES (1, '35-1234567/0300')");
    exec(kniha, "INSERT INTO ucet_banka (id_ucet, cislo) VALUES (2, '19-2000145399/0800')");
    // %3, %5 and %6 stand without quotes so that NULL can be passed for the company or the paid
    // amount; the note and the due day are quoted here. The difference is not set at all.
    const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
                              "datum_splatnosti, castka_k_uhrade, uhrazeno) VALUES (%1, 1, '%2', %3, '2024-01-01', "
                              "'%4', %5, %6)";
    const int energie = idKategorie(kniha, "Energie");
    // The one payment here with a company. The bank number stored above therefore leads to it,
    // which lets a partial amount from that account count as its settlement.
    exec(kniha, planovana.arg(energie).arg("Elektřina").arg("1").arg("2024-03-10").arg(1500).arg("NULL")); // 1
    // This payment and the next have the same amount and fall due a week apart, so the due day
    // alone has to decide between them.
    exec(kniha, planovana.arg(energie).arg("Plyn").arg("NULL").arg("2024-04-01").arg(800).arg("NULL")); // 2
    exec(kniha, planovana.arg(energie).arg("Voda").arg("NULL").arg("2024-04-08").arg(800).arg("NULL")); // 3
    // 9000 due with 4000 already paid leaves 5000, the amount a movement must have to settle the
    // rest exactly.
    exec(kniha, planovana.arg(energie).arg("Nájem").arg("NULL").arg("2024-05-01").arg(9000).arg(4000)); // 4
    // An earlier import: a shop's account used with the category "Jídlo".
    exec(kniha, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                               "datum_uhrazeni, uhrazeno, rozdil) VALUES (%1, 1, 'Potraviny', '2024-01-05', "
                               "'2024-01-05', 300, 300)")
                        .arg(idKategorie(kniha, "Jídlo"))); // 5
    exec(kniha, "INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'stary-otisk')");
    // One row serves two cases: the reference R-1 counts as imported, and the counterparty
    // 2345678/0100 leads through payment 5 to the category "Jídlo". The amount is in crowns here,
    // while a Pohyb holds hundredths.
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, protiucet, id_platba, druh, castka, "
                "datum) VALUES (1, 1, 'R-1', '2345678/0100', 5, 'N', -300, '2024-01-05')");
}

Pohyb pohyb(const QString &datum, qint64 halere, const QString &protiucet = {}, const QString &zprava = {},
            const QString &reference = {}, const QString &mena = QStringLiteral("CZK"))
{
    Pohyb p;
    p.ucet = QStringLiteral("123-4567890/0100");
    p.datum = QDate::fromString(datum, Qt::ISODate);
    p.castkaHalere = halere;
    p.protiucet = protiucet;
    p.zprava = zprava;
    p.reference = reference;
    p.mena = mena;
    p.radek = 1;
    return p;
}

// A book of real bills for account 1: an overdue bill, a bill of another company, one settled in
// part, a payment typed by hand, two alike, a rent with a number in its note.
void naplnUcty(TestDatabase &kniha)
{
    // As in the other book, the ids follow the order of insertion; the bank numbers, payments and
    // expected results refer to companies 1 and 2 and payments 1 to 9 by number.
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Pražská energetika a.s.', 'A')"); // 1
    exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Vodárny Kladno', 'A')"); // 2
    exec(kniha, "INSERT INTO firma_banka (id_firma, cislo) VALUES (1, '35-1234567/0300')");
    exec(kniha, "INSERT INTO firma_banka (id_firma, cislo) VALUES (2, '2345678/0100')");
    const int energie = idKategorie(kniha, "Energie");
    // The category is filled in first, then one arg() call with seven strings fills %2 to %8
    // together. Company, amounts and the day of payment are unquoted so that NULL fits, which is
    // why a real day of payment is passed with its own apostrophes.
    const QString planovana = "INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
                              "datum_splatnosti, castka_k_uhrade, uhrazeno, rozdil, datum_uhrazeni) VALUES (%1, 1, "
                              "'%2', %3, '2024-01-01', '%4', %5, %6, %7, %8)";
    // The symbol is hidden in the note with leading zeros. A movement carrying 12345 must still
    // find it.
    exec(kniha, planovana.arg(energie).arg("Záloha 0012345", "1", "2024-01-15", "2000", "NULL", "NULL", "NULL")); // 1
    exec(kniha, planovana.arg(energie).arg("Vodné", "2", "2024-05-10", "700", "NULL", "NULL", "NULL")); // 2
    // 500 due and 200 paid give the difference 200 - 500 = -300, so a movement of 300 finishes it
    // and a smaller one is a further instalment.
    exec(kniha,
         planovana.arg(energie).arg("Internet", "NULL", "2024-05-20", "500", "200", "-300", "'2024-05-18'")); // 3
    // A payment typed by hand has no amount due, and its difference equals the paid amount. It is
    // not waiting for money, so a movement can be linked to it but not settle it.
    exec(kniha, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_uhrazeni, "
                               "uhrazeno, rozdil) VALUES (%1, 1, 'Nákup', '2024-05-03', '2024-05-03', 456, 456)")
                        .arg(idKategorie(kniha, "Jídlo"))); // 4
    // Same amount and same due day as the next one: nothing but the order of the payments can
    // decide between the two.
    exec(kniha, planovana.arg(energie).arg("Pojistka", "NULL", "2024-05-05", "1200", "NULL", "NULL", "NULL")); // 5
    exec(kniha, planovana.arg(energie).arg("Pojistka auto", "NULL", "2024-05-05", "1200", "NULL", "NULL", "NULL")); // 6
    // The number 777 is there to be missed: a movement with the symbol 77 must not take a piece of
    // it for a match.
    exec(kniha, planovana.arg(energie).arg("Nájem VS 777", "NULL", "2024-05-01", "9000", "NULL", "NULL", "NULL")); // 7
    exec(kniha, planovana.arg(energie).arg("Elektřina květen", "1", "2024-05-15", "1500", "NULL", "NULL", "NULL")); // 8
    // An invoice read from its payment code: the symbol kept with the payment, due in a month.
    exec(kniha, planovana.arg(energie).arg("Faktura", "NULL", "2024-06-20", "1500", "NULL", "NULL", "NULL")); // 9
    // The note "Faktura" holds no number, so this payment can be found by its symbol through this
    // table alone.
    exec(kniha, "INSERT INTO platba_symboly (id_platba, vs) VALUES (9, '20240042')");
}

// Takes the movement by value and returns the changed copy, so it can wrap pohyb() directly inside
// a data row.
Pohyb sNazvem(Pohyb p, const QString &nazev, const QString &vs = {}, bool storno = false)
{
    p.protiucetNazev = nazev;
    p.vs = vs;
    p.storno = storno;
    return p;
}

// Every row of the tables an import writes, to compare a book before and after.
QStringList obsahKnihy(TestDatabase &kniha)
{
    // Each query folds a table into one string, ordered by key so that equal contents give equal
    // text. Columns that may be NULL go through coalesce, because joining NULL with || makes the
    // whole row NULL and the list would lose it. Four tables are compared by their row count
    // alone, and vypis_presun is not covered, so the case about moved payments counts it
    // separately.
    QStringList radky;
    for (const char *dotaz :
         {"SELECT list(id_platba || ':' || id_ucet || ':' || coalesce(uhrazeno, 'N') || ':' || coalesce(rozdil, 'N') "
          "|| ':' || coalesce(datum_uhrazeni, 'N') || ':' || coalesce(id_firma, 'N') || ':' || poznamka, '|') FROM "
          "(SELECT * FROM platba ORDER BY id_platba)",
          "SELECT list(id_vypis_pohyb || ':' || reference, '|') FROM (SELECT * FROM vypis_pohyb ORDER BY 1)",
          "SELECT list(otisk, '|') FROM (SELECT * FROM vypis_import ORDER BY 1)",
          "SELECT list(id_firma || ':' || cislo, '|') FROM (SELECT * FROM firma_banka ORDER BY 1)",
          "SELECT list(id_ucet || ':' || coalesce(cislo, 'N'), '|') FROM (SELECT * FROM ucet_banka ORDER BY 1)",
          "SELECT count(*) FROM vypis_platba", "SELECT count(*) FROM vypis_uhrada", "SELECT count(*) FROM vypis_cislo",
          "SELECT count(*) FROM zapis_token"})
        radky << kniha.scalar(QString::fromLatin1(dotaz)).toString();
    return radky;
}

} // namespace

// Lets a Pohyb travel in a QVariant, which addColumn<Pohyb> and QFETCH need. It has to stand at
// global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(Pohyb)

class TstParovani : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the cases through these private slots: initTestCase runs once before them, and
    // a slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void initTestCase();
    void accountNumbers_data();
    void accountNumbers();
    void proposals_data();
    void proposals();
    void realBills_data();
    void realBills();
    void contentKeys();
    void oneMovementPerPayment();
    void importWritesByTheRulesOnce();
    void failedImportWritesNothing();
    void settlementsInBlocksKeepTheirChecks_data();
    void settlementsInBlocksKeepTheirChecks();
    void lostCommitAnswerIsLookedUp();
    void importFromElsewhereMeanwhileIsToldInCzech();
    void importTakenBackLeavesTheBookAsBefore();
    void undoRefusedWhenLaterWorkDependsOnIt();
    void rulesComeBeforeHistory_data();
    void rulesComeBeforeHistory();
    void anotherAccountsPaymentMovesAndComesBack();

private:
    // Shared by proposals and oneMovementPerPayment. Both only load the book and make proposals,
    // so neither sees traces of the other; a case that imports must create its own TestDatabase.
    std::unique_ptr<TestDatabase> m_kniha;
    // The book of real bills, read by realBills and not written after it is filled.
    std::unique_ptr<TestDatabase> m_ucty;
    // Created by the first row of rulesComeBeforeHistory and kept for its other rows, so it stays
    // empty until then.
    std::unique_ptr<TestDatabase> m_pravidla;
};

// Two separate books, because their payment ids and amounts would clash: payment 1 is 1500 for
// "Elektřina" in one and 2000 for "Záloha" in the other, and an added bill could win a match meant
// for its neighbour.
void TstParovani::initTestCase()
{
    m_kniha = std::make_unique<TestDatabase>();
    naplnKnihu(*m_kniha);
    m_ucty = std::make_unique<TestDatabase>();
    naplnUcty(*m_ucty);
}

void TstParovani::realBills_data()
{
    QTest::addColumn<Pohyb>("p");
    QTest::addColumn<int>("druh");
    QTest::addColumn<int>("platba");
    QTest::addColumn<QString>("text");
    // The kinds go into int columns, so the enum needs no metatype or text conversion of its own
    // to be stored and compared.
    const int U = int(DruhNavrhu::Uhrada), N = int(DruhNavrhu::NovaPlatba), K = int(DruhNavrhu::VKnize);
    // 456.00 was typed in for 3 May and the movement is dated 6 May: three days apart still counts
    // as the same payment. The next row is nine days away, so the same amount becomes a new
    // payment.
    QTest::newRow("already in the book") << pohyb("2024-05-06", -45600) << K << 4 << "Už v knize: Nákup";
    QTest::newRow("in the book, but too far") << pohyb("2024-05-12", -45600) << N << -1 << "Nová platba";
    // The bill was due on 15 January, 118 days before this movement. Being late does not spoil an
    // exact amount, while being early does, as proposals_data shows with a movement 14 days ahead.
    QTest::newRow("overdue for months") << pohyb("2024-05-12", -200000) << U << 1 << "Úhrada: Záloha";
    QTest::newRow("a fortnight late") << pohyb("2024-05-24", -70000) << U << 2 << "Úhrada: Vodné";
    // 750 against a bill of 700 matches because the account belongs to the bill's company; the
    // extra 50 is announced as an overpayment.
    QTest::newRow("overpaid, the company's account")
            << pohyb("2024-05-11", -75000, "2345678/0100") << U << 2 << "přeplatkem";
    // 500 due less 200 paid leaves 300, exactly this movement, so the text speaks of the rest
    // being paid.
    QTest::newRow("second instalment") << pohyb("2024-05-28", -30000) << U << 3 << "Doplatek: Internet";
    // 100 is less than the remaining 300, so the amount proves nothing. The word "internet" in the
    // message agrees with the payment's note and makes it a further instalment.
    QTest::newRow("another instalment by its message")
            << pohyb("2024-05-28", -10000, {}, "internet kveten") << U << 3 << "Další splátka";
    // The water bill's full amount, but paid to the power company: its own bill, in part.
    QTest::newRow("another company's account rules out")
            << pohyb("2024-05-10", -70000, "35-1234567/0300") << U << 8 << "Částečná úhrada: Elektřina";
    // 12345 equals 0012345 once leading zeros are ignored. With the symbol agreeing, 1000 out of
    // 2000 is accepted as a partial settlement.
    QTest::newRow("symbol with leading zeros")
            << sNazvem(pohyb("2024-05-12", -100000), {}, "12345") << U << 1 << "Částečná úhrada";
    // 500 could be a part of the 9000 rent, but 77 is not the whole number 777, so nothing ties
    // the two together.
    QTest::newRow("symbol only a piece of a number")
            << sNazvem(pohyb("2024-05-02", -50000), {}, "77") << N << -1 << "Nová platba";
    // The company is recognised by name alone, with case and diacritics ignored, which is enough
    // for half of the 700 to count as partial.
    QTest::newRow("name without diacritics")
            << sNazvem(pohyb("2024-05-09", -35000), "VODARNY KLADNO") << U << 2 << "Částečná úhrada: Vodné";
    // The bank's text stops after "A", so the company's full name "Pražská energetika a.s." has to
    // match by its beginning. That company has two open bills, and the one due a day later wins
    // over the one overdue since January.
    QTest::newRow("GPC name cut at 20 characters")
            << sNazvem(pohyb("2024-05-14", -60000), "PRAZSKA ENERGETIKA A") << U << 8 << "Elektřina květen";
    // The payment's own symbol settles it first, paid long before its due day, although the
    // amount is also the full amount of a bill due sooner.
    QTest::newRow("its own symbol, paid early")
            << sNazvem(pohyb("2024-05-12", -150000), {}, "0020240042") << U << 9 << "Úhrada: Faktura";
    // The expected text ends with an opening bracket on purpose: "Pojistka" alone would also be
    // found in "Pojistka auto", the twin that must not be chosen.
    QTest::newRow("tie: the older payment") << pohyb("2024-05-05", -120000) << U << 5 << "Pojistka (";
    // Money coming in with the reversal flag: it is a new payment as far as the kind goes, and the
    // text is what tells the user it is a reversal.
    QTest::newRow("reversal shown as such")
            << sNazvem(pohyb("2024-05-20", 12300), "Obchod", {}, true) << N << -1 << "Storno";
}

// Each row is proposed alone against the same book, so rows do not compete for a payment. The text
// is checked first because, on a failure, it says most about which match was chosen.
void TstParovani::realBills()
{
    QFETCH(Pohyb, p);
    QFETCH(int, druh);
    QFETCH(int, platba);
    QFETCH(QString, text);
    const KnihaUctu kniha = NactiKnihu(m_ucty->db(), 1, "f-ucty", p.datum, p.datum);
    const QList<RadekImportu> radky = Navrhni({p}, kniha);
    const Navrh &n = radky.first().navrh();
    QVERIFY2(n.text.contains(text), qPrintable(n.text));
    QCOMPARE(int(n.druh), druh);
    QCOMPARE(n.id_platba, platba);
}

// Without a bank reference a movement is recognised by a key made from its content. The case
// imports one statement, proposes an overlapping one, and then covers a reference that is not
// unique.
void TstParovani::contentKeys()
{
    // Two overlapping statements without references: the twins of a day both import, the part
    // already imported is known by its content.
    TestDatabase kniha;
    // The same movement is put twice in the first file. Two equal purchases in one day are two
    // payments, not a repetition of one.
    const Pohyb kava = pohyb("2024-05-02", -4500, {}, "Kavárna");
    const QList<Pohyb> prvni = {pohyb("2024-05-01", -10000, {}, "Pekárna"), kava, kava};
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-1", QDate(2024, 5, 1), QDate(2024, 5, 2));
    const QList<RadekImportu> radky = Navrhni(prvni, k);
    for (const RadekImportu &r : radky)
        QVERIFY(r.zapise());
    // The twins have the same content, so their keys must differ by something more; with equal
    // keys the second coffee would pass for already imported.
    QVERIFY(radky.at(1).klic != radky.at(2).klic);
    QVERIFY(Importuj(kniha.db(), 1, "otisk-1", "cast1.csv", radky, k).ok);

    // Three coffees where two are in the book: the first two are recognised and the third is new.
    // The bakery has the amount and name of 1 May but another day, so it is new as well.
    const QList<Pohyb> druhy = {kava, kava, kava, pohyb("2024-05-03", -10000, {}, "Pekárna")};
    const KnihaUctu k2 = NactiKnihu(kniha.db(), 1, "otisk-2", QDate(2024, 5, 2), QDate(2024, 5, 3));
    const QList<RadekImportu> radky2 = Navrhni(druhy, k2);
    QCOMPARE(int(radky2.at(0).navrh().druh), int(DruhNavrhu::UzImportovano));
    QCOMPARE(int(radky2.at(1).navrh().druh), int(DruhNavrhu::UzImportovano));
    QVERIFY(radky2.at(2).zapise()); // a third coffee that day
    QVERIFY(radky2.at(3).zapise());

    // One reference used by the bank for two different movements: both kept.
    const QList<Pohyb> stejnaReference
            = {pohyb("2024-05-04", -100, {}, "A", "R-9"), pohyb("2024-05-04", -200, {}, "B", "R-9")};
    // The loaded book k2 is still current: the proposals made from the second statement were not
    // imported, so nothing has been written since it was read.
    const QList<RadekImportu> radky3 = Navrhni(stejnaReference, k2);
    QVERIFY(radky3.at(0).zapise());
    QVERIFY(radky3.at(1).zapise());
    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-3", "r9.xml", radky3, k2);
    QVERIFY2(v.ok, qPrintable(v.chyba));
    QCOMPARE(v.zapsano, 2);
    // Loaded again after the import. Both movements must now be recognised, although they share
    // the reference R-9 and differ in content only.
    const KnihaUctu k3 = NactiKnihu(kniha.db(), 1, "otisk-4", QDate(2024, 5, 4), QDate(2024, 5, 4));
    for (const RadekImportu &r : Navrhni(stejnaReference, k3))
        QVERIFY(!r.zapise());
}

// The normalised text and the validity are separate expectations: a number can be put into
// standard form and still be wrong, while text that can't be read as a number normalises to
// nothing.
void TstParovani::accountNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalizovane");
    QTest::addColumn<bool>("platne");
    QTest::newRow("czech") << "19-2000145399/0800"
                           << "19-2000145399/0800" << true;
    // After CZ and the two check digits come the bank code 0800, the prefix 000019 and the number
    // 2000145399, which give the domestic form without the prefix's zeros.
    QTest::newRow("czech IBAN") << "CZ65 0800 0000 1920 0014 5399"
                                << "19-2000145399/0800" << true;
    // Sixteen digits without a dash are split from the right: the last ten are the number
    // 2000145399, the six before them the prefix 000019.
    QTest::newRow("prefix and number in one") << "0000192000145399/0800"
                                              << "19-2000145399/0800" << true;
    // The part after the dash has 13 digits where at most ten fit. Its leading zeros don't save
    // it, and no normalised form is returned.
    QTest::newRow("number too long") << "000000-0002000145399/0800"
                                     << "" << false;
    QTest::newRow("zero prefix") << "0-2000145399/0800"
                                 << "2000145399/0800" << true;
    // With the Czech weights 6, 3, 7, 9, 10, 5, 8, 4, 2, 1 the number 2000145399 sums to 121,
    // which is 11 times 11. Ending in 8 it sums to 120, which 11 does not divide. The form is
    // fine, so the normalised text is still given.
    QTest::newRow("bad check digit") << "19-2000145398/0800"
                                     << "19-2000145398/0800" << false;
    // A foreign IBAN has no domestic form here, so it loses its spaces and otherwise stays. The
    // next row changes its last digit, which breaks the check but not the normalising.
    QTest::newRow("foreign IBAN") << "DE89 3704 0044 0532 0130 00"
                                  << "DE89370400440532013000" << true;
    QTest::newRow("IBAN typo") << "DE89 3704 0044 0532 0130 01"
                               << "DE89370400440532013001" << false;
    QTest::newRow("not a number") << "účet"
                                  << "" << false;
}

// Chyba returns a message for the user, and an empty one means that the number is valid.
void TstParovani::accountNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, normalizovane);
    QFETCH(bool, platne);
    QCOMPARE(CisloUctu::Normalizuj(text), normalizovane);
    QCOMPARE(CisloUctu::Chyba(text).isEmpty(), platne);
}

void TstParovani::proposals_data()
{
    QTest::addColumn<Pohyb>("p");
    QTest::addColumn<QString>("otisk");
    QTest::addColumn<int>("druh");
    QTest::addColumn<int>("platba"); // settled or linked payment, or -1
    QTest::addColumn<QString>("text"); // a part of the proposal's text
    const int U = int(DruhNavrhu::Uhrada), N = int(DruhNavrhu::NovaPlatba), P = int(DruhNavrhu::Prevod),
              I = int(DruhNavrhu::UzImportovano), X = int(DruhNavrhu::Nelze);
    // Due on 10 March and paid on the 12th with exactly the amount due, 1500.00, so the amount and
    // the day are enough without any account or symbol.
    QTest::newRow("exact remainder") << pohyb("2024-03-12", -150000) << "f1" << U << 1 << "Úhrada: Elektřina";
    // The rent is matched by what remains, 9000 - 4000 = 5000, not by the amount due.
    QTest::newRow("remainder of a partly paid") << pohyb("2024-05-03", -500000) << "f1" << U << 4 << "Doplatek: Nájem";
    // The account is written as sixteen digits, 000035 and 0001234567, and must be normalised to
    // 35-1234567/0300 before it leads to the company of payment 1. Then 500 out of 1500 is
    // accepted.
    QTest::newRow("partial with the company's account")
            << pohyb("2024-03-05", -50000, "0000350001234567/0300") << "f1" << U << 1 << "Částečná úhrada";
    // The same movement without the account: a part of an amount is no evidence by itself, so it
    // becomes a new payment in the fallback category.
    QTest::newRow("partial without anything agreeing")
            << pohyb("2024-03-05", -50000) << "f1" << N << -1 << "Ostatní nezařaditelné výdaje";
    // 6 April is five days after the due day of payment 2 and two days before that of payment 3,
    // so the later one is nearer.
    QTest::newRow("two candidates, nearer due day") << pohyb("2024-04-06", -80000) << "f1" << U << 3 << "Voda";
    // The amount fits payment 1 exactly, but the movement comes 14 days before its due day and has
    // nothing else that agrees.
    QTest::newRow("too early for the due day") << pohyb("2024-02-25", -150000) << "f1" << N << -1 << "Nová platba";
    // Same amount and due day as payment 1 with the opposite sign. The sign also picks the
    // fallback category, an income one here.
    QTest::newRow("income does not settle an expense")
            << pohyb("2024-03-10", 150000) << "f1" << N << -1 << "Vedlejší příjem";
    // No company has this number; the category is taken from the payment that the earlier import
    // made for the same counterparty.
    QTest::newRow("counterparty's history")
            << pohyb("2024-06-01", -12000, "2345678/0100") << "f1" << N << -1 << "Jídlo";
    QTest::newRow("company by its bank number")
            << pohyb("2024-06-01", -12000, "35-1234567/0300") << "f1" << N << -1 << "Elektrárny";
    // The IBAN is the wallet's number 19-2000145399/0800 in another form, so the money stays
    // within the user's accounts and no expense is proposed.
    QTest::newRow("transfer to own account")
            << pohyb("2024-06-01", -20000, "CZ65 0800 0000 1920 0014 5399") << "f1" << P << -1 << "Peněženka";
    // The amount and day would settle payment 1, as in the first row. The known reference has to
    // win, or the same money would be entered twice.
    QTest::newRow("reference imported before")
            << pohyb("2024-03-12", -150000, {}, {}, "R-1") << "f1" << I << -1 << "R-1";
    // A file imported before decides nothing by itself: a movement not written then is proposed.
    QTest::newRow("file imported before, movement not")
            << pohyb("2024-03-12", -150000) << "stary-otisk" << U << 1 << "Úhrada: Elektřina";
    // Amounts in the book carry no currency, so 1500 EUR must not be taken for the 1500 Kč that
    // payment 1 is waiting for.
    QTest::newRow("other currency") << pohyb("2024-03-12", -150000, {}, {}, {}, "EUR") << "f1" << X << -1 << "EUR";
    // This is 1 000 000.00, one haléř above the largest value with six digits before the decimal
    // point and two after it. It is turned down at the proposal instead of failing in the
    // database.
    QTest::newRow("beyond NUMERIC(8,2)") << pohyb("2024-03-12", -100000000) << "f1" << X << -1 << "999 999,99";
}

// Nothing is imported here, so each row meets the same book and payment 1 can be the right answer
// many times over.
void TstParovani::proposals()
{
    QFETCH(Pohyb, p);
    QFETCH(QString, otisk);
    QFETCH(int, druh);
    QFETCH(int, platba);
    QFETCH(QString, text);
    const KnihaUctu kniha = NactiKnihu(m_kniha->db(), 1, otisk, p.datum, p.datum);
    const QList<RadekImportu> radky = Navrhni({p}, kniha);
    QCOMPARE(radky.size(), 1);
    const Navrh &n = radky.first().navrh();
    QCOMPARE(int(n.druh), druh);
    QCOMPARE(n.id_platba, platba);
    QVERIFY2(n.text.contains(text), qPrintable(n.text));
}

// Payments are shared out over the whole file, so the three movements must go to Navrhni in one
// call; separate calls would each offer payment 1.
void TstParovani::oneMovementPerPayment()
{
    // Two movements fit the same payment: the one that pays it in full gets it, the other one is
    // proposed as a new payment, and the same reference twice in one file is imported once.
    const QList<Pohyb> pohyby = {pohyb("2024-03-09", -50000, "35-1234567/0300", {}, "A"),
                                 pohyb("2024-03-11", -150000, {}, {}, "B"), pohyb("2024-03-11", -150000, {}, {}, "B")};
    const KnihaUctu kniha = NactiKnihu(m_kniha->db(), 1, "f2", QDate(2024, 3, 9), QDate(2024, 3, 11));
    const QList<RadekImportu> radky = Navrhni(pohyby, kniha);
    // Alone this movement would be a partial settlement of payment 1 thanks to the company's
    // account. Coming first in the file does not help it against the exact 1500.00 of the next
    // one.
    QCOMPARE(int(radky.at(0).navrh().druh), int(DruhNavrhu::NovaPlatba));
    QCOMPARE(radky.at(1).navrh().id_platba, 1);
    // The reference B is not in the database at this point; the repetition is found among the rows
    // of the file itself.
    QCOMPARE(int(radky.at(2).navrh().druh), int(DruhNavrhu::UzImportovano));
}

// Follows one statement through its whole life: proposed, written, opened again, and written once
// more from outdated proposals. It uses its own book, as the import changes it.
void TstParovani::importWritesByTheRulesOnce()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    const QList<Pohyb> pohyby = {pohyb("2024-03-12", -150000, {}, "Záloha elektřina", "X-1"),
                                 pohyb("2024-05-02", -300000, {}, "Nájem květen", "X-2"),
                                 pohyb("2024-06-01", -20000, "19-2000145399/0800", {}, "X-3"),
                                 pohyb("2024-06-02", -12345, "35-1234567/0300", "Doplatek", "X-4"),
                                 pohyb("2024-06-03", 5000, {}, {}, {}, "EUR")};
    // The fingerprint is computed from the file's content, not its name, and the same value is
    // used for loading the book and for the import.
    const QString otisk = Otisk("obsah souboru");
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, otisk, QDate(2024, 3, 12), QDate(2024, 6, 3));
    QList<RadekImportu> radky = Navrhni(pohyby, k);
    // The movement in EUR stays in the list for the user to see, but is not to be written. It is
    // why the import reports four movements out of five.
    QVERIFY(!radky.at(4).zapise());
    // The partial settlement of the rent is offered as a proposal of its own; the user takes it.
    QCOMPARE(radky.at(1).navrh().id_platba, 4);

    const VysledekImportu v = Importuj(kniha.db(), 1, otisk, "vypis.xml", radky, k);
    QVERIFY2(v.ok, qPrintable(v.chyba));
    QCOMPARE(v.zapsano, 4);
    // X-1 and X-2 settle planned payments. The transfer and the new payment count as written but
    // not as settlements.
    QCOMPARE(v.uhrad, 2);
    QCOMPARE(v.od, QDate(2024, 3, 12));
    // The period covers the written movements: the skipped one of 3 June does not extend it.
    QCOMPARE(v.doDne, QDate(2024, 6, 2));
    // Settlements as the settlement dialog stores them.
    QCOMPARE(kniha.scalar("SELECT uhrazeno || ' ' || rozdil || ' ' || datum_uhrazeni FROM platba WHERE id_platba = 1")
                     .toString(),
             QString("1500.00 0.00 2024-03-12"));
    // 4000 paid before and 3000 now make 7000, and 7000 - 9000 = -2000 is still owed.
    QCOMPARE(kniha.scalar("SELECT uhrazeno || ' ' || rozdil FROM platba WHERE id_platba = 4").toString(),
             QString("7000.00 -2000.00"));
    // A new payment by the NULL rules: no amount due, difference equal to the paid amount.
    QCOMPARE(kniha.scalar("SELECT coalesce(castka_k_uhrade, -1) || ' ' || uhrazeno || ' ' || rozdil || ' ' || "
                          "id_firma || ' ' || poznamka FROM platba WHERE datum_uhrazeni = '2024-06-02'")
                     .toString(),
             QString("-1.00 123.45 123.45 1 Doplatek"));
    // Both halves of the transfer.
    QCOMPARE(kniha.scalar("SELECT list(p.id_ucet || k.smer, ',') FROM (SELECT id_ucet, id_kategorie FROM platba "
                          "WHERE datum_uhrazeni = '2024-06-01' ORDER BY id_ucet) p JOIN kategorie k ON "
                          "k.id_kategorie = p.id_kategorie")
                     .toString(),
             QString("1O,2N"));
    // The transfer made two payments but came from one movement, so four rows are expected, not
    // five.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb WHERE reference STARTING WITH 'X-'").toInt(), 4);

    // The same file again: every row already imported, nothing written, and the file is told.
    const KnihaUctu znovu = NactiKnihu(kniha.db(), 1, otisk, QDate(2024, 3, 12), QDate(2024, 6, 3));
    QVERIFY(znovu.souborImportovan);
    const QList<RadekImportu> radkyZnovu = Navrhni(pohyby, znovu);
    for (const RadekImportu &r : radkyZnovu)
        QVERIFY(!r.zapise());
    // Counted after the first import, as the base for both further attempts, neither of which may
    // add a payment.
    const int platby = kniha.scalar("SELECT count(*) FROM platba").toInt();
    // With nothing left to write the import still succeeds; uzImportovan tells the caller why the
    // count is zero.
    const VysledekImportu v2 = Importuj(kniha.db(), 1, otisk, "vypis.xml", radkyZnovu, znovu);
    QVERIFY(v2.ok);
    QVERIFY(v2.uzImportovan);
    QCOMPARE(v2.zapsano, 0);
    // Proposals made before the first import was written, as a second window or computer holds
    // them: told that the statement was imported meanwhile, nothing doubled.
    const VysledekImportu v3 = Importuj(kniha.db(), 1, otisk, "vypis.xml", radky, k);
    // The old proposals still say that four movements are to be written, so this is a refusal,
    // unlike the attempt before. knihaZmenena marks it as a changed book, so the caller can tell
    // it from other failures.
    QVERIFY(!v3.ok);
    QVERIFY(v3.knihaZmenena);
    QVERIFY2(v3.chyba.contains("mezitím importován"), qPrintable(v3.chyba));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), platby);
    // The two are the earlier import from naplnKnihu and the one successful import here; neither
    // repeated attempt left a row.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_import").toInt(), 2);
}

// The file holds a new payment that nothing stands in the way of and a settlement that fails. The
// good one must disappear with the bad one, as a half-written statement could not simply be
// imported again.
void TstParovani::failedImportWritesNothing()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    const QList<Pohyb> pohyby
            = {pohyb("2024-06-02", -12345, {}, "První", "Y-1"), pohyb("2024-03-12", -150000, {}, {}, "Y-2")};
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-y", QDate(2024, 3, 12), QDate(2024, 6, 2));
    const QList<RadekImportu> radky = Navrhni(pohyby, k);
    // Makes sure the second movement really settles payment 1; otherwise the change below would
    // not touch the import and the case would prove nothing.
    QCOMPARE(radky.at(1).navrh().id_platba, 1);
    // Another user settles the payment between the proposal and the import.
    exec(kniha, "UPDATE platba SET uhrazeno = 1500, rozdil = 0, datum_uhrazeni = '2024-03-11' WHERE id_platba = 1");
    const int platby = kniha.scalar("SELECT count(*) FROM platba").toInt();

    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-y", "vypis.gpc", radky, k);
    QVERIFY(!v.ok);
    // The refusal has to end its transaction itself. Left open, it would carry over into whatever
    // the connection does next.
    QVERIFY(!kniha.db().DBConnection.inTransaction());
    QCOMPARE(v.zapsano, 0);
    // Tells a book that changed since the proposal apart from a technical failure, so the caller
    // can react by proposing again.
    QVERIFY(v.knihaZmenena);
    // What changed, naming the payment, and blaming nobody: it may have been this program.
    QVERIFY2(v.chyba.startsWith("Platba „Elektřina“ (splatnost 10.3.2024, 1\u00a0500,00 Kč) byla mezitím uhrazena "
                                "jinde v programu nebo na jiném počítači")
                     && v.chyba.contains("žádný z 2 pohybů") && !v.chyba.contains("uživatel"),
             qPrintable(v.chyba));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), platby);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_import WHERE otisk = 'otisk-y'").toInt(), 0);
}

void TstParovani::settlementsInBlocksKeepTheirChecks_data()
{
    QTest::addColumn<QString>("zmena"); // what changed meanwhile, in payment 27 (or its movement)
    QTest::addColumn<QString>("text");
    // An empty change with an empty text is the successful run, and the test takes a separate path
    // for it. The other rows must all end in a refusal.
    QTest::newRow("nothing: all settled") << ""
                                          << "";
    // Payment n was planned with 1000 + n crowns, so 1027 pays number 27 in full and leaves its
    // movement nothing to settle.
    QTest::newRow("paid meanwhile") << "UPDATE platba SET uhrazeno = 1027, rozdil = 0, datum_uhrazeni = "
                                       "'2024-07-01' WHERE id_platba = 27"
                                    << "„Splátka 27“ (splatnost 1.7.2024, 1\u00a0027,00 Kč) byla mezitím uhrazena";
    // Payment 28 is already partly paid when the proposals are made, so being partly paid is no
    // reason to refuse. What counts is that the total is now 700 and no longer the 500 the
    // proposal was based on.
    QTest::newRow("second instalment's total changed")
            << "UPDATE platba SET uhrazeno = 700 WHERE id_platba = 28"
            << "„Splátka 28“ (splatnost 1.7.2024, 1\u00a0028,00 Kč) byla mezitím dále uhrazena";
    QTest::newRow("deleted meanwhile") << "DELETE FROM platba WHERE id_platba = 27"
                                       << "„Splátka 27“ (splatnost 1.7.2024, 1\u00a0027,00 Kč) byla mezitím smazána";
    // No payment changes in this row. The reference B-27 is taken by another import, so the
    // refusal comes from the movement and its text names no payment.
    QTest::newRow("its reference imported meanwhile")
            << "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, druh) VALUES (1, 1, 'B-27', 'N')"
            << "právě importován z jiného počítače";
}

void TstParovani::settlementsInBlocksKeepTheirChecks()
{
    // More settlements than one block holds; the payment changed meanwhile is in the second.
    QFETCH(QString, zmena);
    QFETCH(QString, text);
    TestDatabase kniha;
    const int energie = idKategorie(kniha, "Energie");
    // In a fresh book payment i gets the id i, and the amounts 1001 to 1030 are all different, so
    // each movement can fit just one payment.
    for (int i = 1; i <= 30; ++i)
        exec(kniha, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                                   "datum_splatnosti, castka_k_uhrade) VALUES (%1, 1, 'Splátka %2', '2024-06-01', "
                                   "'2024-07-01', %3)")
                            .arg(energie)
                            .arg(i)
                            .arg(1000 + i));
    // The 28th is paid in part: its movement is the second instalment.
    exec(kniha, "UPDATE platba SET uhrazeno = 500, rozdil = -528, datum_uhrazeni = '2024-06-20' WHERE id_platba = 28");
    // Becomes import 1, which the row inserting the reference B-27 needs as its owner.
    exec(kniha, "INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'drivejsi')");
    QList<Pohyb> pohyby;
    for (int i = 1; i <= 30; ++i) {
        // Movement 27 is -102700 haléře. Number 28 pays only the rest after the first 500: (1028 -
        // 500) * 100 = 52800.
        Pohyb p = pohyb("2024-07-01", -(1000 + i - (i == 28 ? 500 : 0)) * 100, {}, {}, QStringLiteral("B-%1").arg(i));
        // One more than the payment's number, as if the file began with a heading. A message that
        // confused the line with the index or the payment id would then be caught.
        p.radek = i + 1;
        pohyby.append(p);
    }
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-b", QDate(2024, 7, 1), QDate(2024, 7, 1));
    const QList<RadekImportu> radky = Navrhni(pohyby, k);
    // Confirms the pairing before anything is changed, as the checks below rely on movement i
    // settling payment i.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(radky.at(i).navrh().id_platba, i + 1);
    const QStringList predtim = obsahKnihy(kniha);
    if (!zmena.isEmpty())
        exec(kniha, zmena);
    // A second snapshot, because a refused import must keep the other program's change: the book
    // is compared with this state, while the taken-back import is compared with the one before.
    const QStringList poZmene = obsahKnihy(kniha);

    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-b", "b.gpc", radky, k);
    if (text.isEmpty()) {
        QVERIFY2(v.ok, qPrintable(v.chyba));
        QCOMPARE(v.uhrad, 30);
        QCOMPARE(kniha.scalar("SELECT count(*) FROM platba WHERE uhrazeno = castka_k_uhrade AND rozdil = 0 AND "
                              "datum_uhrazeni = '2024-07-01'")
                         .toInt(),
                 30);
        // What each settlement replaced, for the way back: the first instalment too.
        QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_uhrada WHERE puvodne_uhrazeno IS NULL").toInt(), 29);
        // The previous amount, difference and day of the first instalment are kept. The other 29
        // had nothing paid before, hence their NULLs in the check above.
        QCOMPARE(kniha.scalar("SELECT puvodne_uhrazeno || ' ' || puvodne_rozdil || ' ' || puvodne_datum FROM "
                              "vypis_uhrada WHERE id_platba = 28")
                         .toString(),
                 QString("500.00 -528.00 2024-06-20"));
        QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb WHERE druh = 'U'").toInt(), 30);
        // Taking back uses the id the import returned and must restore payment 28 to its 500 paid
        // as well as clear the other 29.
        QVERIFY2(VratImport(kniha.db(), v.id_importu).ok, "taken back");
        QCOMPARE(obsahKnihy(kniha), predtim);
        return;
    }
    QVERIFY(!v.ok);
    QVERIFY2(v.chyba.contains(text), qPrintable(v.chyba));
    if (!zmena.contains("vypis_pohyb"))
        QVERIFY2(v.chyba.contains(QStringLiteral("(řádek %1 souboru)").arg(zmena.contains("= 28") ? 29 : 28)),
                 qPrintable(v.chyba));
    QCOMPARE(obsahKnihy(kniha), poZmene);
}

void TstParovani::lostCommitAnswerIsLookedUp()
{
    // The commit lands, but its answer never comes back: the import's token tells that it did.
    TestDatabase kniha;
    naplnKnihu(kniha);
    const QList<Pohyb> pohyby = {pohyb("2024-06-02", -12345, {}, "Ztracená odpověď", "L-1")};
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-l", QDate(2024, 6, 2), QDate(2024, 6, 2));
    // The hook is shared by all connections, and a failed check leaves the function early. The
    // guard removes the hook on every way out, so later cases commit normally.
    const auto konec = qScopeGuard([] { Connection::nastavHookCommitu(nullptr); });
    const QList<RadekImportu> radky = Navrhni(pohyby, k);
    // Closes any transaction left from loading the book before the hook is set, so the first
    // commit the hook meets is the import's own.
    kniha.db().DBConnection.commit();
    // Called around a commit with its phase; returning true makes the commit look as if its answer
    // had been lost. In the phase "po" the data is already stored.
    Connection::nastavHookCommitu([](Connection::FazeCommitu faze) {
        // Only the import's own commit loses its answer; the look-up's commit answers.
        static bool prvni = true;
        const bool ztratit = prvni && faze == Connection::FazeCommitu::po;
        if (ztratit)
            prvni = false;
        return ztratit;
    });
    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-l", "l.gpc", radky, k);
    Connection::nastavHookCommitu(nullptr);
    QVERIFY2(v.ok, qPrintable(v.chyba));
    // Set when the result was found out afterwards instead of from the commit itself, so the
    // caller can mention the interruption although all went well.
    QVERIFY(v.zapsanPresPreruseni);
    QCOMPARE(v.zapsano, 1);
    // Exactly one: a commit without an answer must not be repeated blindly, or the payment would
    // be there twice.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba WHERE poznamka = 'Ztracená odpověď'").toInt(), 1);

    // Stopped by the user half way through more than a block of movements: nothing written.
    QList<Pohyb> mnoho;
    // Amounts from 1.00 to 1.59 and a different message for each, so no two movements share a
    // content key.
    for (int i = 0; i < 60; ++i)
        mnoho.append(pohyb("2024-07-01", -100 - i, {}, QStringLiteral("Položka %1").arg(i)));
    const KnihaUctu k2 = NactiKnihu(kniha.db(), 1, "otisk-z", QDate(2024, 7, 1), QDate(2024, 7, 1));
    const int platby = kniha.scalar("SELECT count(*) FROM platba").toInt();
    int videno = 0;
    // The empty argument stands for the statement's account number, which is not being learnt
    // here. The function after it reports progress, and its result decides whether to go on.
    const VysledekImportu zruseny = Importuj(kniha.db(), 1, "otisk-z", "z.csv", Navrhni(mnoho, k2), k2, {},
                                             [&videno](int hotovo, int celkem) {
                                                 videno = celkem;
                                                 // Returns false from the 50th movement on, when part
                                                 // of the work has already been done and has to be
                                                 // rolled back.
                                                 return hotovo < 50;
                                             });
    QVERIFY(!zruseny.ok);
    QVERIFY(zruseny.zruseno);
    // Shows that the progress function was really called and was given the size of the whole file,
    // not of one block.
    QCOMPARE(videno, 60);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), platby);
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_import WHERE otisk = 'otisk-z'").toInt(), 0);
    // And written whole: the blocks and the rest after them.
    const VysledekImportu cely = Importuj(kniha.db(), 1, "otisk-z", "z.csv", Navrhni(mnoho, k2), k2);
    // The cancelled attempt left no trace of the fingerprint or of the movements, so the same
    // loaded book k2 is still good for this import.
    QVERIFY2(cely.ok, qPrintable(cely.chyba));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), platby + 60);
    // Checks that movements written in blocks were joined to their own payments: the paid amount
    // must be the movement's with the sign turned, and DISTINCT would drop below 60 if two
    // movements shared a payment.
    QCOMPARE(kniha.scalar("SELECT count(DISTINCT v.id_platba) FROM vypis_pohyb v JOIN vypis_platba x ON x.id_platba = "
                          "v.id_platba JOIN platba p ON p.id_platba = v.id_platba WHERE p.uhrazeno = -v.castka AND "
                          "p.poznamka STARTING WITH 'Položka'")
                     .toInt(),
             60);
}

void TstParovani::importFromElsewhereMeanwhileIsToldInCzech()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    const QList<Pohyb> pohyby = {pohyb("2024-06-02", -12345, {}, "Souběh", "S-1")};
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-s", QDate(2024, 6, 2), QDate(2024, 6, 2));
    const QList<RadekImportu> radky = Navrhni(pohyby, k);
    // Another computer imports the same movement between the proposal and the write.
    exec(kniha, "INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'otisk-jinde')");
    // The import inserted above is number 2, after the one from naplnKnihu. The same account and
    // reference as the proposed movement make the later insert a duplicate.
    exec(kniha, "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, druh) VALUES (2, 1, 'S-1', 'N')");
    const int platby = kniha.scalar("SELECT count(*) FROM platba").toInt();
    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-s", "s.gpc", radky, k);
    QVERIFY(!v.ok);
    // The user gets a sentence in Czech and the database's own wording goes to podrobnosti, where
    // it stays available for finding the cause.
    QVERIFY2(v.chyba.contains("právě importován z jiného počítače"), qPrintable(v.chyba));
    QVERIFY2(!v.chyba.contains("violation"), qPrintable(v.chyba));
    QVERIFY2(v.podrobnosti.contains("duplicate"), qPrintable(v.podrobnosti));
    QCOMPARE(kniha.scalar("SELECT count(*) FROM platba").toInt(), platby);
}

// Covers each kind of written row in one import and requires the way back to restore all of them,
// down to the learnt bank numbers. The import is then repeated to show that nothing was left
// behind.
void TstParovani::importTakenBackLeavesTheBookAsBefore()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    // Becomes payment 6. The movement Z-5 has its amount, 456.00, and comes a day later, so it is
    // linked to this payment instead of creating another.
    exec(kniha, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_uhrazeni, "
                               "uhrazeno, rozdil) VALUES (%1, 1, 'Nákup', '2024-05-03', '2024-05-03', 456, 456)")
                        .arg(idKategorie(kniha, "Jídlo")));
    const QStringList predtim = obsahKnihy(kniha);
    // A settlement, a second instalment, a new payment with a company's new number, a transfer,
    // a movement already in the book, and the statement's account number learnt.
    const QList<Pohyb> pohyby = {
            pohyb("2024-03-12", -150000, {}, {}, "Z-1"), pohyb("2024-05-03", -500000, {}, {}, "Z-2"),
            pohyb("2024-06-02", -12345, "35-7654321/0300", "Doplatek", "Z-3"),
            pohyb("2024-06-01", -20000, "19-2000145399/0800", {}, "Z-4"), pohyb("2024-05-04", -45600, {}, {}, "Z-5")};
    const QString otisk = Otisk("vypis-z");
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, otisk, QDate(2024, 3, 12), QDate(2024, 6, 2));
    QList<RadekImportu> radky = Navrhni(pohyby, k);
    QCOMPARE(int(radky.at(4).navrh().druh), int(DruhNavrhu::VKnize));
    QCOMPARE(int(radky.at(2).navrh().druh), int(DruhNavrhu::NovaPlatba));
    // The number 35-7654321/0300 belongs to no company yet. Choosing company 1, as a user would in
    // the proposal, makes the import learn the number, so that the undo has to forget it.
    radky[2].moznosti[radky.at(2).vybrana].id_firma = 1;
    const VysledekImportu v = Importuj(kniha.db(), 1, otisk, "vypis.xml", radky, k, "123-4567890/0100");
    QVERIFY2(v.ok, qPrintable(v.chyba));
    // The linked movement counts among the five written ones, and propojenych says how many of
    // them were only linked.
    QCOMPARE(v.zapsano, 5);
    QCOMPARE(v.propojenych, 1);
    // Guards the comparison after the undo: it would pass without meaning if the import had
    // changed nothing.
    QVERIFY(obsahKnihy(kniha) != predtim);

    const QList<ImportVHistorii> historie = HistorieImportu(kniha.db(), 1);
    // The earlier import from naplnKnihu is listed too, and the newest one comes first.
    QCOMPARE(historie.size(), 2);
    QCOMPARE(historie.first().id_importu, v.id_importu);
    QCOMPARE(historie.first().pohybu, 5);
    QCOMPARE(historie.first().propojenych, 1);
    const VysledekVraceni vraceni = VratImport(kniha.db(), v.id_importu);
    QVERIFY2(vraceni.ok, qPrintable(vraceni.chyba));
    QVERIFY(!kniha.db().DBConnection.inTransaction());
    const QStringList potom = obsahKnihy(kniha);
    // Compared table by table, so a failure shows which table differs.
    for (int i = 0; i < predtim.size(); ++i)
        QCOMPARE(potom.at(i), predtim.at(i));

    // The same file imports again, with the same proposals.
    const KnihaUctu znovu = NactiKnihu(kniha.db(), 1, otisk, QDate(2024, 3, 12), QDate(2024, 6, 2));
    // The undo removes the fingerprint as well; otherwise the file would still be reported as
    // imported.
    QVERIFY(!znovu.souborImportovan);
    const QList<RadekImportu> radkyZnovu = Navrhni(pohyby, znovu);
    // The original proposals are computed again from the old book k, because the third of radky
    // was altered by hand above.
    for (int i = 0; i < radky.size(); ++i)
        QCOMPARE(radkyZnovu.at(i).navrh().text, Navrhni(pohyby, k).at(i).navrh().text);
    QVERIFY(Importuj(kniha.db(), 1, otisk, "vypis.xml", radkyZnovu, znovu).ok);
}

void TstParovani::undoRefusedWhenLaterWorkDependsOnIt()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    const QList<Pohyb> pohyby = {pohyb("2024-05-03", -100000, {}, "Nájem", "W-1")};
    const KnihaUctu k = NactiKnihu(kniha.db(), 1, "otisk-w", QDate(2024, 5, 3), QDate(2024, 5, 3));
    const QList<RadekImportu> radky = Navrhni(pohyby, k);
    // 1000 is only a part of the 5000 still owed, so it is the word "Nájem" in the message that
    // leads to payment 4.
    QCOMPARE(radky.first().navrh().id_platba, 4);
    const VysledekImportu v = Importuj(kniha.db(), 1, "otisk-w", "w.gpc", radky, k);
    QVERIFY(v.ok);
    // The rent settled again by hand since.
    exec(kniha, "UPDATE platba SET uhrazeno = 9000, rozdil = 0 WHERE id_platba = 4");
    const QStringList predtim = obsahKnihy(kniha);
    const VysledekVraceni vraceni = VratImport(kniha.db(), v.id_importu);
    // The import left 5000 paid and the book now says 9000. Putting back the former 4000 would
    // wipe out the later work, so the undo refuses as a whole and names the payment.
    QVERIFY(!vraceni.ok);
    QVERIFY2(vraceni.chyba.contains("„Nájem“") && vraceni.chyba.contains("změněna"), qPrintable(vraceni.chyba));
    QCOMPARE(obsahKnihy(kniha), predtim);

    // Deleting a payment that came from a statement releases its movement.
    Platby::ZapisPlatby zapis(kniha.db());
    TokenZapisu token;
    // Deletes through the program's own writing class, not by plain SQL, because releasing the
    // movement is part of what is being checked.
    zapis.smaz(4, token);
    // With its row gone, the reference W-1 no longer counts as imported and the movement can be
    // brought in again.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_pohyb WHERE reference = 'W-1'").toInt(), 0);
}

void TstParovani::rulesComeBeforeHistory_data()
{
    QTest::addColumn<Pohyb>("p");
    QTest::addColumn<QString>("kategorie");
    QTest::addColumn<QString>("firma");
    QTest::addColumn<bool>("pravidlem");
    const QString obchod = "2345678/0100"; // used before with "Jídlo"
    // The rule's text is "lidl" and the message has "LÍDL" in the middle, so the match looks
    // anywhere in the text with case and accents removed.
    QTest::newRow("message, case and diacritics ignored")
            << pohyb("2024-05-06", -50000, {}, "Nakup LÍDL Praha 5") << "Jídlo"
            << "Lidl" << true;
    // Both "lidl" and "LIDL benzin" fit this message. The second is longer and so more exact, and
    // its category wins.
    QTest::newRow("the longer text wins") << pohyb("2024-05-06", -90000, {}, "Lidl benzín 95") << "PHM"
                                          << "Lidl" << true;
    // The rule for "sipo" looks at the counterparty only. Here the word is in the name; in the
    // next row it is in the message, and the rule must not apply.
    QTest::newRow("a counterparty rule finds the name")
            << sNazvem(pohyb("2024-05-06", -30000), "ČESKÁ POŠTA SIPO") << "Televize a rozhlas"
            << "" << true;
    QTest::newRow("a counterparty rule ignores the message")
            << pohyb("2024-05-06", -30000, {}, "platba SIPO") << "Ostatní nezařaditelné výdaje"
            << "" << false;
    // This counterparty's history says "Jídlo", so the rule has to overrule it. The company Shell
    // is out of use, which removes the company from the proposal but not the category.
    QTest::newRow("a rule ahead of history, its company out of use dropped")
            << pohyb("2024-05-06", -70000, obchod, "Shell Kladno") << "PHM"
            << "" << true;
    QTest::newRow("history without a rule") << pohyb("2024-05-06", -70000, obchod, "nákup") << "Jídlo"
                                            << "" << false;
    // Both "lidl" and "vratka" are in the message, but money is coming in, so the two expense
    // rules for Lidl are left out and the income rule applies.
    QTest::newRow("money in takes an income rule only")
            << pohyb("2024-05-06", 20000, {}, "Lidl vratka") << "Vedlejší příjem"
            << "" << true;
    // The text fits the rule for "hobby", whose category was switched off, so the movement falls
    // back as if there were no rule.
    QTest::newRow("a rule of a category out of use")
            << pohyb("2024-05-06", -20000, {}, "hobby market") << "Ostatní nezařaditelné výdaje"
            << "" << false;
}

// Rules the user made propose a new payment's category and company ahead of what earlier imports
// used; the longest text that fits wins, and a rule never turns money in into an expense.
void TstParovani::rulesComeBeforeHistory()
{
    QFETCH(Pohyb, p);
    QFETCH(QString, kategorie);
    QFETCH(QString, firma);
    QFETCH(bool, pravidlem);
    // The slot runs once for each row, so the book is filled by the first and reused by the rest.
    // That is possible because the rows only make proposals.
    if (!m_pravidla) {
        m_pravidla = std::make_unique<TestDatabase>();
        TestDatabase &kniha = *m_pravidla;
        naplnKnihu(kniha);
        exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Lidl', 'A')"); // 2
        exec(kniha, "INSERT INTO firma (nazev, aktivni) VALUES ('Shell', 'N')"); // 3
        // Saves a rule the way the program does. A failed QVERIFY ends this function only, not the
        // test; the count of the rules further down checks the total.
        const auto pravidlo = [&](const QString &text, KdePravidlo kde, const QString &kat, std::optional<int> f) {
            PravidloImportu r;
            r.text = text;
            r.kde = kde;
            r.id_kategorie = idKategorie(kniha, kat);
            r.id_firma = f;
            QVERIFY(PravidlaImportu::Uloz(kniha.db(), r) > 0);
        };
        pravidlo("lidl", KdePravidlo::Oboji, "Jídlo", 2);
        pravidlo("LIDL benzin", KdePravidlo::Zprava, "PHM", 2);
        pravidlo("sipo", KdePravidlo::Protistrana, "Televize a rozhlas", std::nullopt);
        pravidlo("shell", KdePravidlo::Oboji, "PHM", 3);
        pravidlo("vratka", KdePravidlo::Oboji, "Vedlejší příjem", std::nullopt);
        pravidlo("hobby", KdePravidlo::Oboji, "Hobby", std::nullopt);
        // Switched off after its rule was saved, so the book holds a rule whose category went out
        // of use later.
        exec(kniha, "UPDATE kategorie SET aktivni = 'N' WHERE nazev = 'Hobby'");
        QCOMPARE(PravidlaImportu::Nacti(kniha.db()).size(), 6);
    }
    const KnihaUctu k = NactiKnihu(m_pravidla->db(), 1, "otisk-pravidla", p.datum, p.datum);
    // One less than the six stored: loading the book leaves out the rule of the inactive category,
    // while PravidlaImportu::Nacti still lists it.
    QCOMPARE(k.pravidla.size(), 5);
    // Kept by value, because the list of proposals it comes from is a temporary that ends with
    // this statement.
    const Navrh n = Navrhni({p}, k).first().navrh();
    QCOMPARE(int(n.druh), int(DruhNavrhu::NovaPlatba));
    QCOMPARE(k.nazvyKategorii.value(n.id_kategorie), kategorie);
    // A proposal without a company compares as an empty text, so the rows can simply expect "".
    QCOMPARE(n.id_firma ? k.nazvyFirem.value(*n.id_firma) : QString(), firma);
    QCOMPARE(n.id_pravidla >= 0, pravidlem);
    QCOMPARE(n.text.endsWith("(podle pravidla)"), pravidlem);
}

// A movement chosen to settle a planned payment of another account: the money left the
// statement's account, so the payment moves to it and both balances come out right; taking the
// import back returns it to its account, unless it was moved again by hand since.
void TstParovani::anotherAccountsPaymentMovesAndComesBack()
{
    TestDatabase kniha;
    naplnKnihu(kniha);
    exec(kniha,
         QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                        "castka_k_uhrade) VALUES (%1, 2, 'Pojistka', '2024-01-01', '2024-07-10', 1200)")
                 .arg(idKategorie(kniha, "Pojištění"))); // 6
    const QStringList predtim = obsahKnihy(kniha);
    // Reads the balances from the book for each call, so the same object serves before and after
    // the import. Its amounts are in haléře.
    const UcetVypisu ucty(kniha.db());
    const QDate den(2024, 5, 12);
    const qint64 bezny = ucty.zustatekKnihy(1, den);
    const qint64 penezenka = ucty.zustatekKnihy(2, den);

    const Pohyb p = pohyb("2024-05-12", -120000, {}, "Pojistka", "M-1");
    const QList<PlatbaKUhrade> vsechny = NeuhrazenePlatby(kniha.db());
    // The unpaid payments 1 to 4 of the current account and this one of the wallet. Payment 5 has
    // no amount due, so it is not offered; money coming in is offered none of them.
    QCOMPARE(ProPohyb(vsechny, p).size(), 5);
    QCOMPARE(ProPohyb(vsechny, pohyb("2024-05-12", 120000)).size(), 0);
    const auto pojistka = std::find_if(vsechny.cbegin(), vsechny.cend(),
                                       [](const PlatbaKUhrade &x) { return x.platba.id_platba == 6; });
    // Must be checked before the iterator is used below, since a missing payment would leave it
    // pointing past the end.
    QVERIFY(pojistka != vsechny.cend());
    QCOMPARE(pojistka->platba.id_ucet, 2);

    const QString otisk = Otisk("vypis-m");
    KnihaUctu k = NactiKnihu(kniha.db(), 1, otisk, den, den);
    QList<RadekImportu> radky = Navrhni({p}, k);
    QCOMPARE(int(radky.first().navrh().druh), int(DruhNavrhu::NovaPlatba)); // not proposed by itself
    // Builds the proposal for a payment the user picked, and its text warns that the payment will
    // change accounts.
    const Navrh volba = NavrhVolby(p, *pojistka, k);
    QVERIFY2(volba.text.startsWith("Úhrada: Pojistka") && volba.text.contains("přesune se z účtu"),
             qPrintable(volba.text));
    // The choice is added as the last option and then selected by its index, size - 1. Appending
    // has to come first for the index to be right.
    radky[0].moznosti.append(volba);
    radky[0].vybrana = int(radky.first().moznosti.size()) - 1;
    // The book was loaded for account 1 and this payment belongs to account 2, so it is added to
    // the planned ones before the import gets the book.
    k.planovane.append(pojistka->platba);
    VysledekImportu v = Importuj(kniha.db(), 1, otisk, "m.xml", radky, k);
    QVERIFY2(v.ok, qPrintable(v.chyba));
    QCOMPARE(kniha.scalar("SELECT id_ucet || ':' || uhrazeno || ':' || datum_uhrazeni FROM platba WHERE id_platba = 6")
                     .toString(),
             QString("1:1200.00:2024-05-12"));
    QCOMPARE(ucty.zustatekKnihy(1, den), bezny - 120000);
    // The unpaid plan had not lowered the wallet's balance, so moving it away changes nothing
    // there; the whole 1200.00 leaves the current account.
    QCOMPARE(ucty.zustatekKnihy(2, den), penezenka);

    QVERIFY2(VratImport(kniha.db(), v.id_importu).ok, "taken back");
    QCOMPARE(obsahKnihy(kniha), predtim);
    // Checked separately because obsahKnihy does not read the table that records moved payments.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_presun").toInt(), 0);

    // Imported again, then moved by hand to the wallet: nothing is taken back.
    v = Importuj(kniha.db(), 1, otisk, "m.xml", radky, k);
    QVERIFY2(v.ok, qPrintable(v.chyba));
    exec(kniha, "UPDATE platba SET id_ucet = 2 WHERE id_platba = 6");
    const VysledekVraceni vraceni = VratImport(kniha.db(), v.id_importu);
    // After the move by hand the payment is no longer on the account the import put it on, so the
    // undo can't tell where it should return and refuses.
    QVERIFY(!vraceni.ok);
    QVERIFY2(vraceni.chyba.contains("„Pojistka“") && vraceni.chyba.contains("přesunuta"), qPrintable(vraceni.chyba));
    // The record of the move survives the refusal, as does the rest of the import.
    QCOMPARE(kniha.scalar("SELECT count(*) FROM vypis_presun").toInt(), 1);
}

// Makes a main() with an application object that needs no display. The class is declared in this
// source file, so the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TstParovani)
#include "tst_parovani.moc"
