/*
 * Puts concurrent load on a database server and then checks what was written. spustZatez() starts
 * one thread per writer and per reader, each with its own Databaze; the writers make a fixed
 * number of saves, the readers repeat their queries until the writers are done. Each thread fills
 * a result of its own, and the results are added up after the threads have ended. The notes built
 * in poleUlozeni() join the run's marker, the writer and the save number, which lets
 * zkontrolujZatez() find doubled saves afterwards.
 */
#include "bench/ZatezServeru.h"

#include "data/ChybaDatabaze.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/TokenZapisu.h"
#include "payments/PlatbyDotaz.h"
#include "payments/PravidlaPlatby.h"
#include "payments/ZapisPlatby.h"
#include "reports/DotazySestav.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

void pripoj(Databaze &db, const NastaveniZateze &n)
{
    db.DBConnection.setUmisteni(n.umisteni);
    db.DBConnection.setPassword(n.heslo);
}

// The fields a user types into the payment dialog for save `i` of writer `pisar`.
Platby::PolePlatby poleUlozeni(const NastaveniZateze &n, int pisar, int i)
{
    Platby::PolePlatby pole;
    pole.id_ucet = 1 + i % 2;
    pole.id_kategorie = 1 + i % 5;
    pole.poznamka = QStringLiteral("%1-%2-%3").arg(n.znacka).arg(pisar).arg(i);
    pole.datum_vystaveni = QDate(2025, 1, 1).addDays((pisar * 37 + i) % 365);
    pole.datum_splatnosti = pole.datum_vystaveni.addDays(14);
    // Whole crowns from 100 to 999: save 5 gets 10500 hellers. Every third save is paid in full on
    // its issue date.
    pole.castka_k_uhrade = Castka::zHaleru(100 * (100 + i % 900));
    pole.uhrazeno = i % 3 == 0 ? pole.castka_k_uhrade : Castka();
    pole.datum_uhrazeni = i % 3 == 0 ? pole.datum_vystaveni : QDate();
    return pole;
}

// One save as the dialog makes it: the check, the row by its NULL rules, the write with its
// token; a conflict is tried again, an unanswered commit looked up by the token first.
void ulozJakoDialog(Databaze &db, const Platby::PolePlatby &pole, VysledekZateze &v)
{
    // The date is fixed, so the check does not depend on the day of the run; a question about the
    // payment date counts as passed.
    if (Platby::KontrolaPlatby(pole, QDate(2025, 6, 1)) != Platby::NalezKontroly::VPoradku
        && Platby::KontrolaPlatby(pole, QDate(2025, 6, 1)) != Platby::NalezKontroly::DotazDatumUhrazeni)
        throw DbError(QStringLiteral("the generated payment does not pass the dialog's check"));
    const Platby::Platba r = Platby::PlatbaZPoli(pole);
    // One token for all attempts, since it carries what is known of an earlier one into the next.
    TokenZapisu token;
    for (int pokus = 0;; ++pokus) {
        try {
            // After an uncertain commit a blind repeat could store the payment twice. An id found
            // means the row is there; otherwise the lookup's transaction is ended and the save
            // runs again.
            if (token.nejisty()) {
                const std::optional<int> id = token.zjisti(db.QPom1);
                db.DBConnection.commit();
                if (id)
                    return;
            }
            Platby::ZapisPlatby(db).uloz(r, token);
            return;
        } catch (const DbError &e) {
            token.poSelhani(e);
            // A failing rollback is swallowed so that e remains the error judged below; a later
            // throw passes on e itself.
            try {
                db.DBConnection.rollback();
            } catch (const DbError &) { }
            const ChybaDatabaze::Druh druh = ChybaDatabaze::druh(e);
            // pokus counts from 0, so the 21st failure is passed on, after at most 20 pauses of 10
            // ms.
            if (pokus >= 20)
                throw;
            if (druh == ChybaDatabaze::Druh::konflikt)
                ++v.konfliktu;
            else if (token.nejisty())
                ++v.nejistych;
            else
                throw;
            QThread::msleep(10);
        }
    }
}

