// The forecast of the balances on books written straight into a fresh database: day by day
// against a plain computation over random books, the sentences and the warning's day and
// amount on a book checked by hand, the window with its red rows and chart, and the status-bar
// warning after a saved payment, which opens the forecast on its account.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"
#include "frames/SadaPrikazu.h"
#include "payments/ZapisPlatby.h"
#include "reports/GrafZustatku.h"
#include "reports/PrikazyReportu.h"
#include "reports/UVyhledZustatku.h"
#include "reports/VarovaniZustatku.h"
#include "reports/VyhledZustatku.h"
#include "tests/common/TestHlavniOkno.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

namespace {

QDate dnes()
{
    return QDate::currentDate();
}

// A payment as the test writes it and as the plain computation reads it back.
struct Radek
{
    int ucet = 0;
    int kategorie = 0;
    QDate splatnost;
    std::optional<qint64> kUhrade; // hellers
    QDate uhrazeni;
    std::optional<qint64> uhrazeno;
};

QVariant penize(const std::optional<qint64> &h)
{
    return h ? QVariant(double(*h) / 100.0) : QVariant(QMetaType::fromType<double>());
}

} // namespace

class TstVyhled : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_app.reset(); }

    void forecastMatchesPlainComputation_data();
    void forecastMatchesPlainComputation();
    void sentencesAndWarningOfAnAccountThatDipsAndRecovers();
    void windowShowsRowsInRedAndFiltersOnAnAccount();
    void warningAfterASavedPaymentOpensTheForecast();

private:
    int ucet(const QString &nazev, bool aktivni = true);
    int kategorie(const QString &nazev);
    void zapis(const Radek &r);

    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstVyhled::init()
{
    m_app = std::make_unique<TestHlavniOkno>();
    // The seeded accounts stay out of the way: every test makes its own.
    m_app->exec(QStringLiteral("UPDATE ucet SET aktivni = 'N'"));
    QVERIFY(QTest::qWaitForWindowActive(&m_app->hlavni()));
}

int TstVyhled::ucet(const QString &nazev, bool aktivni)
{
    return m_app->pridejUcet(nazev, aktivni);
}

int TstVyhled::kategorie(const QString &nazev)
{
    return m_app->scalar(QStringLiteral("SELECT id_kategorie FROM kategorie WHERE nazev = '%1'").arg(nazev)).toInt();
}

void TstVyhled::zapis(const Radek &r)
{
    Query &q = m_app->db().QInsUpd1;
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                         "castka_k_uhrade, datum_uhrazeni, uhrazeno) VALUES (:PK, :PU, 'test', :PV, :PS, :PC, :PD, "
                         ":PH)"));
    q.setParam(QStringLiteral("PK"), r.kategorie);
    q.setParam(QStringLiteral("PU"), r.ucet);
    q.setParam(QStringLiteral("PV"), dnes().addDays(-60));
    if (r.splatnost.isValid())
        q.setParam(QStringLiteral("PS"), r.splatnost);
    else
        q.setNull(QStringLiteral("PS"), QMetaType::fromType<QDate>());
    q.setParam(QStringLiteral("PC"), penize(r.kUhrade));
    if (r.uhrazeni.isValid())
        q.setParam(QStringLiteral("PD"), r.uhrazeni);
    else
        q.setNull(QStringLiteral("PD"), QMetaType::fromType<QDate>());
    q.setParam(QStringLiteral("PH"), penize(r.uhrazeno));
    q.exec();
}

void TstVyhled::forecastMatchesPlainComputation_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("planovane"); // unpaid planned payments in the book
    QTest::addColumn<bool>("jedenUcet"); // the forecast of one account only
    QTest::newRow("mixed book 1") << 1u << true << false;
    QTest::newRow("mixed book 2") << 2u << true << false;
    QTest::newRow("mixed book 3, one account") << 3u << true << true;
    QTest::newRow("no planned payments") << 4u << false << false;
}

