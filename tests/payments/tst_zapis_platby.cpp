// The payments core on a real database: every write leaves the row it should and the token of
// its save, in one committed transaction; a failed write leaves neither; the settlement dialog
// and the statement import settle by one rule.

#include "data/DbError.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"
#include "payments/ZapisPlatby.h"
#include "tests/common/TestDatabase.h"

#include <QTest>

using namespace Platby;

namespace {

enum class Operace { Nova, Opakovani, Oprava, Uhrada, Doplatek, Smazani, DavkaNova, DavkaUhrada };

const QDate Den(2024, 3, 11);

Castka kc(double castka)
{
    return Castka::zDouble(castka);
}

// A planned payment: 1 500,50 due on 10 March.
Platba planovana()
{
    Platba p;
    p.id_kategorie = 2;
    p.id_ucet = 1;
    p.poznamka = QStringLiteral("Nájem");
    p.datum_vystaveni = QDate(2024, 3, 1);
    p.datum_splatnosti = QDate(2024, 3, 10);
    p.castka_k_uhrade = kc(1500.5);
    return p;
}

} // namespace

Q_DECLARE_METATYPE(Operace)

class TestZapisPlateb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zapis_data();
    void zapis();
    void selhaniNezanechaRadekAniToken();
    void davkaVraciStavUhrady();

private:
    // The stored row as text, "castka|uhrazeno|rozdil|datum_uhrazeni|poznamka" (NULL empty); empty when gone.
    QString radek(int id);
    int tokenu(int id);

    std::unique_ptr<TestDatabase> m_db;
};

void TestZapisPlateb::init()
{
    m_db = std::make_unique<TestDatabase>();
}

void TestZapisPlateb::cleanup()
{
    m_db.reset();
}

QString TestZapisPlateb::radek(int id)
{
    Query q(m_db->db().DBConnection);
    q.setText(QStringLiteral("SELECT vyslo_z_platby, castka_k_uhrade, uhrazeno, rozdil, datum_uhrazeni, poznamka "
                             "FROM platba WHERE id_platba = :PId"));
    q.setParam(QStringLiteral("PId"), id);
    q.open();
    if (q.eof())
        return QString();
    const auto text = [&q](const char *pole) {
        const QVariant v = q.field(QLatin1String(pole));
        if (v.isNull())
            return QString();
        if (v.metaType() == QMetaType::fromType<double>())
            return QString::number(v.toDouble(), 'f', 2);
        if (v.metaType() == QMetaType::fromType<QDate>())
            return v.toDate().toString(Qt::ISODate);
        return v.toString();
    };
    QStringList hodnoty;
    for (const char *pole : {"vyslo_z_platby", "castka_k_uhrade", "uhrazeno", "rozdil", "datum_uhrazeni", "poznamka"})
        hodnoty << text(pole);
    q.close();
    m_db->db().DBConnection.commit();
    return hodnoty.join(QLatin1Char('|'));
}

int TestZapisPlateb::tokenu(int id)
{
    return m_db
            ->scalar(QStringLiteral("SELECT count(*) FROM zapis_token WHERE tabulka = 'platba' AND id_zaznamu = %1")
                             .arg(id))
            .toInt();
}

void TestZapisPlateb::zapis_data()
{
    QTest::addColumn<Operace>("operace");
    QTest::addColumn<QString>("ocekavany");
    QTest::addColumn<int>("pridanoTokenu");

    // A window's save carries its token; an occurrence of a plan and a batch do not (the
    // import's fingerprint does the token's work there).
    const QString neuhrazena = QStringLiteral("|1500.50||||Nájem");
    QTest::newRow("nová platba") << Operace::Nova << neuhrazena << 1;
    QTest::newRow("výskyt opakování") << Operace::Opakovani << QStringLiteral("%1|1500.50||||Nájem") << 0;
    QTest::newRow("oprava, rozdíl přesně v haléřích")
            << Operace::Oprava << QStringLiteral("|1500.50|0.30|-1500.20|2024-03-11|Oprava") << 1;
    QTest::newRow("smazání") << Operace::Smazani << QString() << 1;
    QTest::newRow("dávka: nová platba") << Operace::DavkaNova << neuhrazena << 0;
    // One settlement rule for the window and the import: 1 000,20 paid on 11 March.
    const QString castecna = QStringLiteral("|1500.50|1000.20|-500.30|2024-03-11|Nájem");
    QTest::newRow("úhrada z okna") << Operace::Uhrada << castecna << 1;
    QTest::newRow("úhrada z výpisu") << Operace::DavkaUhrada << castecna << 0;
    QTest::newRow("doplatek k dřívější úhradě")
            << Operace::Doplatek << QStringLiteral("|1500.50|1500.60|0.10|2024-03-12|Nájem") << 2;
}

