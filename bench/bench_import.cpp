// The import of a bank statement: a GPC file of 20 000 movements read, matched against a book of
// 100 000 payments and written in one transaction, beside the bare writes of the same rows: the
// movements' proposals are made once before the runs, and the bare side writes what they write
// (the new payments, the settlements with what they replaced, the links to payments the book had,
// the movements' records) by bare prepared statements, without reading, matching or checking.
// Then the same import on a private server over a link that delays every round trip, beside the
// same bare rows written in blocks of the same size over the same link; then taking the import
// back beside the bare restore and deletes of the same rows. Every comparison alternates its
// sides, both warmed, and reports the median of the ratios of the rounds and the peak memory.
// Last lines: "ratio server X.XX", "ratio undo X.XX" and "ratio X.XX" (import / bare).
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
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int pocetPlateb = 100000;
constexpr int pocetPohybu = 20000;
constexpr int pocetBehu = 6;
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
    // Expenses typed by hand that the bank lists a day or two later: already in the book.
    q.setText(QStringLiteral("SELECT p.datum_uhrazeni, p.uhrazeno FROM platba p JOIN kategorie k ON k.id_kategorie = "
                             "p.id_kategorie WHERE p.id_ucet = 1 AND p.castka_k_uhrade IS NULL AND k.smer = 'V' AND "
                             "p.datum_uhrazeni BETWEEN '2024-01-11' AND '2024-12-20' ORDER BY p.id_platba"));
    q.open();
    const int uzVKnize = i + pocetPohybu / 10;
    for (const QVariantList &row : q.result().rows) {
        if (i >= uzVKnize)
            break;
        text += zaznam075(row.at(0).toDate().addDays(i % 3), -qRound64(row.at(1).toDouble() * 100), QString(),
                          QStringLiteral("0000"), QStringLiteral("Karta"), QString(), i + 1);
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

// What the import writes for each movement, known before the runs: the bare sides write the
// same rows without finding them out.
struct HolyZapis
{
    Vypisy::DruhNavrhu druh = Vypisy::DruhNavrhu::NovaPlatba;
    int id_platba = -1; // the payment settled or linked
    Platby::Platba nova; // a new payment
    Platby::PuvodniUhrada puvodne; // a settlement: the payment before it ...
    Platby::UlozeniUhrady uhrada; // ... and after it
    QString klic;
    QString protiucet;
    Castka castka;
    QDate datum;
};

// The import's proposals for the statement, turned into the rows they write.
QList<HolyZapis> zapisyImportu(Databaze &databaze, const QByteArray &obsah)
{
    const QList<Pohyb> pohyby = precti(obsah);
    const Vypisy::KnihaUctu kniha = Vypisy::NactiKnihu(databaze, 1, Vypisy::Otisk(obsah), QDate(2024, 1, 1), konec);
    databaze.DBConnection.commit();
    QHash<int, Vypisy::PlanovanaPlatba> planovane;
    for (const Vypisy::PlanovanaPlatba &p : kniha.planovane)
        planovane.insert(p.id_platba, p);
    QList<HolyZapis> zapisy;
    for (const Vypisy::RadekImportu &r : Vypisy::Navrhni(pohyby, kniha)) {
        if (!r.zapise())
            continue;
        const Vypisy::Navrh &n = r.navrh();
        HolyZapis z;
        z.druh = n.druh;
        z.id_platba = n.id_platba;
        z.klic = r.klic;
        z.protiucet = r.pohyb.protiucet;
        z.castka = Castka::zHaleru(r.pohyb.castkaHalere);
        z.datum = r.pohyb.datum;
        const Castka zaplaceno = Castka::zHaleru(qAbs(r.pohyb.castkaHalere));
        switch (n.druh) {
        case Vypisy::DruhNavrhu::NovaPlatba:
            z.nova.id_kategorie = n.id_kategorie;
            z.nova.id_ucet = 1;
            z.nova.id_firma = n.id_firma;
            z.nova.poznamka = Vypisy::PoznamkaPohybu(r.pohyb);
            z.nova.datum_vystaveni = r.pohyb.datum;
            z.nova.datum_uhrazeni = r.pohyb.datum;
            z.nova.uhrazeno = zaplaceno;
            z.nova.rozdil = zaplaceno;
            break;
        case Vypisy::DruhNavrhu::Uhrada: {
            const Vypisy::PlanovanaPlatba p = planovane.value(n.id_platba);
            if (p.uhrazenoHalere != 0)
                selhani(QStringLiteral("The statement settles a payment paid in part"));
            z.uhrada = Platby::UlozeneHodnoty(zaplaceno, Castka(), Castka::zHaleru(p.castkaHalere), r.pohyb.datum);
            break;
        }
        case Vypisy::DruhNavrhu::VKnize:
            break;
        default:
            selhani(QStringLiteral("The statement has a movement of a kind the bare sides do not write"));
        }
        zapisy.append(z);
    }
    return zapisy;
}

int holyZacatekImportu(Connection &c)
{
    c.ensureTransaction();
    QSqlQuery import = priprav(c, QStringLiteral("INSERT INTO vypis_import (id_ucet, otisk) VALUES (1, 'holy') "
                                                 "RETURNING id_vypis_import"));
    spust(import);
    import.next();
    return import.value(0).toInt();
}

// The baseline: the statement read, then the rows of each movement by bare prepared statements
// one at a time, and one commit.
void holyImport(Databaze &databaze, const QByteArray &obsah, const QList<HolyZapis> &zapisy)
{
    const QList<Pohyb> pohyby = precti(obsah);
    if (pohyby.size() != pocetPohybu)
        selhani(QStringLiteral("The statement has %1 movements").arg(pohyby.size()));
    Connection &c = databaze.DBConnection;
    const int idImport = holyZacatekImportu(c);
    QSqlQuery platba = priprav(c, QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, "
                                                 "datum_vystaveni, datum_splatnosti, castka_k_uhrade, "
                                                 "datum_uhrazeni, uhrazeno, rozdil) VALUES (?, 1, ?, ?, ?, ?, ?, ?, "
                                                 "?, ?) RETURNING id_platba"));
    QSqlQuery vytvorena = priprav(c, QStringLiteral("INSERT INTO vypis_platba (id_vypis_import, id_platba) VALUES "
                                                    "(?, ?)"));
    QSqlQuery uhrada = priprav(c, QStringLiteral("UPDATE platba SET uhrazeno = ?, rozdil = ?, datum_uhrazeni = ? "
                                                 "WHERE id_platba = ?"));
    QSqlQuery puvodni = priprav(c, QStringLiteral("INSERT INTO vypis_uhrada (id_vypis_import, id_platba, "
                                                  "puvodne_uhrazeno, puvodne_rozdil, puvodne_datum, uhrazeno, rozdil, "
                                                  "datum_uhrazeni) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery pohyb = priprav(c, QStringLiteral("INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, "
                                                "protiucet, id_platba, druh, castka, datum) VALUES (?, 1, ?, ?, ?, "
                                                "?, ?, ?)"));
    for (const HolyZapis &z : zapisy) {
        int idPlatba = z.id_platba;
        QString druh;
        switch (z.druh) {
        case Vypisy::DruhNavrhu::NovaPlatba: {
            const Platby::Platba &r = z.nova;
            platba.bindValue(0, r.id_kategorie);
            platba.bindValue(1, r.poznamka);
            platba.bindValue(2, Platby::ParametrKlice(r.id_firma));
            platba.bindValue(3, r.datum_vystaveni);
            platba.bindValue(4, QVariant(QMetaType::fromType<QDate>()));
            platba.bindValue(5, QVariant(QMetaType::fromType<double>()));
            platba.bindValue(6, r.datum_uhrazeni);
            platba.bindValue(7, Platby::ParametrCastky(r.uhrazeno));
            platba.bindValue(8, Platby::ParametrCastky(r.rozdil));
            spust(platba);
            platba.next();
            idPlatba = platba.value(0).toInt();
            platba.finish();
            vytvorena.bindValue(0, idImport);
            vytvorena.bindValue(1, idPlatba);
            spust(vytvorena);
            druh = QStringLiteral("N");
            break;
        }
        case Vypisy::DruhNavrhu::Uhrada:
            uhrada.bindValue(0, Platby::ParametrCastky(z.uhrada.uhrazeno));
            uhrada.bindValue(1, Platby::ParametrCastky(z.uhrada.rozdil));
            uhrada.bindValue(2, z.uhrada.datum_uhrazeni);
            uhrada.bindValue(3, idPlatba);
            spust(uhrada);
            puvodni.bindValue(0, idImport);
            puvodni.bindValue(1, idPlatba);
            puvodni.bindValue(2, QVariant(QMetaType::fromType<double>()));
            puvodni.bindValue(3, QVariant(QMetaType::fromType<double>()));
            puvodni.bindValue(4, QVariant(QMetaType::fromType<QDate>()));
            puvodni.bindValue(5, Platby::ParametrCastky(z.uhrada.uhrazeno));
            puvodni.bindValue(6, Platby::ParametrCastky(z.uhrada.rozdil));
            puvodni.bindValue(7, z.uhrada.datum_uhrazeni);
            spust(puvodni);
            druh = QStringLiteral("U");
            break;
        default:
            druh = QStringLiteral("K");
            break;
        }
        pohyb.bindValue(0, idImport);
        pohyb.bindValue(1, z.klic);
        pohyb.bindValue(2, z.protiucet);
        pohyb.bindValue(3, idPlatba);
        pohyb.bindValue(4, druh);
        pohyb.bindValue(5, Platby::ParametrCastky(z.castka));
        pohyb.bindValue(6, z.datum);
        spust(pohyb);
    }
    c.commit();
}

