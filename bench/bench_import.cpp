// The import of a bank statement: a GPC file of 10 000 movements read, matched against a book of 100 000
// payments and written in one transaction, beside the bare read of the same statement and bare
// prepared INSERTs of the same rows (the payment and the movement's record) in one transaction.
// Then the same import on a private server over a link that delays every round trip, beside the
// bare rows written in the same blocks; then taking that import back beside the bare restore and deletes of the same
// rows. Last lines: "ratio undo X.XX" (take back / bare) and "ratio X.XX" (import / bare).
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/PlatbyData.h"
#include "bench/ZpozdenaLinka.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "payments/ZapisPlatby.h"
#include "statements/GpcVypis.h"
#include "statements/ParovaniPohybu.h"
#include "statements/VraceniImportu.h"
#include "statements/ZapisVypisu.h"
#include "tests/common/TestServer.h"

#include <QApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int pocetPlateb = 100000;
constexpr int pocetPohybu = 10000;
constexpr int pocetBehu = 5;
const QDate konec(2024, 12, 31);

// One fixed-width GPC record of 128 characters.
QByteArray zaznam075(const QDate &den, qint64 halere, const QString &protiucet, const QString &banka,
                     const QString &nazev, const QString &vs, int reference)
{
    const QString ddmmrr = den.toString(QStringLiteral("ddMMyy"));
    QString r = QStringLiteral("075") + QStringLiteral("0000192000145399") + protiucet.rightJustified(16, u'0')
                + QString::number(reference).rightJustified(13, u'0')
                + QString::number(qAbs(halere)).rightJustified(12, u'0') + (halere < 0 ? u'1' : u'2')
                + vs.rightJustified(10, u'0') + QStringLiteral("00") + banka + QStringLiteral("0000")
                + QStringLiteral("0000000000") + ddmmrr + nazev.leftJustified(20, u' ', true) + u'0'
                + QStringLiteral("0203") + ddmmrr;
    return r.toLatin1() + "\r\n";
}

// The statement as a GPC file. The unpaid planned payments of the last year are paid by
// movements of their exact amount a few days after their due day; the rest are purchases
// from a few dozen counterparties.
QByteArray sestavVypis(Databaze &databaze)
{
    Query q(databaze.DBConnection);
    q.setText(QStringLiteral("SELECT datum_splatnosti, castka_k_uhrade FROM platba WHERE id_ucet = 1 AND "
                             "datum_uhrazeni IS NULL AND castka_k_uhrade > 0 AND datum_splatnosti BETWEEN "
                             "'2024-01-11' AND '2024-12-20' ORDER BY id_platba"));
    q.open();
    QByteArray text = QStringLiteral("0740000192000145399Bezny ucet          010124"
                                     "00000000000000+00000000000000+00000000000000+00000000000000+001311224")
                              .leftJustified(128, u' ')
                              .toLatin1()
                      + "\r\n";
    int i = 0;
    for (const QVariantList &row : q.result().rows) {
        if (i >= pocetPohybu / 4)
            break;
        text += zaznam075(row.at(0).toDate().addDays(i % 5), -qRound64(row.at(1).toDouble() * 100), QString(),
                          QStringLiteral("0000"), QStringLiteral("Platba"), QString(), i + 1);
        ++i;
    }
    for (; i < pocetPohybu; ++i) {
        const int protistrana = i % 40;
        text += zaznam075(QDate(2024, 1, 1).addDays(i % 360), i % 7 == 0 ? 150000 + i : -(1000 + (i * 7919) % 400000),
                          QString::number(1000000 + protistrana * 11), QStringLiteral("0100"),
                          QStringLiteral("Obchod %1").arg(protistrana),
                          i % 3 == 0 ? QString::number(100000 + i) : QString(), i + 1);
    }
    return text;
}

QList<Pohyb> precti(const QByteArray &obsah)
{
    const Vypis vypis = GpcVypis::zDat(obsah, QStringLiteral("vypis.gpc"));
    if (!vypis.ok())
        selhani(vypis.chyba);
    return vypis.pohyby;
}