void TestZapisPlateb::zapis()
{
    QFETCH(Operace, operace);
    QFETCH(QString, ocekavany);
    Databaze &db = m_db->db();
    ZapisPlatby zapis(db);
    TokenZapisu token;
    const int id = zapis.uloz(planovana(), token);
    QVERIFY(id > 0);
    int klic = id;
    // The payment's own save left one token, except where that save is the operation itself.
    const int tokenuPredem = operace == Operace::Nova ? 0 : 1;

    DavkaPlateb davka(db.DBConnection);
    switch (operace) {
    case Operace::Nova:
        break;
    case Operace::Opakovani: {
        Platba vyskyt = planovana();
        vyskyt.vyslo_z_platby = id;
        klic = zapis.vlozVyskyt(vyskyt);
        ocekavany = ocekavany.arg(id);
        break;
    }
    case Operace::Oprava: {
        Platba p = planovana();
        p.id_platba = id;
        p.poznamka = QStringLiteral("Oprava");
        p.uhrazeno = kc(0.1) + kc(0.2);
        p.datum_uhrazeni = Den;
        p.rozdil = *p.uhrazeno - *p.castka_k_uhrade;
        QCOMPARE(zapis.uloz(p, token), id);
        break;
    }
    case Operace::Uhrada:
        zapis.uhrad(id, kc(1000.2), Castka(), kc(1500.5), Den, token);
        break;
    case Operace::Doplatek:
        // The same dialog's token object serves both saves: each commit gives it a new token.
        zapis.uhrad(id, kc(1000.2), Castka(), kc(1500.5), Den, token);
        zapis.uhrad(id, kc(500.4), kc(1000.2), kc(1500.5), Den.addDays(1), token);
        break;
    case Operace::Smazani:
        zapis.smaz(id, token);
        break;
    case Operace::DavkaNova:
        klic = davka.vloz(planovana());
        db.DBConnection.commit();
        break;
    case Operace::DavkaUhrada:
        QCOMPARE(davka.uhrad(id, kc(1000.2), Den), StavUhrady::Uhrazena);
        db.DBConnection.commit();
        break;
    }
    QVERIFY(!db.DBConnection.inTransaction());
    QVERIFY(!token.nejisty());
    QCOMPARE(radek(klic), ocekavany);
    QTEST(tokenu(klic) - (klic == id ? tokenuPredem : 0), "pridanoTokenu");
}

void TestZapisPlateb::selhaniNezanechaRadekAniToken()
{
    Databaze &db = m_db->db();
    ZapisPlatby zapis(db);
    TokenZapisu token;
    const int id = zapis.uloz(planovana(), token);
    const QString pred = radek(id);
    const QVariant platebPred = m_db->scalar(QStringLiteral("SELECT count(*) FROM platba"));
    const QVariant tokenuPred = m_db->scalar(QStringLiteral("SELECT count(*) FROM zapis_token"));

    // A note the column cannot hold fails in the statement, a new row and an edit alike.
    for (const int klic : {-1, id}) {
        Platba p = planovana();
        p.id_platba = klic;
        p.poznamka = QString(41, QLatin1Char('x'));
        QVERIFY_THROWS_EXCEPTION(DbError, zapis.uloz(p, token));
        QVERIFY(!db.DBConnection.inTransaction());
        // Refused by the database, not lost on the way: the outcome is known, the token is new again.
        QVERIFY(!token.nejisty());
    }
    QCOMPARE(radek(id), pred);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM platba")), platebPred);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM zapis_token")), tokenuPred);
}

void TestZapisPlateb::davkaVraciStavUhrady()
{
    Databaze &db = m_db->db();
    TokenZapisu token;
    ZapisPlatby zapis(db);
    const int id = zapis.uloz(planovana(), token);
    zapis.uhrad(id, kc(100), Castka(), kc(1500.5), Den, token);
    const QString uhrazena = radek(id);

    DavkaPlateb davka(db.DBConnection);
    QCOMPARE(davka.uhrad(id, kc(1400.5), Den.addDays(2)), StavUhrady::UzUhrazena);
    QCOMPARE(davka.uhrad(id + 1000, kc(1400.5), Den.addDays(2)), StavUhrady::Chybi);
    db.DBConnection.rollback();
    QCOMPARE(radek(id), uhrazena);
}

QTEST_GUILESS_MAIN(TestZapisPlateb)
#include "tst_zapis_platby.moc"