// The baseline: the same row through one prepared INSERT and a commit, nothing else.
void ulozHoleVlozeni(Databaze &db, const Platby::PolePlatby &pole)
{
    Connection &c = db.DBConnection;
    c.ensureTransaction();
    QSqlQuery q(c.handle());
    q.prepare(QStringLiteral("INSERT INTO platba (id_kategorie, id_ucet, poznamka, datum_vystaveni, "
                             "datum_splatnosti, castka_k_uhrade) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(*pole.id_kategorie);
    q.addBindValue(*pole.id_ucet);
    q.addBindValue(pole.poznamka);
    q.addBindValue(pole.datum_vystaveni);
    q.addBindValue(pole.datum_splatnosti);
    q.addBindValue(pole.castka_k_uhrade.naDouble());
    if (!q.exec())
        throw DbError(q.lastError().text());
    c.commit();
}

// A Qt SQL connection belongs to the thread that made it, so the Databaze is made, used and closed
// here, under a name with the writer's number.
void pisar(const NastaveniZateze &n, int cislo, VysledekZateze &v)
{
    Databaze db(QStringLiteral("zatez-pisar-%1").arg(cislo));
    pripoj(db, n);
    QElapsedTimer cas;
    for (int i = 0; i < n.ulozeniNaPisare; ++i) {
        const Platby::PolePlatby pole = poleUlozeni(n, cislo, i);
        // The time covers the whole save with its repeats and pauses; a failed save adds an error
        // and no time.
        cas.start();
        try {
            if (n.holeVlozeni)
                ulozHoleVlozeni(db, pole);
            else
                ulozJakoDialog(db, pole, v);
        } catch (const DbError &e) {
            v.chyby.append(e.message());
            continue;
        }
        v.msUlozeni.append(cas.nsecsElapsed() / 1e6);
    }
    db.DBConnection.close();
}

// The payments overview of one month and the balances of the accounts, again and again.
void ctenar(const NastaveniZateze &n, int cislo, const std::atomic<bool> &konec, VysledekZateze &v)
{
    Databaze db(QStringLiteral("zatez-ctenar-%1").arg(cislo));
    pripoj(db, n);
    Query &q = db.QPom1;
    for (int kolo = 0; !konec.load(); ++kolo) {
        try {
            FiltrPlateb filtr;
            filtr.datumOd = QDate(2025, 1 + kolo % 12, 1);
            filtr.datumDo = filtr.datumOd.addMonths(1).addDays(-1);
            PlatbyDotaz::SestavSQL(q, filtr);
            db.DBConnection.obnovPohled();
            q.open();
            q.close();
            // The same Query object serves both statements, so the first one's text and parameters
            // must go before rows are added.
            q.clearText();
            q.clearParams();
            for (const QString &radek : StavyUctu::pevneRadky())
                q.add(radek);
            StavyUctu::nastavDen(q, QDate(2025, 12, 31));
            StavyUctu::pridejRazeni(q);
            db.DBConnection.obnovPohled();
            q.open();
            q.close();
            ++v.cteni;
        } catch (const DbError &e) {
            q.close();
            v.chyby.append(e.message());
            QThread::msleep(10);
        }
    }
    db.DBConnection.close();
}

} // namespace

VysledekZateze spustZatez(const NastaveniZateze &n)
{
    // Sized before the threads start and not copied while they run: each thread writes to its own
    // element, so no lock is needed, and a copy would make operator[] detach.
    QList<VysledekZateze> vysledkyPisaru(n.pisaru);
    QList<VysledekZateze> vysledkyCtenaru(n.ctenaru);
    std::atomic<bool> konec{false};
    QList<QThread *> ctenari;
    for (int i = 0; i < n.ctenaru; ++i)
        ctenari.append(QThread::create([&, i] { ctenar(n, i, konec, vysledkyCtenaru[i]); }));
    QList<QThread *> pisari;
    for (int i = 0; i < n.pisaru; ++i)
        pisari.append(QThread::create([&, i] { pisar(n, i, vysledkyPisaru[i]); }));
    for (QThread *t : ctenari)
        t->start();
    QElapsedTimer cas;
    cas.start();
    for (QThread *t : pisari)
        t->start();
    for (QThread *t : pisari)
        t->wait();
    VysledekZateze v;
    // Taken before the readers are stopped, so waiting for their last round does not count.
    v.sekund = cas.nsecsElapsed() / 1e9;
    konec = true;
    for (QThread *t : ctenari)
        t->wait();
    // Destroying a running QThread aborts the program, so this comes after wait().
    qDeleteAll(pisari);
    qDeleteAll(ctenari);
    for (const VysledekZateze &p : std::as_const(vysledkyPisaru)) {
        v.msUlozeni += p.msUlozeni;
        v.konfliktu += p.konfliktu;
        v.nejistych += p.nejistych;
        v.chyby += p.chyby;
    }
    for (const VysledekZateze &c : std::as_const(vysledkyCtenaru)) {
        v.cteni += c.cteni;
        v.chyby += c.chyby;
    }
    return v;
}

KontrolaZateze zkontrolujZatez(const NastaveniZateze &n)
{
    Databaze db(QStringLiteral("zatez-kontrola"));
    pripoj(db, n);
    Query &q = db.QPom1;
    q.setText(QStringLiteral("SELECT count(*) AS radku, count(DISTINCT poznamka) AS ruznych FROM platba "
                             "WHERE poznamka STARTING WITH :PZnacka"));
    // The dash ends the marker: b1- does not match the notes of a run marked b12.
    q.setParam(QStringLiteral("PZnacka"), n.znacka + QLatin1Char('-'));
    q.open();
    KontrolaZateze k;
    k.radku = q.field(QStringLiteral("radku")).toLongLong();
    k.ruznych = q.field(QStringLiteral("ruznych")).toLongLong();
    q.close();
    // Of the notes A, A, A and B, radku is 4, ruznych 2 and zdvojenych 1, as a repeated note
    // counts once however often it occurs.
    q.setText(QStringLiteral("SELECT count(*) AS zdvojenych FROM (SELECT poznamka FROM platba WHERE poznamka "
                             "STARTING WITH :PZnacka GROUP BY poznamka HAVING count(*) > 1)"));
    q.setParam(QStringLiteral("PZnacka"), n.znacka + QLatin1Char('-'));
    q.open();
    k.zdvojenych = q.field(QStringLiteral("zdvojenych")).toLongLong();
    q.close();
    db.DBConnection.commit();
    db.DBConnection.close();
    return k;
}

double percentil(QList<double> hodnoty, double p)
{
    if (hodnoty.isEmpty())
        return 0;
    std::sort(hodnoty.begin(), hodnoty.end());
    // Nearest rank: of 10 values, p = 95 gives ceil(9.5) = 10, the last one; the clamp turns the
    // rank 0 of p = 0 into the first.
    const auto poradi = qsizetype(std::ceil(p / 100.0 * double(hodnoty.size())));
    return hodnoty.at(std::clamp<qsizetype>(poradi - 1, 0, hodnoty.size() - 1));
}