// Where the time of the program's import goes, summed over its runs.
struct FazeImportu
{
    QList<double> kniha; // the book read
    QList<double> parovani; // matching
    QList<double> zapis; // writing and the commit
};

// The program's import: read, the book of the account read and matched, written.
Vypisy::VysledekImportu importVypisu(Databaze &databaze, const QByteArray &obsah, FazeImportu *faze = nullptr)
{
    QElapsedTimer t;
    t.start();
    const QList<Pohyb> pohyby = precti(obsah);
    const QString otisk = Vypisy::Otisk(obsah);
    const qint64 t0 = t.nsecsElapsed();
    const Vypisy::KnihaUctu kniha = Vypisy::NactiKnihu(databaze, 1, otisk, QDate(2024, 1, 1), konec);
    databaze.DBConnection.commit();
    const qint64 t1 = t.nsecsElapsed();
    const QList<Vypisy::RadekImportu> radky = Vypisy::Navrhni(pohyby, kniha);
    const qint64 t2 = t.nsecsElapsed();
    const Vypisy::VysledekImportu v = Vypisy::Importuj(databaze, 1, otisk, QStringLiteral("vypis.gpc"), radky, kniha);
    if (faze) {
        faze->kniha << (t1 - t0) / 1e6;
        faze->parovani << (t2 - t1) / 1e6;
        faze->zapis << (t.nsecsElapsed() - t2) / 1e6;
    }
    return v;
}

