/*
 * Builds a day-by-day forecast of account balances from today's balances and the payments ahead.
 * nacti reads everything through one query object, then hands plain rows to spocti, which needs no
 * database and can be fed with rows from anywhere. spocti replaces the whole state of the object:
 * signed movements in order, a run of end-of-day balances for each account, and a summary drawn
 * from each run. The queries on balances and shortfalls and the sentences read that state, so they
 * have something to tell only after a computation.
 */
#include "reports/VyhledZustatku.h"

#include "data/Query.h"
#include "reports/DotazySestav.h"

#include <algorithm>

namespace {

// One Query serves five statements in turn. Their text is put together piece by piece, so whatever
// the previous one left, text or parameters, must go before the next is built.
void znovu(Query &q)
{
    q.close();
    q.clearText();
    q.clearParams();
}

// Keeps a missing amount apart from zero, because spocti treats them differently: an unpaid
// payment without an amount is left out, one with zero is still a movement.
std::optional<Castka> castka(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Castka::zDouble(v.toDouble());
}

// The rows of an open query by their columns' positions, read once.
struct Sloupce
{
    explicit Sloupce(const QueryResult &r) : vysledek(r) { }
    int operator()(const char *jmeno) const { return vysledek.column(QString::fromLatin1(jmeno)); }
    // Held by reference: the result must outlive this object.
    const QueryResult &vysledek;
};

} // namespace

void VyhledZustatku::nacti(Query &q, const QDate &dnes, const QDate &doDne, int ucet)
{
    znovu(q);
    Vyhled::sestavUcty(q, ucet);
    q.open();
    // The order in which the statement returns the accounts is kept to the end; spocti breaks ties
    // by it.
    QList<Ucet> ucty;
    for (q.first(); !q.eof(); q.next())
        ucty.append({q.field(QStringLiteral("id_ucet")).toInt(), q.field(QStringLiteral("nazev")).toString().trimmed(),
                     Castka()});

    // Today's balances exactly as "Stavy účtů" computes them, keyed by the account.
    znovu(q);
    for (const QString &radek : StavyUctu::pevneRadkyPodleKlice())
        q.add(radek);
    StavyUctu::nastavDen(q, dnes);
    StavyUctu::pridejSeskupeniPodleKlice(q);
    q.open();
    QHash<int, Castka> stavy;
    for (q.first(); !q.eof(); q.next())
        stavy.insert(q.field(QStringLiteral("id_ucet")).toInt(),
                     castka(q.field(QStringLiteral("stavuctu"))).value_or(Castka()));
    // An account without a row among the balances starts from zero.
    for (Ucet &u : ucty)
        u.dnes = stavy.value(u.id);

    struct Kategorie
    {
        QString nazev;
        QString smer;
    };
    // Categories and firms are read whole into hashes, so that each payment below finds its
    // direction and names without another statement.
    QHash<int, Kategorie> kategorie;
    znovu(q);
    Vyhled::sestavKategorie(q);
    q.open();
    for (q.first(); !q.eof(); q.next())
        kategorie.insert(
                q.field(QStringLiteral("id_kategorie")).toInt(),
                {q.field(QStringLiteral("nazev")).toString(), q.field(QStringLiteral("smer")).toString().trimmed()});
    QHash<int, QString> firmy;
    znovu(q);
    Vyhled::sestavFirmy(q);
    q.open();
    for (q.first(); !q.eof(); q.next())
        firmy.insert(q.field(QStringLiteral("id_firma")).toInt(), q.field(QStringLiteral("nazev")).toString());

    znovu(q);
    Vyhled::sestavPohyby(q, dnes, doDne, ucet);
    q.open();
    QList<Platba> platby;
    {
        // Column positions are looked up once and the rows then read by number. All that is needed
        // is copied into `platby` before the query is closed.
        const QueryResult &r = q.result();
        const Sloupce s(r);
        const int cPlatba = s("id_platba"), cUcet = s("id_ucet"), cKategorie = s("id_kategorie"),
                  cFirma = s("id_firma"), cPoznamka = s("poznamka"), cSplatnost = s("datum_splatnosti"),
                  cUhrazeni = s("datum_uhrazeni"), cKUhrade = s("castka_k_uhrade"), cUhrazeno = s("uhrazeno");
        platby.reserve(r.rows.size());
        for (const QList<QVariant> &row : r.rows) {
            // Without its category a payment has no direction, hence no sign, and it is left out.
            const auto k = kategorie.constFind(row.at(cKategorie).toInt());
            if (k == kategorie.constEnd())
                continue;
            const QVariant firma = row.at(cFirma);
            // A firm that is null and a key not among the firms both end as an empty name; the
            // payment still counts.
            platby.append({.id_platba = row.at(cPlatba).toInt(),
                           .id_ucet = row.at(cUcet).toInt(),
                           .smer = k->smer,
                           .splatnost = row.at(cSplatnost).toDate(),
                           .uhrazeni = row.at(cUhrazeni).toDate(),
                           .kUhrade = castka(row.at(cKUhrade)),
                           .uhrazeno = castka(row.at(cUhrazeno)),
                           .poznamka = row.at(cPoznamka).toString(),
                           .firma = firma.isNull() ? QString() : firmy.value(firma.toInt()),
                           .kategorie = k->nazev});
        }
    }
    q.close();
    spocti(std::move(ucty), platby, dnes, doDne);
}

