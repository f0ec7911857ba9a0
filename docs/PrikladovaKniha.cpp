/*
 * Fills a new database with half a year of household records, with every date reckoned from one
 * given day. Payments go through a shared batch object, while companies, refuellings and meter
 * readings are inserted with SQL over the same connection. The order matters: accounts and
 * companies come first because payments carry their keys, the savings transfer is sized from the
 * payments already inserted, and each refuelling or reading is computed from the one before it.
 */
#include "docs/PrikladovaKniha.h"

#include "data/Databaze.h"
#include "data/Query.h"
#include "energy/UdajeOdectu.h"
#include "payments/ZapisPlatby.h"
#include "reports/VyhledZustatku.h"
#include "vehicles/UdajeTankovani.h"

#include <algorithm>
#include <optional>

namespace PrikladovaKniha {

namespace {

// Runs one INSERT with named parameters. The statement's own text decides the result: with
// RETURNING the value that comes back, normally the new key, otherwise an empty QVariant.
QVariant vlozRadek(Databaze &db, const QString &sql, const QList<std::pair<QString, QVariant>> &hodnoty)
{
    Query q(db.DBConnection);
    q.setText(sql);
    for (const auto &[jmeno, hodnota] : hodnoty)
        q.setParam(jmeno, hodnota);
    // The search is case-sensitive, so the keyword must be written in capitals.
    if (sql.contains(QLatin1String("RETURNING")))
        return q.execVracejici();
    q.exec();
    return {};
}

// Finds a row's key by its exact name, 0 when there is none. The key column follows from the
// table: "ucet" is read through id_ucet. A table name cannot be a bound parameter, so it is put
// into the text and must come from the code, never from input.
int klic(Databaze &db, const QString &tabulka, const QString &nazev)
{
    Query q(db.DBConnection);
    q.setText(QStringLiteral("SELECT id_%1 FROM %1 WHERE nazev = :PNazev").arg(tabulka));
    q.setParam(QStringLiteral("PNazev"), nazev);
    q.open();
    return q.isEmpty() ? 0 : q.field(QStringLiteral("id_") + tabulka).toInt();
}

// Fits tables whose required columns are nazev and aktivni and whose key is named id_ plus the
// table's name.
int novyCiselnik(Databaze &db, const QString &tabulka, const QString &nazev)
{
    return vlozRadek(
                   db,
                   QStringLiteral("INSERT INTO %1 (nazev, aktivni) VALUES (:PNazev, 'A') RETURNING id_%1").arg(tabulka),
                   {{QStringLiteral("PNazev"), nazev}})
            .toInt();
}

// Returns the new company's key, which the payments below carry in their firma field.
int novaFirma(Databaze &db, const QString &nazev, const QString &mesto, const QString &telefon)
{
    return vlozRadek(db,
                     QStringLiteral("INSERT INTO firma (nazev, mesto, telefon, aktivni) "
                                    "VALUES (:PNazev, :PMesto, :PTelefon, 'A') RETURNING id_firma"),
                     {{QStringLiteral("PNazev"), nazev},
                      {QStringLiteral("PMesto"), mesto},
                      {QStringLiteral("PTelefon"), telefon}})
            .toInt();
}

// Filled by position in the braces below, so a reordered field would silently change the meaning
// of those calls.
struct Platba
{
    int ucet;
    int kategorie;
    int firma; // 0: none
    QString poznamka;
    QDate splatnost;
    // In crowns and positive for income and spending alike; only the category tells them apart
    // here.
    double castka;
    bool uhrazena;
};

// Through the payments core, as every payment is written. An unpaid row keeps its difference
// (minus the amount), as the example book has always shown it.
int vlozPlatbu(Platby::DavkaPlateb &platby, const Platba &p)
{
    Platby::Platba r;
    r.id_kategorie = p.kategorie;
    r.id_ucet = p.ucet;
    r.poznamka = p.poznamka;
    // Without a company the key stays unset, instead of pointing to a row 0.
    if (p.firma)
        r.id_firma = p.firma;
    // Issued two weeks before it is due: a payment due on 15 June carries 1 June.
    r.datum_vystaveni = p.splatnost.addDays(-14);
    r.datum_splatnosti = p.splatnost;
    r.castka_k_uhrade = Castka::zDouble(p.castka);
    // A paid row is settled in full on its due date; an unpaid one keeps both fields unset.
    if (p.uhrazena) {
        r.datum_uhrazeni = p.splatnost;
        r.uhrazeno = r.castka_k_uhrade;
    }
    // The amount was set above, so it can be dereferenced: an unpaid 45 gives -45, a paid one
    // zero.
    r.rozdil = p.uhrazena ? Castka() : -*r.castka_k_uhrade;
    return platby.vloz(r);
}

// The last parameter goes in and out: it brings the previous refuelling, empty for the first, and
// leaves holding this one. Calls for one vehicle must therefore come in order of date and
// odometer.
void vlozTankovani(Databaze &db, int vozidlo, const QDate &datum, int kilometry, double litry, double castka,
                   std::optional<PredchoziTankovani> &predchozi)
{
    const UdajeTankovani u = SpoctiUdajeTankovani(kilometry, litry, castka, datum, predchozi);
    vlozRadek(db,
              QStringLiteral("INSERT INTO phm (id_vozidlo, datum, kilometry, natankovano, castka, ujeto, "
                             "prumerna_spotreba, naklady_km, km_za_den) VALUES (:PVozidlo, :PDatum, :PKm, :PLitry, "
                             ":PCastka, :PUjeto, :PSpotreba, :PNaklady, :PKmDen)"),
              {{QStringLiteral("PVozidlo"), vozidlo},
               {QStringLiteral("PDatum"), datum},
               {QStringLiteral("PKm"), kilometry},
               {QStringLiteral("PLitry"), litry},
               {QStringLiteral("PCastka"), castka},
               {QStringLiteral("PUjeto"), u.ujeto},
               {QStringLiteral("PSpotreba"), u.prumerna_spotreba},
               {QStringLiteral("PNaklady"), u.naklady_km},
               {QStringLiteral("PKmDen"), u.km_za_den}});
    predchozi = PredchoziTankovani{datum, kilometry};
}

// Works like vlozTankovani, with the meter's state in place of the odometer; each meter needs a
// predecessor variable of its own.
void vlozOdecet(Databaze &db, int meric, const QDate &datum, int stav, std::optional<PredchoziOdecet> &predchozi)
{
    const UdajeOdectu u = SpoctiUdajeOdectu(stav, datum, predchozi);
    vlozRadek(db,
              QStringLiteral("INSERT INTO odecet_energie (id_meric_energie, datum, stav, spotreba, prumerna_spotreba) "
                             "VALUES (:PMeric, :PDatum, :PStav, :PSpotreba, :PPrumer)"),
              {{QStringLiteral("PMeric"), meric},
               {QStringLiteral("PDatum"), datum},
               {QStringLiteral("PStav"), stav},
               {QStringLiteral("PSpotreba"), u.spotreba},
               {QStringLiteral("PPrumer"), u.prumerna_spotreba}});
    predchozi = PredchoziOdecet{datum, stav};
}

} // namespace

// The current account, the wallet, the categories, the vehicle and the energy types are looked up
// by name and must already exist; a missing one gives key 0 without any error here. Every call
// inserts new rows, so a second run on the same database would double the book.
void napln(Databaze &db, const QDate &dnes, int &neuhrazena)
{
    db.Transakce(Databaze::TTransakce::start);
    Platby::DavkaPlateb platby(db.DBConnection);
    const int bezny = klic(db, QStringLiteral("ucet"), QStringLiteral("Běžný účet"));
    const int penezenka = klic(db, QStringLiteral("ucet"), QStringLiteral("Peněženka"));
    const int sporici = novyCiselnik(db, QStringLiteral("ucet"), QStringLiteral("Spořicí účet"));
    // Names are matched letter for letter, accents included, so a category renamed in the database
    // must be renamed here too.
    auto kategorie = [&](const char *nazev) {
        return klic(db, QStringLiteral("kategorie"), QString::fromUtf8(nazev));
    };

    const int zamestnavatel = novaFirma(db, QStringLiteral("Strojírny Lesná a.s."), QStringLiteral("Brno"),
                                        QStringLiteral("+420 541 000 111"));
    const int energie = novaFirma(db, QStringLiteral("Energie Morava s.r.o."), QStringLiteral("Olomouc"),
                                  QStringLiteral("+420 585 000 222"));
    const int obchod = novaFirma(db, QStringLiteral("Potraviny U Lípy"), QStringLiteral("Kuřim"), QString());
    const int pojistovna = novaFirma(db, QStringLiteral("Pojišťovna Jistota"), QStringLiteral("Praha"),
                                     QStringLiteral("+420 222 000 333"));
    const int pumpa = novaFirma(db, QStringLiteral("Čerpací stanice Na Kopci"), QStringLiteral("Tišnov"), QString());

    // The first day of the month five months back: for 17 April 2024 it is 1 November 2023.
    // Starting from day 1 keeps addMonths from shortening dates at the ends of months.
    const QDate zacatek = QDate(dnes.year(), dnes.month(), 1).addMonths(-5);
    // Opening balances are ordinary paid payments in a category of their own, dated before all
    // other movements of the book.
    vlozPlatbu(platby, {bezny, kategorie("Počáteční zůstatek"), 0, QStringLiteral("Zůstatek při založení"), zacatek,
                        48500, true});
    vlozPlatbu(platby, {penezenka, kategorie("Počáteční zůstatek"), 0, QString(), zacatek, 3200, true});
    vlozPlatbu(platby, {sporici, kategorie("Počáteční zůstatek"), 0, QString(), zacatek, 120000, true});

    // Six months: the salary, the fixed costs, shopping, fuel; the last month partly planned.
    for (int m = 0; m < 6; ++m) {
        // Always a first of the month, so addDays(11) means the 12th; m = 5 is the current month.
        const QDate mesic = zacatek.addMonths(m);
        // True until the 15th of that month is reached; it decides whether the salary counts as
        // paid.
        const bool budouci = mesic.addDays(14) > dnes;
        vlozPlatbu(platby, {bezny, kategorie("Hlavní příjem"), zamestnavatel, QStringLiteral("Mzda"), mesic.addDays(11),
                            38400, !budouci});
        vlozPlatbu(platby, {bezny, kategorie("Energie"), energie, QStringLiteral("Záloha elektřina a plyn"),
                            mesic.addDays(14), 2850, mesic.addDays(14) <= dnes});
        // Shopping grows a little each month, from 1874.50 at m = 0 to 2439.50 at m = 5, so that
        // the reports have a trend to show.
        vlozPlatbu(platby, {bezny, kategorie("Jídlo"), obchod, QStringLiteral("Nákup"), mesic.addDays(4),
                            1874.5 + 113 * m, mesic.addDays(4) <= dnes});
        vlozPlatbu(platby, {penezenka, kategorie("Jídlo"), obchod, QStringLiteral("Nákup"), mesic.addDays(18),
                            962.0 + 57 * m, mesic.addDays(18) <= dnes});
        vlozPlatbu(platby, {bezny, kategorie("PHM"), pumpa, QStringLiteral("Nafta"), mesic.addDays(9), 1650.0 + 40 * m,
                            mesic.addDays(9) <= dnes});
        // A transfer is two payments, one out of the current account and one into savings. Date,
        // amount and paid state must agree, or money would appear or vanish between the accounts.
        vlozPlatbu(platby, {bezny, kategorie("Převod peněz výdej"), 0, QStringLiteral("Spoření"), mesic.addDays(12),
                            3000, mesic.addDays(12) <= dnes});
        vlozPlatbu(platby, {sporici, kategorie("Převod peněz příjem"), 0, QStringLiteral("Spoření"), mesic.addDays(12),
                            3000, mesic.addDays(12) <= dnes});
        // Months 0, 2 and 4.
        if (m % 2 == 0)
            vlozPlatbu(platby, {penezenka, kategorie("Kultura"), 0, QStringLiteral("Kino"), mesic.addDays(21), 460,
                                mesic.addDays(21) <= dnes});
        // Months 1 and 4, three months apart.
        if (m % 3 == 1)
            vlozPlatbu(platby, {bezny, kategorie("Pojištění"), pojistovna, QStringLiteral("Pojištění domácnosti"),
                                mesic.addDays(19), 1890, mesic.addDays(19) <= dnes});
    }
    // These three single payments fall in months before the current one, the latest on the 17th of
    // last month, so they can be marked as paid whatever the day is.
    vlozPlatbu(platby, {bezny, kategorie("Vedlejší příjem"), 0, QStringLiteral("Prodej kola"),
                        zacatek.addMonths(2).addDays(6), 4500, true});
    vlozPlatbu(platby, {bezny, kategorie("Dárky"), 0, QStringLiteral("Narozeniny babička"),
                        zacatek.addMonths(3).addDays(2), 1200, true});
    vlozPlatbu(platby, {bezny, kategorie("Zdravotnictví"), 0, QStringLiteral("Zubař"), zacatek.addMonths(4).addDays(16),
                        850, true});
    // Due a few days ago and not paid yet: the overview shows it in the colour of overdue rows.
    neuhrazena = vlozPlatbu(platby, {bezny, kategorie("Televize a rozhlas"), 0, QStringLiteral("Rozhlasový poplatek"),
                                     dnes.addDays(-3), 45, false});
    // Planned but not overdue, in contrast to the fee above.
    vlozPlatbu(platby,
               {bezny, kategorie("Sport"), 0, QStringLiteral("Permanentka bazén"), dnes.addDays(6), 1350, false});

    // The coming month as the repetition plan has made it: the salary and the energy advance.
    const QDate pristi = zacatek.addMonths(6);
    // The loop ended with the current month, so these fall on the 12th and 15th of the next one,
    // with the same amounts as before.
    vlozPlatbu(platby, {bezny, kategorie("Hlavní příjem"), zamestnavatel, QStringLiteral("Mzda"), pristi.addDays(11),
                        38400, false});
    vlozPlatbu(platby, {bezny, kategorie("Energie"), energie, QStringLiteral("Záloha elektřina a plyn"),
                        pristi.addDays(14), 2850, false});
    // The savings leave the current account tomorrow, all but a few thousands; a new kitchen
    // due in eight days then takes it below zero until the next salary: the forecast's picture
    // and the warning in the status bar show it.
    {
        Query q(db.DBConnection);
        VyhledZustatku vyhled;
        // Has to follow the payments above, since the balance it works out should include them; a
        // payment on the current account added later would not be counted.
        vyhled.nacti(q, dnes, dnes.addDays(1), bezny);
        // Whole crowns; the division drops the hellers.
        const qint64 stav = vyhled.zustatek(bezny, dnes.addDays(1)).halere() / 100;
        // Rounds down to thousands and keeps three of them back: 52340 gives 49000 and leaves
        // 3340. With less than 4000 on the account the result is 0, never a negative transfer.
        const double uspory = double(std::max<qint64>(0, (stav / 1000) * 1000 - 3000));
        vlozPlatbu(platby, {bezny, kategorie("Převod peněz výdej"), 0, QStringLiteral("Úspory"), dnes.addDays(1),
                            uspory, false});
        vlozPlatbu(platby, {sporici, kategorie("Převod peněz příjem"), 0, QStringLiteral("Úspory"), dnes.addDays(1),
                            uspory, false});
        // More than the transfer leaves behind, which is always under 4000 crowns.
        vlozPlatbu(platby, {bezny, kategorie("Zařízení nové do domácnosti"), obchod, QStringLiteral("Kuchyňská linka"),
                            dnes.addDays(8), 8900, false});
    }

    const int auto_ = klic(db, QStringLiteral("vozidlo"), QStringLiteral("Auto"));
    // Empty at first, so the first refuelling is computed without a predecessor; each call then
    // passes its own data to the next.
    std::optional<PredchoziTankovani> tankovani;
    // One entry for each turn of the loop below; the two counts must change together.
    const double litry[] = {41.2, 38.7, 44.9, 40.3, 39.8, 42.5, 37.6, 43.1};
    int km = 86540;
    for (int i = 0; i < 8; ++i) {
        // The distance cycles through 640, 677 and 714 km, so the odometer reads 87180, 87857,
        // 88571 and then 89211.
        km += 640 + 37 * (i % 3);
        // Every three weeks from the 10th of the first month, at 38.90 a litre: 41.2 litres cost
        // 1602.68.
        vlozTankovani(db, auto_, zacatek.addDays(9 + 21 * i), km, litry[i], litry[i] * 38.9, tankovani);
    }

    const int elektrika = klic(db, QStringLiteral("typ_energie"), QStringLiteral("Elektrika"));
    const int plyn = klic(db, QStringLiteral("typ_energie"), QStringLiteral("Plyn"));
    // A meter also needs its energy type, which novyCiselnik cannot supply.
    auto novyMeric = [&](int typ, const QString &nazev) {
        return vlozRadek(db,
                         QStringLiteral("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) "
                                        "VALUES (:PTyp, :PNazev, 'A') RETURNING id_meric_energie"),
                         {{QStringLiteral("PTyp"), typ}, {QStringLiteral("PNazev"), nazev}})
                .toInt();
    };
    const int elektromer = novyMeric(elektrika, QStringLiteral("Elektroměr dům"));
    const int plynomer = novyMeric(plyn, QStringLiteral("Plynoměr"));
    // Kept apart for each meter; a shared one would subtract a gas state from an electricity
    // state.
    std::optional<PredchoziOdecet> odecetElektriny;
    std::optional<PredchoziOdecet> odecetPlynu;
    for (int m = 0; m < 6; ++m) {
        const QDate den = zacatek.addMonths(m);
        if (den > dnes)
            break;
        // The extra 41 in odd months makes the consumption alternate: 23150, 23503, 23774, so 353
        // and then 271.
        vlozOdecet(db, elektromer, den, 23150 + m * 312 + (m % 2) * 41, odecetElektriny);
        // Subtracting 0, 7 or 14 varies the steps while the state still rises: 8410, 8499, 8588,
        // 8698.
        vlozOdecet(db, plynomer, den, 8410 + m * 96 - (m % 3) * 7, odecetPlynu);
    }
    // Ends what the start call at the top began; further inserts belong above this line.
    db.Transakce(Databaze::TTransakce::stop);
}

} // namespace PrikladovaKniha