QString popisFazi(const FazeImportu &f)
{
    const auto median = [](const QList<double> &behy) {
        VysledekMereni m;
        m.behy = behy;
        return m.median();
    };
    return QStringLiteral("book read %1 ms, matching %2 ms, write and commit %3 ms (medians)")
            .arg(median(f.kniha), 0, 'f', 1)
            .arg(median(f.parovani), 0, 'f', 1)
            .arg(median(f.zapis), 0, 'f', 1);
}

// The settlements written bare over a link: a block of updates and inserts, without reading or
// checking the payments first.
QString textHolychUhrad(int n)
{
    QStringList parametry{QStringLiteral("imp INTEGER = ?")};
    QString telo;
    for (int i = 0; i < n; ++i) {
        const QString c = QString::number(i);
        parametry << QStringLiteral("id%1 INTEGER = ?, u%1 NUMERIC(8,2) = ?, z%1 NUMERIC(8,2) = ?, du%1 DATE = ?, "
                                    "r%1 VARCHAR(100) = ?, p%1 VARCHAR(40) = ?, m%1 NUMERIC(8,2) = ?")
                             .arg(c);
        telo += QStringLiteral("UPDATE platba SET uhrazeno = :u%1, rozdil = :z%1, datum_uhrazeni = :du%1 WHERE "
                               "id_platba = :id%1;\n"
                               "INSERT INTO vypis_uhrada (id_vypis_import, id_platba, uhrazeno, rozdil, "
                               "datum_uhrazeni) VALUES (:imp, :id%1, :u%1, :z%1, :du%1);\n"
                               "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, protiucet, id_platba, "
                               "druh, castka, datum) VALUES (:imp, 1, :r%1, :p%1, :id%1, 'U', :m%1, :du%1);\n")
                        .arg(c);
    }
    return QStringLiteral("EXECUTE BLOCK (%1)\nAS\nBEGIN\n%2END").arg(parametry.join(QStringLiteral(", ")), telo);
}