QSqlQuery priprav(Connection &c, const QString &sql)
{
    QSqlQuery q(c.handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        selhani(q.lastError().text());
    return q;
}

void spust(QSqlQuery &q)
{
    if (!q.exec())
        selhani(q.lastError().text());
}

// The baseline: the statement read, then for every movement the paid payment and the record of
// the movement by two prepared INSERTs, and one commit.
void holyImport(Databaze &databaze, const QByteArray &obsah)
{
    const QList<Pohyb> pohyby = precti(obsah);
    Connection &c = databaze.DBConnection;
    c.ensureTransaction();
    QSqlQuery import = priprav(c, QStringLiteral("INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'holy') "
                                                 "RETURNING id_vypis_import"));
    spust(import);
    import.next();
    const int idImport = import.value(0).toInt();
    import.finish();
    QSqlQuery platba = priprav(c, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, "
                                                 "datum_vystaveni, datum_splatnosti, castka_k_uhrade, "
                                                 "datum_uhrazeni, uhrazeno, rozdil) VALUES (?, 1, ?, ?, ?, ?, ?, ?, "
                                                 "?, ?) RETURNING id_platba"));
    QSqlQuery pohyb = priprav(c, QStringLiteral("INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, "
                                                "protiucet, id_platba, druh, castka, datum) VALUES (?, 1, ?, ?, ?, "
                                                "'N', ?, ?)"));
    for (const Pohyb &p : pohyby) {
        const double castka = qAbs(p.castkaHalere) / 100.0;
        platba.bindValue(0, p.castkaHalere < 0 ? 19 : 2);
        platba.bindValue(1, p.zprava.left(40));
        platba.bindValue(2, QVariant(QMetaType::fromType<int>()));
        platba.bindValue(3, p.datum);
        platba.bindValue(4, QVariant(QMetaType::fromType<QDate>()));
        platba.bindValue(5, QVariant(QMetaType::fromType<double>()));
        platba.bindValue(6, p.datum);
        platba.bindValue(7, castka);
        platba.bindValue(8, castka);
        spust(platba);
        platba.next();
        const int idPlatba = platba.value(0).toInt();
        platba.finish();
        pohyb.bindValue(0, idImport);
        pohyb.bindValue(1, p.reference);
        pohyb.bindValue(2, p.protiucet);
        pohyb.bindValue(3, idPlatba);
        pohyb.bindValue(4, p.castkaHalere / 100.0);
        pohyb.bindValue(5, p.datum);
        spust(pohyb);
    }
    c.commit();
}

// The program's import: read, the book of the account read and matched, written.
Vypisy::VysledekImportu importVypisu(Databaze &databaze, const QByteArray &obsah)
{
    const QList<Pohyb> pohyby = precti(obsah);
    const QString otisk = Vypisy::Otisk(obsah);
    const Vypisy::KnihaUctu kniha = Vypisy::NactiKnihu(databaze, 1, otisk, QDate(2024, 1, 1), konec);
    databaze.DBConnection.commit();
    const QList<Vypisy::RadekImportu> radky = Vypisy::Navrhni(pohyby, kniha);
    return Vypisy::Importuj(databaze, 1, otisk, QStringLiteral("vypis.gpc"), radky, kniha);
}

// The bare side over a link: the same rows written by the same blocks, without reading,
// matching or settling.
void holyImportPoBlocich(Databaze &databaze, const QByteArray &obsah)
{
    const QList<Pohyb> pohyby = precti(obsah);
    Connection &c = databaze.DBConnection;
    c.ensureTransaction();
    QSqlQuery import = priprav(c, QStringLiteral("INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'holy') "
                                                 "RETURNING id_vypis_import"));
    spust(import);
    import.next();
    const int idImport = import.value(0).toInt();
    import.finish();
    QList<Platby::PlatbaPohybu> platby;
    for (const Pohyb &p : pohyby) {
        Platby::Platba r;
        r.id_kategorie = p.castkaHalere < 0 ? 19 : 2;
        r.id_ucet = 1;
        r.poznamka = p.zprava.left(40);
        r.datum_vystaveni = p.datum;
        r.datum_uhrazeni = p.datum;
        r.uhrazeno = Castka::zHaleru(qAbs(p.castkaHalere));
        r.rozdil = r.uhrazeno;
        platby.append({r, p.reference, p.protiucet, Castka::zHaleru(p.castkaHalere), p.datum});
    }
    Platby::DavkaPlateb(c).vlozPlatbyImportu(idImport, 1, platby);
    c.commit();
}