// The match is exact, which is why nacti trims the letter first. For any other text there is no
// sign, and spocti leaves the payment out instead of guessing one.
std::optional<int> VyhledZustatku::znamenko(const QString &smer)
{
    if (smer == QLatin1String("P") || smer == QLatin1String("Z") || smer == QLatin1String("N"))
        return 1;
    if (smer == QLatin1String("V") || smer == QLatin1String("O"))
        return -1;
    return std::nullopt;
}

// Works in four steps, each resting on the one before: choose and sign the movements, sort them,
// add them up account by account, and draw the summaries from the finished runs. It can be called
// again on the same object, since the old results are cleared first.
void VyhledZustatku::spocti(QList<Ucet> ucty, const QList<Platba> &platby, const QDate &dnes, const QDate &doDne)
{
    m_dnes = dnes;
    m_doDne = doDne;
    m_ucty = std::move(ucty);
    m_pohyby.clear();
    m_souhrny.clear();
    m_prubehy.clear();

    // The position of each account in the list, by its key. It decides the order within a day and
    // is also the index into `stav` and `pocet`.
    QHash<int, int> poradi;
    for (int i = 0; i < m_ucty.size(); ++i)
        poradi.insert(m_ucty.at(i).id, i);

    for (const Platba &p : platby) {
        // Movements of accounts outside the list go here, so the later lookups in `poradi` and
        // `m_prubehy` find their account.
        const auto z = znamenko(p.smer);
        if (!z || !poradi.contains(p.id_ucet))
            continue;
        Pohyb m{.id_platba = p.id_platba,
                .id_ucet = p.id_ucet,
                .splatnost = p.splatnost,
                .poznamka = p.poznamka,
                .firma = p.firma,
                .kategorie = p.kategorie};
        Castka c;
        if (p.uhrazeni.isValid()) {
            // Paid: it is in today's balance unless its day of payment lies ahead.
            if (p.uhrazeni <= dnes || p.uhrazeni > doDne)
                continue;
            m.den = p.uhrazeni;
            m.uhrazena = true;
            // Paid without an amount counts as zero, but stays in the list and makes the account
            // one with movements.
            c = p.uhrazeno.value_or(Castka());
        } else {
            // Unpaid: only a planned one with a due day moves money; an overdue one counts today.
            if (!p.kUhrade || !p.splatnost.isValid() || p.splatnost > doDne)
                continue;
            // With today the 15th, a payment due on the 10th counts on the 15th and is marked
            // overdue; one due on the 15th counts that day unmarked.
            m.den = std::max(p.splatnost, dnes);
            m.poSplatnosti = p.splatnost < dnes;
            c = *p.kUhrade;
        }
        // A stored 500 becomes -500 for an expense. A negative stored amount turns round, so an
        // expense of -200 adds 200.
        m.castka = *z > 0 ? c : -c;
        m_pohyby.append(std::move(m));
    }

    // std::sort does not keep the order of equal items, so the key comes last to make the order
    // definite.
    std::sort(m_pohyby.begin(), m_pohyby.end(), [&poradi](const Pohyb &a, const Pohyb &b) {
        if (a.den != b.den)
            return a.den < b.den;
        const int ua = poradi.value(a.id_ucet), ub = poradi.value(b.id_ucet);
        if (ua != ub)
            return ua < ub;
        // Decided by the signed amount, not the category: when the signs differ, `a` goes first
        // exactly if `b` is negative. Zero stands with the incomes.
        const bool va = a.castka < Castka(), vb = b.castka < Castka();
        if (va != vb)
            return vb;
        return a.id_platba < b.id_platba;
    });

    QList<Castka> stav;
    QList<int> pocet(m_ucty.size(), 0);
    for (const Ucet &u : std::as_const(m_ucty)) {
        stav.append(u.dnes);
        // Each run opens with today's balance, so last() in the loop below has an entry to look
        // at.
        m_prubehy.insert(u.id, {{dnes, u.dnes}});
    }
    // From 1000, movements of +500 and -2000 on one day give balances of 1500 and -500, but the
    // run gets a single entry for that day, -500. A movement of today overwrites the opening entry
    // the same way. This relies on the sorting by day.
    for (Pohyb &m : m_pohyby) {
        const int i = poradi.value(m.id_ucet);
        stav[i] += m.castka;
        ++pocet[i];
        m.zustatek = stav.at(i);
        auto &prubeh = m_prubehy[m.id_ucet];
        if (prubeh.last().first == m.den)
            prubeh.last().second = m.zustatek;
        else
            prubeh.append({m.den, m.zustatek});
    }

    for (int i = 0; i < m_ucty.size(); ++i) {
        const Ucet &u = m_ucty.at(i);
        Souhrn s{.id_ucet = u.id, .nazev = u.nazev, .bezPohybu = pocet.at(i) == 0};
        bool prvni = true;
        for (const auto &[den, zustatek] : m_prubehy.value(u.id)) {
            // The first entry is taken whatever it is; compared with the initial zero, an account
            // that stays above zero would seem to sink to zero. The strict comparison keeps the
            // earliest day: of 300, 100, 100 it is the second.
            if (prvni || zustatek < s.nejnizsi) {
                s.nejnizsi = zustatek;
                s.denNejnizsiho = den;
                prvni = false;
            }
            // Set once only: for 200, -300, -800 the shortfall is 300 from the second day, while
            // the lowest balance goes on to -800.
            if (!s.odKdyChybi.isValid() && zustatek < Castka()) {
                s.odKdyChybi = den;
                s.chybi = -zustatek;
            }
        }
        m_souhrny.append(s);
    }
}