// The bare side over a link: the same rows written in blocks of the same size, without reading,
// matching or checking.
void holyImportPoBlocich(Databaze &databaze, const QByteArray &obsah, const QList<HolyZapis> &zapisy)
{
    const QList<Pohyb> pohyby = precti(obsah);
    if (pohyby.size() != pocetPohybu)
        selhani(QStringLiteral("The statement has %1 movements").arg(pohyby.size()));
    Connection &c = databaze.DBConnection;
    const int idImport = holyZacatekImportu(c);
    QList<Platby::PlatbaPohybu> nove;
    QList<const HolyZapis *> uhrady;
    QList<Platby::ZaznamPohybu> zaznamy;
    for (const HolyZapis &z : zapisy) {
        if (z.druh == Vypisy::DruhNavrhu::NovaPlatba)
            nove.append({z.nova, z.klic, z.protiucet, z.castka, z.datum});
        else if (z.druh == Vypisy::DruhNavrhu::Uhrada)
            uhrady.append(&z);
        else
            zaznamy.append({z.id_platba, QLatin1Char('K'), z.klic, z.protiucet, z.castka, z.datum});
    }
    Platby::DavkaPlateb davka(c);
    davka.vlozPlatbyImportu(idImport, 1, nove);
    constexpr int vBloku = Platby::DavkaPlateb::VBloku;
    QHash<int, std::shared_ptr<QSqlQuery>> bloky;
    for (qsizetype od = 0; od < uhrady.size(); od += vBloku) {
        const int n = int(std::min<qsizetype>(vBloku, uhrady.size() - od));
        std::shared_ptr<QSqlQuery> &q = bloky[n];
        if (!q)
            q = std::make_shared<QSqlQuery>(priprav(c, textHolychUhrad(n)));
        int i = 0;
        q->bindValue(i++, idImport);
        for (int j = 0; j < n; ++j) {
            const HolyZapis &z = *uhrady.at(od + j);
            q->bindValue(i++, z.id_platba);
            q->bindValue(i++, Platby::ParametrCastky(z.uhrada.uhrazeno));
            q->bindValue(i++, Platby::ParametrCastky(z.uhrada.rozdil));
            q->bindValue(i++, z.uhrada.datum_uhrazeni);
            q->bindValue(i++, z.klic);
            q->bindValue(i++, z.protiucet);
            q->bindValue(i++, Platby::ParametrCastky(z.castka));
        }
        spust(*q);
    }
    davka.zaznamenejPohyby(idImport, 1, zaznamy);
    c.commit();
}