// The same import into a book on a private server reached over a link that adds 0.3 ms to
// every round trip, beside the bare rows written by the same blocks over the same link.
void naServeru()
{
    TestServer server;
    if (!server.bezi()) {
        vytiskni(QStringLiteral("ratio server: not measured, no private Firebird server (%1)").arg(server.why()));
        return;
    }
    const UmisteniDatabaze umisteni = server.novaKniha();
    ZpozdenaLinka linka(server.port(), 150);
    UmisteniDatabaze pres = umisteni;
    pres.server = QStringLiteral("127.0.0.1");
    pres.port = linka.port();
    Databaze databaze(QStringLiteral("bench-server"));
    databaze.DBConnection.setUmisteni(pres);
    databaze.DBConnection.setPassword(QLatin1String(TestServer::Heslo));
    databaze.DBConnection.open();
    vlozPlatby(databaze, pocetPlateb, konec);
    const int posledniPlatba = databaze.LastID(QStringLiteral("platba"));
    const QByteArray obsah = sestavVypis(databaze);
    databaze.DBConnection.commit();
    const auto uklid = [&] {
        provedAPotvrd(databaze, QStringLiteral("MERGE INTO platba p USING vypis_uhrada u ON p.id_platba = u.id_platba "
                                               "WHEN MATCHED THEN UPDATE SET uhrazeno = u.puvodne_uhrazeno, rozdil = "
                                               "u.puvodne_rozdil, datum_uhrazeni = u.puvodne_datum"));
        provedAPotvrd(databaze, QStringLiteral("DELETE FROM platba WHERE id_platba > %1").arg(posledniPlatba));
        for (const char *tabulka : {"vypis_pohyb", "vypis_platba", "vypis_uhrada", "vypis_cislo", "vypis_import",
                                    "firma_banka", "zapis_token"})
            provedAPotvrd(databaze, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabulka)));
        provedAPotvrd(databaze, QStringLiteral("SELECT count(*) FROM platba"));
    };
    const auto import = [&] {
        const Vypisy::VysledekImportu v = importVypisu(databaze, obsah);
        if (!v.ok || v.zapsano != pocetPohybu)
            selhani(QStringLiteral("The import on the server wrote %1 movements: %2").arg(v.zapsano).arg(v.chyba));
    };
    const auto hole = [&] {
        try {
            holyImportPoBlocich(databaze, obsah);
        } catch (const DbError &e) {
            selhani(e.message());
        }
    };
    zmer(1, uklid, import);
    const QList<VysledekMereni> vysledky = zmerStridave(3, {{uklid, import}, {uklid, hole}});
    vytiskni(QStringLiteral("on a server, 0.3 ms a round trip: import %1").arg(vysledky.at(0).popis()));
    vytiskni(QStringLiteral("on a server, bare blocks:              %1").arg(vysledky.at(1).popis()));
    vytiskni(QStringLiteral("ratio server %1").arg(medianPomeru(vysledky.at(0), vysledky.at(1)), 0, 'f', 2));
    databaze.DBConnection.close();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);

    Databaze databaze;
    int posledniPlatba = 0;
    const double naplneni = vytvorDatabazi(databaze, souborDatabaze(prostredi), [&] {
        vlozPlatby(databaze, pocetPlateb, konec);
        posledniPlatba = databaze.LastID(QStringLiteral("platba"));
    });
    const QByteArray obsah = sestavVypis(databaze);
    databaze.DBConnection.commit();

    // The bare way back: the settlements put back and the written rows deleted, each by a plain
    // statement over all of them, without any check.
    const auto holeVraceni = [&] {
        // MERGE walks the few settled rows by their key; "WHERE id_platba IN (subquery)" would test
        // every payment of the book against the subquery.
        provedAPotvrd(databaze, QStringLiteral("MERGE INTO platba p USING vypis_uhrada u ON p.id_platba = u.id_platba "
                                               "WHEN MATCHED THEN UPDATE SET uhrazeno = u.puvodne_uhrazeno, rozdil = "
                                               "u.puvodne_rozdil, datum_uhrazeni = u.puvodne_datum"));
        provedAPotvrd(databaze, QStringLiteral("DELETE FROM platba WHERE id_platba > %1").arg(posledniPlatba));
        for (const char *tabulka : {"vypis_pohyb", "vypis_platba", "vypis_uhrada", "vypis_cislo", "vypis_import",
                                    "firma_banka", "zapis_token"})
            provedAPotvrd(databaze, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabulka)));
    };
    // Each run starts from the book as generated: settlements undone, written rows removed.
    const auto uklid = [&] {
        holeVraceni();
        // The deleted versions are swept now, not inside the next timed run.
        provedAPotvrd(databaze, QStringLiteral("SELECT count(*) FROM platba"));
        provedAPotvrd(databaze, QStringLiteral("SELECT count(*) FROM vypis_pohyb"));
    };
    Vypisy::VysledekImportu vysledek;
    long pametImportuKb = 0;
    const auto import = [&] {
        SpickaPameti spicka;
        vysledek = importVypisu(databaze, obsah);
        if (!vysledek.ok || vysledek.zapsano != pocetPohybu)
            selhani(QStringLiteral("The import wrote %1 movements: %2").arg(vysledek.zapsano).arg(vysledek.chyba));
        pametImportuKb = std::max(pametImportuKb, spicka.pridanoKb());
    };
    const auto hole = [&] {
        try {
            holyImport(databaze, obsah);
        } catch (const DbError &e) {
            selhani(e.message());
        }
    };

    // Taking the import back, against the bare way back over the same rows.
    const auto pripravVraceni = [&] {
        uklid();
        import();
    };
    const auto vraceni = [&] {
        const Vypisy::VysledekVraceni v = Vypisy::VratImport(databaze, vysledek.id_importu);
        if (!v.ok)
            selhani(QStringLiteral("The import was not taken back: %1").arg(v.chyba));
    };

    zmer(1, uklid, import);
    zmer(1, uklid, hole);
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {{uklid, import}, {uklid, hole}});
    const QList<VysledekMereni> vraceniVysledky
            = zmerStridave(pocetBehu, {{pripravVraceni, vraceni}, {pripravVraceni, holeVraceni}});

    vytiskni(QStringLiteral("bench_import: a statement of %1 movements against a book of %2 payments (filled in "
                            "%3 s); %4 warm runs each")
                     .arg(pocetPohybu)
                     .arg(pocetPlateb)
                     .arg(naplneni, 0, 'f', 1)
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("written: %1 settlements, %2 new payments, %3 already in the book")
                     .arg(vysledek.uhrad)
                     .arg(vysledek.novych)
                     .arg(vysledek.propojenych));
    vytiskni(QStringLiteral("read + match + write:      %1").arg(vysledky.at(0).popis()));
    vytiskni(QStringLiteral("bare read + bare inserts:  %1").arg(vysledky.at(1).popis()));
    vytiskni(QStringLiteral("peak memory added by the import: %1 MB; process peak %2 MB")
                     .arg(pametImportuKb / 1024.0, 0, 'f', 1)
                     .arg(spickaProcesuMb(), 0, 'f', 1));
    vytiskni(QStringLiteral("take back the import:      %1").arg(vraceniVysledky.at(0).popis()));
    vytiskni(QStringLiteral("bare restore + deletes:    %1").arg(vraceniVysledky.at(1).popis()));
    naServeru();
    vytiskni(QStringLiteral("goal: ratio <= 1.50, ratio undo <= 1.50, ratio server <= 1.50"));
    vytiskni(
            QStringLiteral("ratio undo %1").arg(medianPomeru(vraceniVysledky.at(0), vraceniVysledky.at(1)), 0, 'f', 2));
    vytiskni(QStringLiteral("ratio %1").arg(medianPomeru(vysledky.at(0), vysledky.at(1)), 0, 'f', 2));
    return 0;
}