// With entries of 1000 on the 1st and 400 on the 5th, the 3rd gives 1000 and both the 5th and the
// 20th give 400. A day after the end of the period gets the last known balance, an unknown account
// zero.
Castka VyhledZustatku::zustatek(int id_ucet, const QDate &den) const
{
    const auto prubeh = m_prubehy.value(id_ucet);
    if (prubeh.isEmpty())
        return Castka();
    // The last day of change on or before the day.
    auto it = std::upper_bound(prubeh.begin(), prubeh.end(), den,
                               [](const QDate &d, const std::pair<QDate, Castka> &b) { return d < b.first; });
    return it == prubeh.begin() ? prubeh.first().second : std::prev(it)->second;
}

QList<std::pair<QDate, Castka>> VyhledZustatku::prubeh(int id_ucet) const
{
    return m_prubehy.value(id_ucet);
}

// The strict comparison lets the earlier account in the list win a tie: with A short from the
// 12th, B and C from the 9th, the answer is B.
std::optional<VyhledZustatku::Souhrn> VyhledZustatku::prvniNedostatek(const QDate &den) const
{
    std::optional<Souhrn> prvni;
    for (const Souhrn &s : m_souhrny) {
        if (s.odKdyChybi.isValid() && s.odKdyChybi <= den && (!prvni || s.odKdyChybi < prvni->odKdyChybi))
            prvni = s;
    }
    return prvni;
}

// Uses the same condition as prvniNedostatek, so it is zero exactly when that one returns nothing.
int VyhledZustatku::pocetNedostatku(const QDate &den) const
{
    return int(std::count_if(m_souhrny.begin(), m_souhrny.end(),
                             [&den](const Souhrn &s) { return s.odKdyChybi.isValid() && s.odKdyChybi <= den; }));
}

QString VyhledZustatku::textDne(const QDate &den)
{
    return den.toString(QStringLiteral("d. M. yyyy"));
}

// The shortfall is tested first, so an account already below zero today is reported as short even
// when nothing moves on it. The texts are filled by one arg call with several values, which leaves
// a "%1" inside an account's name alone.
QString VyhledZustatku::veta(const Souhrn &s) const
{
    if (s.odKdyChybi.isValid()) {
        QString text = QStringLiteral("Na účtu %1 bude od %2 chybět %3")
                               .arg(s.nazev, textDne(s.odKdyChybi), s.chybi.textKc());
        // The shortfall grows after its first day: the deepest point too.
        if (-s.nejnizsi != s.chybi)
            text += QStringLiteral(", nejvíce %1 dne %2").arg((-s.nejnizsi).textKc(), textDne(s.denNejnizsiho));
        return text + QLatin1Char('.');
    }
    // Without movements the run holds only today's entry, so the lowest balance is today's.
    if (s.bezPohybu)
        return QStringLiteral("Na účtu %1 se do %2 nic nepohne, zůstatek zůstane %3.")
                .arg(s.nazev, textDne(m_doDne), s.nejnizsi.textKc());
    return QStringLiteral("Nejnižší zůstatek na účtu %1 bude %2 dne %3.")
            .arg(s.nazev, s.nejnizsi.textKc(), textDne(s.denNejnizsiho));
}