// Puts the book back as generated: the settlements restored, the written rows deleted, each by
// a plain statement over all of them, without any check. It is also the bare way back.
void holeVraceni(Databaze &databaze, int posledniPlatba)
{
    // MERGE walks the few settled rows by their key; "WHERE id_platba IN (subquery)" would test
    // every payment of the book against the subquery.
    provedAPotvrd(databaze, QStringLiteral("MERGE INTO platba p USING vypis_uhrada u ON p.id_platba = u.id_platba "
                                           "WHEN MATCHED THEN UPDATE SET uhrazeno = u.puvodne_uhrazeno, rozdil = "
                                           "u.puvodne_rozdil, datum_uhrazeni = u.puvodne_datum"));
    provedAPotvrd(databaze, QStringLiteral("DELETE FROM platba WHERE id_platba > %1").arg(posledniPlatba));
    for (const char *tabulka :
         {"vypis_pohyb", "vypis_platba", "vypis_uhrada", "vypis_cislo", "vypis_import", "firma_banka", "zapis_token"})
        provedAPotvrd(databaze, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabulka)));
}

// Before each run: the book as generated, its deleted versions swept now rather than inside the
// next timed run.
void uklid(Databaze &databaze, int posledniPlatba)
{
    holeVraceni(databaze, posledniPlatba);
    provedAPotvrd(databaze, QStringLiteral("SELECT count(*) FROM platba"));
    provedAPotvrd(databaze, QStringLiteral("SELECT count(*) FROM vypis_pohyb"));
}

// A timed side that also keeps the most memory any of its runs added.
std::function<void()> sPameti(long &spickaKb, const std::function<void()> &beh)
{
    return [&spickaKb, beh] {
        SpickaPameti spicka;
        beh();
        spickaKb = std::max(spickaKb, spicka.pridanoKb());
    };
}

QString popisPameti(long importKb, long holeKb)
{
    return QStringLiteral("peak memory added: import %1 MB, bare %2 MB")
            .arg(importKb / 1024.0, 0, 'f', 1)
            .arg(holeKb / 1024.0, 0, 'f', 1);
}

Vypisy::VysledekImportu celyImport(Databaze &databaze, const QByteArray &obsah, FazeImportu *faze = nullptr)
{
    const Vypisy::VysledekImportu v = importVypisu(databaze, obsah, faze);
    if (!v.ok || v.zapsano != pocetPohybu)
        selhani(QStringLiteral("The import wrote %1 movements: %2 %3").arg(v.zapsano).arg(v.chyba, v.podrobnosti));
    return v;
}