void TstVyhled::forecastMatchesPlainComputation()
{
    QFETCH(quint32, seed);
    QFETCH(bool, planovane);
    QFETCH(bool, jedenUcet);
    // Four active accounts and an inactive one; every kind of category, transfers among them.
    const QList<int> ucty
            = {ucet("Běžný účet"), ucet("Hotovost"), ucet("Spoření"), ucet("Chata"), ucet("Zrušený", false)};
    QHash<int, int> znamenko;
    {
        Query q(m_app->db().DBConnection);
        q.setText(QStringLiteral("SELECT id_kategorie, smer FROM kategorie"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            znamenko.insert(q.field("id_kategorie").toInt(),
                            VyhledZustatku::znamenko(q.field("smer").toString().trimmed()).value_or(0));
    }
    const QList<int> kategorie = znamenko.keys();
    const int odchozi = this->kategorie(QStringLiteral("Převod peněz výdej"));
    const int prichozi = this->kategorie(QStringLiteral("Převod peněz příjem"));
    const QDate doDne = dnes().addMonths(3);

    QRandomGenerator rnd(seed);
    QList<Radek> kniha;
    const auto castka = [&rnd] {
        return qint64(rnd.bounded(1, 2'000'000));
    };
    const auto den = [&rnd](int od, int do_) {
        return dnes().addDays(rnd.bounded(od, do_));
    };
    for (int i = 0; i < 400; ++i) {
        Radek r{.ucet = ucty.at(rnd.bounded(ucty.size())), .kategorie = kategorie.at(rnd.bounded(kategorie.size()))};
        const int druh = planovane ? rnd.bounded(8) : rnd.bounded(3);
        switch (druh) {
        case 0: // paid in the past, planned or not
            r.uhrazeni = den(-200, 1);
            r.uhrazeno = castka();
            if (rnd.bounded(2))
                r.kUhrade = r.uhrazeno;
            break;
        case 1: // paid ahead, or paid on a day past the period
            r.uhrazeni = den(1, 120);
            r.uhrazeno = castka();
            break;
        case 2: // unpaid and unplanned, or unpaid without a due day: nothing moves
            if (rnd.bounded(2))
                r.splatnost = den(-10, 100);
            else
                r.kUhrade = castka();
            break;
        case 3: // overdue
            r.splatnost = den(-60, 0);
            r.kUhrade = castka();
            break;
        case 4: // settled in part: the remainder does not count
            r.splatnost = den(-30, 60);
            r.kUhrade = castka();
            r.uhrazeni = den(-30, 30);
            r.uhrazeno = *r.kUhrade / 2;
            break;
        case 5: { // a planned transfer: both halves on their due day
            r.kategorie = odchozi;
            r.splatnost = den(-5, 100);
            r.kUhrade = castka();
            Radek druha = r;
            druha.kategorie = prichozi;
            druha.ucet = ucty.at(rnd.bounded(ucty.size()));
            kniha.append(druha);
            break;
        }
        default: // planned ahead, today and up to beyond the period
            r.splatnost = den(0, 110);
            r.kUhrade = castka();
            break;
        }
        kniha.append(r);
    }
    for (const Radek &r : std::as_const(kniha))
        zapis(r);
    m_app->db().DBConnection.commit();

    const int vybrany = jedenUcet ? ucty.at(0) : 0;
    VyhledZustatku vyhled;
    Query q(m_app->db().DBConnection);
    vyhled.nacti(q, dnes(), doDne, vybrany);
    QCOMPARE(vyhled.ucty().size(), jedenUcet ? 1 : 4);

    // The plain computation: for each day, every paid amount up to it plus every unpaid planned
    // amount whose due day (or today, when overdue) is up to it.
    for (const VyhledZustatku::Ucet &u : vyhled.ucty()) {
        QDate prvniMinus;
        qint64 nejnizsi = 0;
        QDate denNejnizsiho;
        for (QDate d = dnes(); d <= doDne; d = d.addDays(1)) {
            qint64 stav = 0;
            for (const Radek &r : std::as_const(kniha)) {
                if (r.ucet != u.id)
                    continue;
                if (r.uhrazeni.isValid()) {
                    if (r.uhrazeni <= d)
                        stav += znamenko.value(r.kategorie) * r.uhrazeno.value_or(0);
                } else if (r.kUhrade && r.splatnost.isValid() && std::max(r.splatnost, dnes()) <= d) {
                    stav += znamenko.value(r.kategorie) * *r.kUhrade;
                }
            }
            QCOMPARE(vyhled.zustatek(u.id, d).halere(), stav);
            if (!denNejnizsiho.isValid() || stav < nejnizsi) {
                nejnizsi = stav;
                denNejnizsiho = d;
            }
            if (!prvniMinus.isValid() && stav < 0)
                prvniMinus = d;
        }
        const auto s = std::find_if(vyhled.souhrny().begin(), vyhled.souhrny().end(),
                                    [&u](const VyhledZustatku::Souhrn &x) { return x.id_ucet == u.id; });
        QVERIFY(s != vyhled.souhrny().end());
        QCOMPARE(s->nejnizsi.halere(), nejnizsi);
        QCOMPARE(s->denNejnizsiho, denNejnizsiho);
        QCOMPARE(s->odKdyChybi, prvniMinus);
    }
    // Each row's balance is its account's balance after it; the last row of a day ends the day.
    QHash<int, qint64> bezici;
    for (const VyhledZustatku::Ucet &u : vyhled.ucty())
        bezici.insert(u.id, u.dnes.halere());
    for (qsizetype i = 0; i < vyhled.pohyby().size(); ++i) {
        const VyhledZustatku::Pohyb &p = vyhled.pohyby().at(i);
        QVERIFY(p.den >= dnes() && p.den <= doDne);
        QCOMPARE(p.poSplatnosti, p.splatnost < dnes() && !p.uhrazena);
        bezici[p.id_ucet] += p.castka.halere();
        QCOMPARE(p.zustatek.halere(), bezici.value(p.id_ucet));
        if (i > 0)
            QVERIFY(vyhled.pohyby().at(i - 1).den <= p.den);
    }
    if (!planovane)
        QVERIFY(std::all_of(vyhled.pohyby().begin(), vyhled.pohyby().end(),
                            [](const VyhledZustatku::Pohyb &p) { return p.uhrazena; }));
}

void TstVyhled::sentencesAndWarningOfAnAccountThatDipsAndRecovers()
{
    // Běžný účet: 1 000,00 today; rent 1 234,50 due in 5 days, an overdue bill of 300,00, the
    // salary of 2 000,00 in 10 days, another bill of 100,00 in 7 days. Spoření stays above
    // zero, its lowest at 200,00 after a transfer out in 20 days.
    const int bezny = ucet("Běžný účet");
    const int sporeni = ucet("Spoření");
    const int zustatek = kategorie("Počáteční zůstatek");
    const int bydleni = kategorie("Energie");
    const int prijem = kategorie("Hlavní příjem");
    zapis({.ucet = bezny, .kategorie = zustatek, .uhrazeni = dnes().addDays(-30), .uhrazeno = 100000});
    zapis({.ucet = bezny, .kategorie = bydleni, .splatnost = dnes().addDays(5), .kUhrade = 123450});
    zapis({.ucet = bezny, .kategorie = bydleni, .splatnost = dnes().addDays(-3), .kUhrade = 30000});
    zapis({.ucet = bezny, .kategorie = bydleni, .splatnost = dnes().addDays(7), .kUhrade = 10000});
    zapis({.ucet = bezny, .kategorie = prijem, .splatnost = dnes().addDays(10), .kUhrade = 200000});
    zapis({.ucet = sporeni, .kategorie = zustatek, .uhrazeni = dnes().addDays(-30), .uhrazeno = 50000});
    zapis({.ucet = sporeni,
           .kategorie = kategorie("Převod peněz výdej"),
           .splatnost = dnes().addDays(20),
           .kUhrade = 30000});
    m_app->db().DBConnection.commit();

    VyhledZustatku vyhled;
    Query q(m_app->db().DBConnection);
    vyhled.nacti(q, dnes(), dnes().addMonths(3));
    QCOMPARE(vyhled.souhrny().size(), 2);
    // 1 000 - 300 (today) = 700; - 1 234,50 = -534,50 (day 5); - 100 = -634,50 (day 7); + 2 000.
    const VyhledZustatku::Souhrn &b = vyhled.souhrny().at(0);
    QCOMPARE(b.odKdyChybi, dnes().addDays(5));
    QCOMPARE(b.chybi.halere(), 53450);
    QCOMPARE(b.nejnizsi.halere(), -63450);
    QCOMPARE(b.denNejnizsiho, dnes().addDays(7));
    QCOMPARE(vyhled.zustatek(bezny, dnes().addDays(10)).halere(), 136550);
    const QString den5 = VyhledZustatku::textDne(dnes().addDays(5));
    QCOMPARE(vyhled.veta(b), QStringLiteral("Na účtu Běžný účet bude od %1 chybět 534,50 Kč, nejvíce 634,50 Kč dne %2.")
                                     .arg(den5, VyhledZustatku::textDne(dnes().addDays(7))));
    QCOMPARE(vyhled.veta(vyhled.souhrny().at(1)),
             QStringLiteral("Nejnižší zůstatek na účtu Spoření bude 200,00 Kč dne %1.")
                     .arg(VyhledZustatku::textDne(dnes().addDays(20))));
    QCOMPARE(VyhledZustatku::textDne(QDate(2027, 1, 25)), QStringLiteral("25. 1. 2027"));

    // The overdue bill counts today and is marked; the rows of the shortfall are below zero.
    QCOMPARE(vyhled.pohyby().first().den, dnes());
    QVERIFY(vyhled.pohyby().first().poSplatnosti);
    QCOMPARE(vyhled.pohyby().first().zustatek.halere(), 70000);

    // The warning names the first day and the amount missing then, within 30 days only.
    QCOMPARE(VarovaniZustatku::textVarovani(vyhled),
             QStringLiteral("Pozor: na účtu Běžný účet bude od %1 chybět 534,50 Kč").arg(den5));
    // Without the salary, the rent on the 31st day is beyond the warning; on the 30th within it.
    m_app->exec(QStringLiteral("DELETE FROM platba WHERE castka_k_uhrade = 2000"));
    m_app->exec(QStringLiteral("UPDATE platba SET datum_splatnosti = datum_splatnosti + 26 WHERE castka_k_uhrade = "
                               "1234.50"));
    vyhled.nacti(q, dnes(), dnes().addDays(VarovaniZustatku::dnuDopredu));
    QCOMPARE(VarovaniZustatku::textVarovani(vyhled), QString());
    m_app->exec(QStringLiteral("UPDATE platba SET datum_splatnosti = datum_splatnosti - 1 WHERE castka_k_uhrade = "
                               "1234.50"));
    vyhled.nacti(q, dnes(), dnes().addDays(VarovaniZustatku::dnuDopredu));
    QCOMPARE(VarovaniZustatku::textVarovani(vyhled),
             QStringLiteral("Pozor: na účtu Běžný účet bude od %1 chybět 634,50 Kč")
                     .arg(VyhledZustatku::textDne(dnes().addDays(30))));
}

void TstVyhled::windowShowsRowsInRedAndFiltersOnAnAccount()
{
    const int bezny = ucet("Běžný účet");
    const int hotovost = ucet("Hotovost");
    zapis({.ucet = bezny, .kategorie = kategorie("Energie"), .splatnost = dnes().addDays(3), .kUhrade = 50000});
    zapis({.ucet = bezny, .kategorie = kategorie("Hlavní příjem"), .splatnost = dnes().addDays(9), .kUhrade = 90000});
    zapis({.ucet = hotovost, .kategorie = kategorie("Jídlo"), .splatnost = dnes().addDays(4), .kUhrade = 1000});
    zapis({.ucet = hotovost, .kategorie = kategorie("Jídlo"), .splatnost = dnes().addMonths(4), .kUhrade = 1000});
    m_app->db().DBConnection.commit();

    m_app->hlavni().prikazy().spust(PrikazyReportu::actFinance_Vyhled_zustatku);
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormVyhledZustatku>();
    QVERIFY(okno);
    QAbstractItemModelTester tester(okno->model());
    QCOMPARE(okno->deDoDne->Date(), dnes().addMonths(3));
    QCOMPARE(okno->model()->rowCount(), 3);
    QCOMPARE(okno->model()->hodnota(0, "nucet").toString(), QStringLiteral("Běžný účet"));
    QCOMPARE(okno->model()->hodnota(0, "zustatek").toDouble(), -500.0);
    const QAbstractItemModel *m = okno->dbgrdPrehled->model();
    QCOMPARE(m->data(m->index(0, 6), Qt::DisplayRole).toString(), Castka::zHaleru(-50000).textKc());
    QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(190, 0, 0));
    QCOMPARE(m->data(m->index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(190, 0, 0));
    QVERIFY(m->data(m->index(2, 0), Qt::ForegroundRole).value<QBrush>().color() != QColor(190, 0, 0));
    QVERIFY(okno->lblVety->text().contains(QStringLiteral("Na účtu Běžný účet bude od %1 chybět 500,00 Kč.")
                                                   .arg(VyhledZustatku::textDne(dnes().addDays(3)))));
    QVERIFY(okno->lblVety->text().contains(QStringLiteral("color:")));
    QCOMPARE(okno->chtZustatky->serie().size(), 2);
    QCOMPARE(okno->chtZustatky->serie().at(0)->name(), QStringLiteral("Běžný účet"));
    QVERIFY(okno->chtZustatky->accessibleDescription().contains(QStringLiteral("Hotovost: nejnižší ")
                                                                + Castka::zHaleru(-1000).textKc()));
    QVERIFY(okno->dbgrdPrehled->hasFocus());

    // One account, then a later end: the payment four months ahead comes in.
    okno->hcUcet->NastavPrvekzHodnoty(QString::number(hotovost));
    okno->deDoDne->SetDate(dnes().addMonths(5));
    QTest::mouseClick(okno->btnFiltrovat, Qt::LeftButton);
    QCOMPARE(okno->model()->rowCount(), 2);
    QCOMPARE(okno->model()->hodnota(1, "zustatek").toDouble(), -20.0);
    QCOMPARE(okno->chtZustatky->serie().size(), 1);
    QTest::mouseClick(okno->btnZrusFiltr, Qt::LeftButton);
    QCOMPARE(okno->hcUcet->currentIndex(), 0);
    QCOMPARE(okno->deDoDne->Date(), dnes().addMonths(3));
    QVERIFY(m_app->messages().messages().isEmpty());
}

void TstVyhled::warningAfterASavedPaymentOpensTheForecast()
{
    const int bezny = ucet("Běžný účet");
    ucet("Hotovost");
    auto *varovani = m_app->hlavni().statusBar()->findChild<VarovaniZustatku *>();
    QVERIFY(varovani);
    varovani->obnov();
    QVERIFY(varovani->isHidden());

    // A planned payment saved the program's way: the warning follows from the event loop.
    Platby::Platba p;
    p.id_kategorie = kategorie("Energie");
    p.id_ucet = bezny;
    p.poznamka = QStringLiteral("Nájem");
    p.datum_vystaveni = dnes();
    p.datum_splatnosti = dnes().addDays(12);
    p.castka_k_uhrade = Castka::zHaleru(1234500);
    TokenZapisu token;
    Platby::ZapisPlatby(m_app->db()).uloz(p, token);
    QTRY_VERIFY(varovani->isVisible());
    QVERIFY(varovani->text().contains(QStringLiteral("Pozor: na účtu Běžný účet bude od %1 chybět 12")
                                              .arg(VyhledZustatku::textDne(dnes().addDays(12)))));
    QCOMPARE(varovani->ucet(), bezny);
    QVERIFY(varovani->toolTip().startsWith(QStringLiteral("Na účtu Běžný účet bude od ")));
    // At 1024 pixels the line is whole: it takes the room of the two panels nothing writes into.
    m_app->hlavni().showNormal();
    m_app->hlavni().resize(1024, 768);
    QVERIFY(m_app->hlavni().findChild<QLabel *>(QStringLiteral("panel3"))->isHidden());
    QTRY_VERIFY(varovani->width() >= varovani->sizeHint().width());

    emit varovani->linkActivated(QStringLiteral("vyhled"));
    auto *okno = m_app->hlavni().JizVytvorenoMDIOkno<TFormVyhledZustatku>();
    QVERIFY(okno);
    QCOMPARE(m_app->hlavni().mdiArea()->activeSubWindow()->widget(), okno);
    QCOMPARE(okno->hcUcet->Value(), QString::number(bezny));
    QCOMPARE(okno->model()->rowCount(), 1);
    QCOMPARE(okno->vyhled().ucty().size(), 1);

    // Deleted: nothing runs short any more, and the line goes.
    Platby::ZapisPlatby(m_app->db()).smaz(m_app->scalar("SELECT MAX(id_platba) FROM platba").toInt(), token);
    QTRY_VERIFY(varovani->isHidden());
    QVERIFY(m_app->hlavni().findChild<QLabel *>(QStringLiteral("panel3"))->isVisible());
    QVERIFY(m_app->messages().messages().isEmpty());
}

QTEST_MAIN(TstVyhled)
#include "tst_vyhled.moc"