// The same import into a book on a private server reached over a link that adds 0.3 ms to
// every round trip, beside the same rows written bare by blocks of the same size over the
// same link. Returns the median ratio, or a negative number when no server could be started.
double naServeru()
{
    TestServer server;
    if (!server.bezi()) {
        vytiskni(QStringLiteral("ratio server: not measured, no private Firebird server (%1)").arg(server.why()));
        return -1;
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
    const QList<HolyZapis> zapisy = zapisyImportu(databaze, obsah);
    const auto priprava = [&] {
        uklid(databaze, posledniPlatba);
    };
    FazeImportu faze;
    long importKb = 0, holeKb = 0;
    const auto import = sPameti(importKb, [&] { celyImport(databaze, obsah, &faze); });
    const auto hole = sPameti(holeKb, [&] { holyImportPoBlocich(databaze, obsah, zapisy); });
    zmer(1, priprava, import);
    zmer(1, priprava, hole);
    faze = {};
    const QList<VysledekMereni> vysledky = zmerStridave(4, {{priprava, import}, {priprava, hole}});
    vytiskni(QStringLiteral("on a server, 0.3 ms a round trip: import %1").arg(vysledky.at(0).popis()));
    vytiskni(QStringLiteral("  the import's parts: %1").arg(popisFazi(faze)));
    vytiskni(QStringLiteral("on a server, bare blocks:              %1").arg(vysledky.at(1).popis()));
    vytiskni(QStringLiteral("on a server, ") + popisPameti(importKb, holeKb));
    databaze.DBConnection.close();
    return medianPomeru(vysledky.at(0), vysledky.at(1));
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
    const QList<HolyZapis> zapisy = zapisyImportu(databaze, obsah);

    const auto priprava = [&] {
        uklid(databaze, posledniPlatba);
    };
    Vypisy::VysledekImportu vysledek;
    FazeImportu faze;
    long importKb = 0, holeKb = 0;
    const auto import = sPameti(importKb, [&] { vysledek = celyImport(databaze, obsah, &faze); });
    const auto hole = sPameti(holeKb, [&] { holyImport(databaze, obsah, zapisy); });

    // Taking the import back, against the bare way back over the same rows.
    const auto pripravVraceni = [&] {
        uklid(databaze, posledniPlatba);
        vysledek = celyImport(databaze, obsah);
    };
    long vraceniKb = 0, holeVraceniKb = 0;
    const auto vraceni = sPameti(vraceniKb, [&] {
        const Vypisy::VysledekVraceni v = Vypisy::VratImport(databaze, vysledek.id_importu);
        if (!v.ok)
            selhani(QStringLiteral("The import was not taken back: %1").arg(v.chyba));
    });
    const auto holeVraceniBeh = sPameti(holeVraceniKb, [&] { holeVraceni(databaze, posledniPlatba); });

    zmer(1, priprava, import);
    zmer(1, priprava, hole);
    faze = {};
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {{priprava, import}, {priprava, hole}});
    const QList<VysledekMereni> vraceniVysledky
            = zmerStridave(pocetBehu, {{pripravVraceni, vraceni}, {pripravVraceni, holeVraceniBeh}});

    vytiskni(QStringLiteral("bench_import: a statement of %1 movements against a book of %2 payments (filled in "
                            "%3 s); %4 warm runs each, the sides alternated")
                     .arg(pocetPohybu)
                     .arg(pocetPlateb)
                     .arg(naplneni, 0, 'f', 1)
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("written: %1 settlements, %2 new payments, %3 already in the book")
                     .arg(vysledek.uhrad)
                     .arg(vysledek.novych)
                     .arg(vysledek.propojenych));
    vytiskni(QStringLiteral("read + match + write:      %1").arg(vysledky.at(0).popis()));
    vytiskni(QStringLiteral("  the import's parts: %1").arg(popisFazi(faze)));
    vytiskni(QStringLiteral("bare read + bare writes:   %1").arg(vysledky.at(1).popis()));
    vytiskni(popisPameti(importKb, holeKb));
    vytiskni(QStringLiteral("take back the import:      %1").arg(vraceniVysledky.at(0).popis()));
    vytiskni(QStringLiteral("bare restore + deletes:    %1").arg(vraceniVysledky.at(1).popis()));
    vytiskni(QStringLiteral("taking back, ") + popisPameti(vraceniKb, holeVraceniKb));
    const double server = naServeru();
    vytiskni(QStringLiteral("process peak %1 MB").arg(spickaProcesuMb(), 0, 'f', 1));
    vytiskni(QStringLiteral("goal: ratio <= 1.50, ratio undo <= 1.50, ratio server <= 1.50"));
    if (server >= 0)
        vytiskni(QStringLiteral("ratio server %1").arg(server, 0, 'f', 2));
    vytiskni(
            QStringLiteral("ratio undo %1").arg(medianPomeru(vraceniVysledky.at(0), vraceniVysledky.at(1)), 0, 'f', 2));
    vytiskni(QStringLiteral("ratio %1").arg(medianPomeru(vysledky.at(0), vysledky.at(1)), 0, 'f', 2));
    return 0;
}
