#include "statements/ParovaniPohybu.h"

#include "data/CisloUctu.h"
#include "data/Databaze.h"
#include "data/Formatovani.h"
#include "payments/Platba.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QMultiMap>
#include <QRegularExpression>
#include <algorithm>

namespace Vypisy {

namespace {

// A variable symbol as banks and invoices write it, compared as a whole number: leading zeros
// and blanks go, "0" is no symbol.
QString vsBezNul(QStringView vs)
{
    vs = vs.trimmed();
    while (vs.size() > 1 && vs.front() == u'0')
        vs = vs.sliced(1);
    return vs == u"0" ? QString() : vs.toString();
}

// Direction codes of a category that take money out of the account.
bool smerVydaj(const QString &smer)
{
    const QString s = smer.trimmed();
    return s == QLatin1String("V") || s == QLatin1String("O");
}

void pripravDotaz(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
}

qint64 halere(const QVariant &v)
{
    return v.isNull() ? 0 : naHalere(v.toDouble());
}

std::optional<int> klic(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

void nactiKategorie(Query &q, KnihaUctu &k)
{
    pripravDotaz(q, QStringLiteral("SELECT id_kategorie, nazev, smer FROM kategorie WHERE aktivni = 'A' ORDER BY "
                                   "id_kategorie"));
    q.open();
    // The seed categories by name; else the first active category of the direction.
    const auto zvol = [&k](int &cil, const QString &nazev, const QString &smer, int id, const QString &jmeno,
                           const QString &smerRadku) {
        if (smerRadku != smer)
            return;
        if (cil < 0 || jmeno == nazev)
            cil = (cil >= 0 && k.nazvyKategorii.value(cil) == nazev) ? cil : id;
    };
    for (q.first(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("id_kategorie")).toInt();
        const QString nazev = q.field(QStringLiteral("nazev")).toString();
        const QString smer = q.field(QStringLiteral("smer")).toString().trimmed();
        k.nazvyKategorii.insert(id, nazev);
        zvol(k.kategorieVydej, QStringLiteral("Ostatní nezařaditelné výdaje"), QStringLiteral("V"), id, nazev, smer);
        zvol(k.kategoriePrijem, QStringLiteral("Vedlejší příjem"), QStringLiteral("P"), id, nazev, smer);
        zvol(k.kategoriePrevodVydej, QStringLiteral("Převod peněz výdej"), QStringLiteral("O"), id, nazev, smer);
        zvol(k.kategoriePrevodPrijem, QStringLiteral("Převod peněz příjem"), QStringLiteral("N"), id, nazev, smer);
    }
    q.close();
}

void nactiPlanovane(Query &q, KnihaUctu &k, const QDate &doDne)
{
    // A payment with its own variable symbol is a candidate whenever it is due: a bill paid by its
    // code is often paid long before its due day.
    pripravDotaz(q, QStringLiteral("SELECT p.id_platba, p.id_kategorie, p.id_firma, p.poznamka, p.datum_splatnosti, "
                                   "p.castka_k_uhrade, p.uhrazeno, k.smer, s.vs FROM platba p JOIN kategorie k ON "
                                   "k.id_kategorie = p.id_kategorie LEFT JOIN platba_symboly s ON s.id_platba = "
                                   "p.id_platba WHERE (p.datum_splatnosti <= :PDo OR s.vs IS NOT NULL) AND p.id_ucet = "
                                   ":PUcet AND p.castka_k_uhrade > 0 AND (p.datum_uhrazeni IS NULL OR (p.uhrazeno > 0 "
                                   "AND p.uhrazeno < p.castka_k_uhrade))"));
    q.setParam(QStringLiteral("PDo"), doDne.addDays(OknoDni));
    q.setParam(QStringLiteral("PUcet"), k.id_ucet);
    q.open();
    const QueryResult &r = q.result();
    k.planovane.reserve(r.rows.size());
    for (const QVariantList &row : r.rows) {
        PlanovanaPlatba p;
        p.id_platba = row.at(0).toInt();
        p.id_kategorie = row.at(1).toInt();
        p.id_firma = klic(row.at(2));
        p.poznamka = row.at(3).toString();
        p.datum_splatnosti = row.at(4).toDate();
        p.castkaHalere = halere(row.at(5));
        p.uhrazenoHalere = halere(row.at(6));
        p.vydaj = smerVydaj(row.at(7).toString());
        p.vs = vsBezNul(row.at(8).toString());
        k.planovane.append(p);
    }
    q.close();
}

// Paid payments around the statement's days that no movement is linked to.
void nactiZaplacene(Query &q, KnihaUctu &k, const QSet<int> &propojene, const QDate &od, const QDate &doDne)
{
    pripravDotaz(q, QStringLiteral("SELECT p.id_platba, p.datum_uhrazeni, p.uhrazeno, k.smer, p.poznamka FROM platba p "
                                   "JOIN kategorie k ON k.id_kategorie = p.id_kategorie WHERE p.datum_uhrazeni BETWEEN "
                                   ":POd AND :PDo AND p.id_ucet = :PUcet AND p.uhrazeno > 0"));
    q.setParam(QStringLiteral("POd"), od.addDays(-OknoVKnize));
    q.setParam(QStringLiteral("PDo"), doDne.addDays(OknoVKnize));
    q.setParam(QStringLiteral("PUcet"), k.id_ucet);
    q.open();
    for (const QVariantList &row : q.result().rows) {
        const int id = row.at(0).toInt();
        if (!propojene.contains(id))
            k.zaplacene.append(
                    {id, row.at(1).toDate(), halere(row.at(2)), smerVydaj(row.at(3).toString()), row.at(4).toString()});
    }
    q.close();
}

void nactiPrevody(Query &q, KnihaUctu &k, const QSet<int> &propojene, const QDate &od, const QDate &doDne)
{
    pripravDotaz(q, QStringLiteral("SELECT p.id_platba, p.datum_uhrazeni, p.uhrazeno, k.smer FROM platba p JOIN "
                                   "kategorie k ON k.id_kategorie = p.id_kategorie WHERE p.datum_uhrazeni BETWEEN "
                                   ":POd AND :PDo AND p.id_ucet = :PUcet AND k.smer IN ('N', 'O') AND p.uhrazeno > 0"));
    q.setParam(QStringLiteral("POd"), od.addDays(-OknoDni));
    q.setParam(QStringLiteral("PDo"), doDne.addDays(OknoDni));
    q.setParam(QStringLiteral("PUcet"), k.id_ucet);
    q.open();
    for (const QVariantList &row : q.result().rows) {
        const int id = row.at(0).toInt();
        if (!propojene.contains(id))
            k.prevody.append({id, row.at(1).toDate(), halere(row.at(2)), smerVydaj(row.at(3).toString())});
    }
    q.close();
}

// What earlier imports left: the references of this account, the payments already linked, and
// the category and company last used for each counterparty account.
QSet<int> nactiImportovane(Query &q, KnihaUctu &k)
{
    pripravDotaz(q, QStringLiteral("SELECT v.id_ucet, v.reference, v.id_platba, v.protiucet, v.druh, p.id_kategorie, "
                                   "p.id_firma FROM vypis_pohyb v LEFT JOIN platba p ON p.id_platba = v.id_platba "
                                   "ORDER BY v.id_vypis_pohyb"));
    q.open();
    QSet<int> propojene;
    for (const QVariantList &row : q.result().rows) {
        if (row.at(0).toInt() == k.id_ucet) {
            if (!row.at(1).isNull())
                k.reference.insert(row.at(1).toString());
            if (!row.at(2).isNull())
                propojene.insert(row.at(2).toInt());
        }
        const QString protiucet = row.at(3).toString();
        if (!protiucet.isEmpty() && row.at(4).toString().trimmed() == QLatin1String("N") && !row.at(5).isNull())
            k.podleProtiuctu.insert(protiucet, {row.at(5).toInt(), klic(row.at(6))});
    }
    q.close();
    return propojene;
}

void nactiFirmy(Query &q, KnihaUctu &k)
{
    pripravDotaz(q, QStringLiteral("SELECT id_firma, nazev FROM firma WHERE aktivni = 'A'"));
    q.open();
    for (const QVariantList &row : q.result().rows)
        k.nazvyFirem.insert(row.at(0).toInt(), row.at(1).toString());
    q.close();
    pripravDotaz(q, QStringLiteral("SELECT cislo, id_firma FROM firma_banka ORDER BY id_firma_banka"));
    q.open();
    for (const QVariantList &row : q.result().rows)
        k.firmyPodleCisla.insert(row.at(0).toString(), row.at(1).toInt());
    q.close();
    // The category of each company's latest payment: the engine finds the latest payments in one
    // grouped pass, so that a row a company comes back rather than a row a payment.
    pripravDotaz(q, QStringLiteral("SELECT p.id_firma, p.id_kategorie FROM (SELECT MAX(id_platba) as posledni FROM "
                                   "platba WHERE id_firma IS NOT NULL GROUP BY id_firma) m JOIN platba p ON "
                                   "p.id_platba = m.posledni"));
    q.open();
    for (const QVariantList &row : q.result().rows) {
        const QString nazev = k.nazvyFirem.value(row.at(0).toInt());
        if (!nazev.isEmpty())
            k.podleNazvu.insert(nazev.toLower(), {row.at(1).toInt(), row.at(0).toInt()});
    }
    q.close();
}

void nactiUcty(Query &q, KnihaUctu &k)
{
    pripravDotaz(q, QStringLiteral("SELECT u.id_ucet, u.nazev, b.cislo FROM ucet u LEFT JOIN ucet_banka b ON "
                                   "b.id_ucet = u.id_ucet"));
    q.open();
    for (const QVariantList &row : q.result().rows) {
        const int id = row.at(0).toInt();
        k.nazvyUctu.insert(id, row.at(1).toString());
        const QString cislo = CisloUctu::Normalizuj(row.at(2).toString());
        if (id != k.id_ucet && !cislo.isEmpty())
            k.vlastniUcty.insert(cislo, id);
    }
    q.close();
}

QString datum(const QDate &d)
{
    return QLocale(QLocale::Czech, QLocale::Czechia).toString(d, QStringLiteral("d.M.yyyy"));
}

QString kc(qint64 halere)
{
    return FormatujCenu(zHaleru(halere));
}

Navrh nelze(DruhNavrhu druh, const QString &duvod)
{
    Navrh n;
    n.druh = druh;
    n.text = duvod;
    return n;
}

// Why a movement cannot be imported at all; empty when it can.
QString duvodNelze(const Pohyb &p)
{
    const QString mena = p.mena.trimmed().toUpper();
    if (!mena.isEmpty() && mena != QLatin1String("CZK"))
        return QStringLiteral("Nelze: pohyb v jiné měně (%1)").arg(mena);
    if (p.castkaHalere == 0)
        return QStringLiteral("Nelze: nulová částka");
    if (qAbs(p.castkaHalere) > Platby::MaxHaleru)
        return QStringLiteral("Nelze: částka přesahuje 999 999,99 Kč");
    if (!p.datum.isValid())
        return QStringLiteral("Nelze: pohyb nemá datum");
    return {};
}

// How well a planned payment fits a movement; negative when it does not fit at all.
struct Shoda
{
    int body = -1;
    int vzdalenost = 0; // days between the booking day and the due day
};

// A name without case, diacritics and repeated blanks.
QString bezDiakritiky(const QString &text)
{
    return BezDiakritiky(text);
}

// The texts a movement is compared by, normalised once: its counterparty's name and message.
struct TextyPohybu
{
    QString nazev;
    QString zprava;
};

// The same of the book, normalised once for the whole statement.
struct TextyKnihy
{
    QList<QString> poznamky; // by the index of the planned payment
    QHash<int, QString> firmy;
};

bool nazvySouhlasiNorm(const QString &vypis, const QString &kniha)
{
    if (vypis.isEmpty() || kniha.isEmpty())
        return false;
    // A name cut short by the format agrees by its beginning, long enough to mean something.
    return vypis.contains(kniha) || (vypis.size() >= 5 && kniha.startsWith(vypis));
}

Shoda posud(const Pohyb &pohyb, const TextyPohybu &texty, const QString &protiucet, const PlanovanaPlatba &p,
            const QString &poznamka, const TextyKnihy &tk, const KnihaUctu &k)
{
    Shoda s;
    const qint64 castka = qAbs(pohyb.castkaHalere);
    if (p.vydaj != (pohyb.castkaHalere < 0))
        return s;
    // Paid more than a few days before the due day it is another bill; paid late it is the
    // overdue one, whatever the delay.
    const qint64 poSplatnosti = p.datum_splatnosti.daysTo(pohyb.datum);
    if (poSplatnosti < -OknoDni && (p.vs.isEmpty() || p.vs != vsBezNul(pohyb.vs)))
        return s;
    s.vzdalenost = int(qAbs(poSplatnosti));
    // Another company's account says the money went elsewhere, whatever the amount.
    const int firmaUctu = protiucet.isEmpty() ? -1 : k.firmyPodleCisla.value(protiucet, -1);
    if (p.id_firma && firmaUctu >= 0 && firmaUctu != *p.id_firma)
        return s;
    int souhlas = 0;
    if (p.id_firma) {
        if (firmaUctu == *p.id_firma)
            souhlas += 50;
        if (nazvySouhlasiNorm(texty.nazev, tk.firmy.value(*p.id_firma)))
            souhlas += 30;
    }
    // The payment's own symbol agreeing is the surest evidence there is: that payment comes first.
    const bool vlastniVs = !p.vs.isEmpty() && p.vs == vsBezNul(pohyb.vs);
    const bool vs = vlastniVs || VsVTextu(pohyb.vs, p.poznamka);
    if (vlastniVs)
        souhlas += 200;
    else if (vs)
        souhlas += 40;
    if (poznamka.size() >= 3 && texty.zprava.contains(poznamka))
        souhlas += 20;
    const qint64 zbyva = p.zbyvaHalere();
    const bool plna = castka == zbyva;
    // A partial amount or an overpayment alone says nothing: it needs something else that agrees.
    if (!plna && souhlas == 0)
        return s;
    // Long after the due day a part of the amount is a bill of its own unless its symbol says otherwise.
    if (poSplatnosti > OknoPoSplatnosti && castka < zbyva && !vs)
        return s;
    // The full amount alone is weak: more so long after the due day.
    int zaCastku = plna ? 100 : castka > zbyva ? 60 : 0;
    if (poSplatnosti > OknoPoSplatnosti)
        zaCastku -= 30;
    s.body = zaCastku + souhlas;
    return s;
}

ZHistorie zHistorie(const Pohyb &pohyb, const QString &protiucet, const KnihaUctu &k)
{
    if (!protiucet.isEmpty()) {
        const auto it = k.podleProtiuctu.constFind(protiucet);
        if (it != k.podleProtiuctu.cend())
            return *it;
        const int firma = k.firmyPodleCisla.value(protiucet, -1);
        if (firma >= 0) {
            const auto f = k.podleNazvu.constFind(k.nazvyFirem.value(firma).toLower());
            if (f != k.podleNazvu.cend())
                return *f;
        }
    }
    const QString nazev = pohyb.protiucetNazev.trimmed().toLower();
    if (!nazev.isEmpty()) {
        const auto it = k.podleNazvu.constFind(nazev);
        if (it != k.podleNazvu.cend())
            return *it;
    }
    return {pohyb.castkaHalere < 0 ? k.kategorieVydej : k.kategoriePrijem, std::nullopt};
}

Navrh novaPlatba(const Pohyb &pohyb, const QString &protiucet, const KnihaUctu &k)
{
    Navrh n;
    n.druh = DruhNavrhu::NovaPlatba;
    // A rule the user made says more than what was used last time.
    if (const PravidloImportu *pravidlo = NajdiPravidlo(k.pravidla, pohyb)) {
        n.id_kategorie = pravidlo->id_kategorie;
        n.id_firma = pravidlo->id_firma;
        n.id_pravidla = pravidlo->id;
    } else {
        const ZHistorie h = zHistorie(pohyb, protiucet, k);
        n.id_kategorie = h.id_kategorie;
        n.id_firma = h.id_firma;
    }
    // A company known only by its bank number is proposed too.
    if (!n.id_firma && !protiucet.isEmpty() && k.firmyPodleCisla.contains(protiucet))
        n.id_firma = k.firmyPodleCisla.value(protiucet);
    n.text = TextNavrhu(n, k);
    return n;
}

// A settlement with the amounts it is about: the amount due, what was paid before, and what
// remains after this movement (or the overpayment), short in the grid and whole in the tooltip.
Navrh navrhUhrady(const Pohyb &pohyb, const PlanovanaPlatba &p, const KnihaUctu &k)
{
    Navrh n;
    n.druh = DruhNavrhu::Uhrada;
    n.id_platba = p.id_platba;
    const qint64 castka = qAbs(pohyb.castkaHalere);
    const qint64 zbyva = p.zbyvaHalere();
    const QString poznamka = p.poznamka.trimmed();
    const QString nazev = poznamka.isEmpty() ? k.nazvyKategorii.value(p.id_kategorie) : poznamka;
    const QString druh = castka == zbyva
                                 ? (p.uhrazenoHalere > 0 ? QStringLiteral("Doplatek") : QStringLiteral("Úhrada"))
                         : castka > zbyva       ? QStringLiteral("Úhrada s přeplatkem")
                         : p.uhrazenoHalere > 0 ? QStringLiteral("Další splátka")
                                                : QStringLiteral("Částečná úhrada");
    const QString dale = castka > zbyva ? QStringLiteral("přeplatek %1").arg(kc(castka - zbyva))
                                        : QStringLiteral("zbývá %1").arg(kc(zbyva - castka));
    const QString drive = p.uhrazenoHalere > 0 ? QStringLiteral(", dříve %1").arg(kc(p.uhrazenoHalere)) : QString();
    n.text = QStringLiteral("%1: %2 (spl. %3) %4%5, %6")
                     .arg(druh, nazev, datum(p.datum_splatnosti), kc(p.castkaHalere), drive, dale);
    n.popis = QStringLiteral("%1: platba „%2“ se splatností %3, k úhradě %4")
                      .arg(druh, nazev, datum(p.datum_splatnosti), kc(p.castkaHalere));
    if (p.uhrazenoHalere > 0)
        n.popis += QStringLiteral(", dříve uhrazeno %1").arg(kc(p.uhrazenoHalere));
    n.popis += QStringLiteral(", tímto pohybem %1").arg(kc(castka));
    n.popis += castka > zbyva ? QStringLiteral(", přeplatek %1.").arg(kc(castka - zbyva))
                              : QStringLiteral(", po úhradě zbývá %1.").arg(kc(zbyva - castka));
    return n;
}

constexpr int MaxDalsichUhrad = 3;

struct Par
{
    int radek;
    int platba;
    Shoda shoda;
    int id_platba;
};

QString hashHex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// What makes two movements the same money, without any reference.
QString obsahPohybu(const Pohyb &p)
{
    return QStringList{p.datum.toString(Qt::ISODate),
                       QString::number(p.castkaHalere),
                       CisloUctu::Normalizuj(p.protiucet).isEmpty() ? p.protiucet.simplified()
                                                                    : CisloUctu::Normalizuj(p.protiucet),
                       p.vs.trimmed(),
                       p.zprava.simplified(),
                       p.protiucetNazev.simplified(),
                       p.mena.trimmed().toUpper()}
            .join(QChar(0x1f));
}

} // namespace

QString KlicObsahu(const Pohyb &pohyb, int poradi)
{
    // "#" keeps a content key apart from any bank's reference.
    return QStringLiteral("#") + hashHex(obsahPohybu(pohyb) + QChar(0x1f) + QString::number(poradi));
}

bool NazvySouhlasi(const QString &zVypisu, const QString &vKnize)
{
    return nazvySouhlasiNorm(bezDiakritiky(zVypisu), bezDiakritiky(vKnize));
}

bool VsVTextu(const QString &vs, const QString &text)
{
    const auto bezNul = [](QStringView cislo) {
        while (cislo.size() > 1 && cislo.front() == u'0')
            cislo = cislo.sliced(1);
        return cislo.toString();
    };
    const QString hledany = bezNul(QStringView(vs).trimmed());
    if (hledany.isEmpty() || hledany == QLatin1String("0"))
        return false;
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && text.at(j).isDigit())
            ++j;
        if (bezNul(QStringView(text).sliced(i, j - i)) == hledany)
            return true;
        i = j;
    }
    return false;
}

Navrh NavrhUhrady(const Pohyb &pohyb, const PlanovanaPlatba &p, const KnihaUctu &kniha)
{
    return navrhUhrady(pohyb, p, kniha);
}

bool RadekImportu::zapise() const
{
    if (vynechan || moznosti.isEmpty())
        return false;
    const DruhNavrhu d = navrh().druh;
    return d != DruhNavrhu::UzImportovano && d != DruhNavrhu::Nelze;
}

KnihaUctu NactiKnihu(Databaze &databaze, int id_ucet, const QString &otisk, const QDate &od, const QDate &doDne)
{
    KnihaUctu k;
    k.id_ucet = id_ucet;
    Query &q = databaze.QPom1;
    try {
        // The file imported before is only told: its movements are judged by their references.
        k.importySouboru = NajdiImportySouboru(databaze.DBConnection, otisk);
        k.souborImportovan = k.importySouboru.importovan();
        nactiKategorie(q, k);
        nactiUcty(q, k);
        nactiFirmy(q, k);
        const QSet<int> propojene = nactiImportovane(q, k);
        k.pravidla = PravidlaImportu::Nacti(databaze, true);
        if (od.isValid() && doDne.isValid()) {
            nactiPlanovane(q, k, doDne);
            nactiPrevody(q, k, propojene, od, doDne);
            nactiZaplacene(q, k, propojene, od, doDne);
        }
    } catch (...) {
        q.close();
        throw;
    }
    return k;
}

QString KontrolaVyberu(const QList<RadekImportu> &radky)
{
    QHash<int, int> platby; // payment -> the row (1-based) that took it
    for (int i = 0; i < radky.size(); ++i) {
        const RadekImportu &r = radky.at(i);
        if (!r.zapise())
            continue;
        const Navrh &n = r.navrh();
        if (n.druh != DruhNavrhu::Uhrada && n.druh != DruhNavrhu::DruhaPolovina && n.druh != DruhNavrhu::VKnize)
            continue;
        const int predtim = platby.value(n.id_platba, 0);
        if (predtim > 0)
            return QStringLiteral("Řádky %1 a %2 mají navrženou stejnou platbu (%3). Změňte návrh jednoho z nich "
                                  "nebo ho vynechejte.")
                    .arg(predtim)
                    .arg(i + 1)
                    .arg(n.text);
        platby.insert(n.id_platba, i + 1);
    }
    return {};
}

QString TextNavrhu(const Navrh &n, const KnihaUctu &k)
{
    switch (n.druh) {
    case DruhNavrhu::Uhrada:
    case DruhNavrhu::DruhaPolovina:
    case DruhNavrhu::VKnize:
        return n.text;
    case DruhNavrhu::NovaPlatba: {
        QString t = QStringLiteral("Nová platba: ") + k.nazvyKategorii.value(n.id_kategorie);
        if (n.id_firma)
            t += QStringLiteral(", ") + k.nazvyFirem.value(*n.id_firma);
        if (n.id_pravidla >= 0)
            t += QStringLiteral(" (podle pravidla)");
        return t;
    }
    case DruhNavrhu::Prevod:
        return QStringLiteral("Převod: účet ") + k.nazvyUctu.value(n.id_uctuProtistrany);
    case DruhNavrhu::UzImportovano:
    case DruhNavrhu::Nelze:
        break;
    }
    return n.text;
}

QList<RadekImportu> Navrhni(const QList<Pohyb> &pohyby, const KnihaUctu &k)
{
    QList<RadekImportu> radky;
    radky.reserve(pohyby.size());
    // The planned payments a movement may settle, found without trying every one of them: by
    // the remainder (the amount agrees), by due day (paid about on time), by company and by the
    // numbers in the note (a symbol agrees with an overdue bill).
    QMultiMap<qint64, int> podleSplatnosti;
    QHash<qint64, QList<int>> podleZbytku;
    QHash<int, QList<int>> podleFirmy;
    QHash<QString, QList<int>> podleCisla;
    static const QRegularExpression cislo(QStringLiteral("\\d+"));
    TextyKnihy tk;
    tk.poznamky.reserve(k.planovane.size());
    for (auto it = k.nazvyFirem.cbegin(); it != k.nazvyFirem.cend(); ++it)
        tk.firmy.insert(it.key(), bezDiakritiky(it.value()));
    for (int i = 0; i < k.planovane.size(); ++i) {
        const PlanovanaPlatba &p = k.planovane.at(i);
        tk.poznamky.append(bezDiakritiky(p.poznamka));
        podleSplatnosti.insert(p.datum_splatnosti.toJulianDay(), i);
        podleZbytku[p.vydaj ? -p.zbyvaHalere() : p.zbyvaHalere()].append(i);
        if (p.id_firma)
            podleFirmy[*p.id_firma].append(i);
        if (!p.vs.isEmpty())
            podleCisla[p.vs].append(i);
        for (auto it = cislo.globalMatch(p.poznamka); it.hasNext();) {
            QString c = it.next().captured();
            while (c.size() > 1 && c.startsWith(QLatin1Char('0')))
                c.remove(0, 1);
            podleCisla[c].append(i);
        }
    }
    QHash<qint64, QList<int>> zaplacenePodleCastky;
    for (int i = 0; i < k.zaplacene.size(); ++i) {
        const ZaplacenaPlatba &z = k.zaplacene.at(i);
        zaplacenePodleCastky[z.vydaj ? -z.castkaHalere : z.castkaHalere].append(i);
    }

    QList<Par> pary;
    QList<QString> protiucty;
    protiucty.reserve(pohyby.size());
    QSet<QString> videne;
    QHash<QString, QString> obsahReference; // a reference: the content of its first movement
    QHash<QString, int> dvojcata; // a content without reference: movements with it so far
    QList<int> kandidati; // the planned payments one movement is tried against

    // A file imported into another account (and not taken back) is that account's statement: its
    // movements are in the book already, and importing them here too would count the money twice.
    const int jinyUcet
            = k.importySouboru.importovan() && k.importySouboru.id_ucet != k.id_ucet ? k.importySouboru.id_ucet : -1;
    for (const Pohyb &pohyb : pohyby) {
        RadekImportu r;
        r.pohyb = pohyb;
        const QString protiucet = CisloUctu::Normalizuj(pohyb.protiucet);
        protiucty.append(protiucet);
        const QString duvod = duvodNelze(pohyb);
        const QString reference = pohyb.reference.trimmed();
        const QString obsah = obsahPohybu(pohyb);
        if (reference.isEmpty()) {
            r.klic = KlicObsahu(pohyb, dvojcata[obsah]++);
        } else {
            const auto it = obsahReference.constFind(reference);
            if (it == obsahReference.cend()) {
                obsahReference.insert(reference, obsah);
                r.klic = reference.left(100);
            } else if (*it == obsah) {
                r.klic = reference.left(100); // the same movement twice in the file: imported once
            } else {
                // The bank used one reference for two different movements: both are kept.
                r.klic = reference.left(58) + QStringLiteral("#") + hashHex(obsah);
            }
        }
        if (!duvod.isEmpty()) {
            r.moznosti = {nelze(DruhNavrhu::Nelze, duvod)};
        } else if (jinyUcet >= 0) {
            r.moznosti = {nelze(DruhNavrhu::UzImportovano,
                                QStringLiteral("Už importováno do účtu „%1“").arg(k.nazvyUctu.value(jinyUcet)))};
        } else if (k.reference.contains(r.klic) || videne.contains(r.klic)) {
            r.moznosti = {nelze(DruhNavrhu::UzImportovano,
                                reference.isEmpty() ? QStringLiteral("Už importováno: stejný pohyb")
                                                    : QStringLiteral("Už importováno: reference %1").arg(reference))};
        } else {
            const int radek = int(radky.size());
            const qint64 den = pohyb.datum.toJulianDay();
            kandidati.clear();
            for (auto it = podleSplatnosti.lowerBound(den - OknoPoSplatnosti);
                 it != podleSplatnosti.cend() && it.key() <= den + OknoDni; ++it)
                kandidati.append(it.value());
            kandidati.append(podleZbytku.value(pohyb.castkaHalere));
            const int firma = protiucet.isEmpty() ? -1 : k.firmyPodleCisla.value(protiucet, -1);
            if (firma >= 0)
                kandidati.append(podleFirmy.value(firma));
            const QString vs = vsBezNul(pohyb.vs);
            if (!vs.isEmpty())
                kandidati.append(podleCisla.value(vs));
            std::sort(kandidati.begin(), kandidati.end());
            kandidati.erase(std::unique(kandidati.begin(), kandidati.end()), kandidati.end());
            const TextyPohybu texty{bezDiakritiky(pohyb.protiucetNazev), bezDiakritiky(pohyb.zprava)};
            for (int i : kandidati) {
                const Shoda s = posud(pohyb, texty, protiucet, k.planovane.at(i), tk.poznamky.at(i), tk, k);
                if (s.body >= 0)
                    pary.append({radek, i, s, k.planovane.at(i).id_platba});
            }
        }
        videne.insert(r.klic);
        radky.append(r);
    }

    // The best pairs first: a payment goes to the movement that fits it best, a full
    // settlement before a partial one, then the nearer due day, then the older payment.
    std::sort(pary.begin(), pary.end(), [](const Par &a, const Par &b) {
        if (a.shoda.body != b.shoda.body)
            return a.shoda.body > b.shoda.body;
        if (a.shoda.vzdalenost != b.shoda.vzdalenost)
            return a.shoda.vzdalenost < b.shoda.vzdalenost;
        if (a.id_platba != b.id_platba)
            return a.id_platba < b.id_platba;
        return a.radek < b.radek;
    });
    QSet<int> prirazene;
    QList<int> uhrada(radky.size(), -1);
    QHash<int, QList<int>> moznePlatby;
    for (const Par &p : pary)
        moznePlatby[p.radek].append(p.platba);
    for (const Par &p : pary) {
        if (uhrada.at(p.radek) >= 0 || prirazene.contains(p.platba))
            continue;
        uhrada[p.radek] = p.platba;
        prirazene.insert(p.platba);
    }

    QSet<int> pouzitePrevody;
    QSet<int> pouziteZaplacene;
    for (int i = 0; i < radky.size(); ++i) {
        RadekImportu &r = radky[i];
        if (!r.moznosti.isEmpty())
            continue;
        const Pohyb &pohyb = r.pohyb;
        const QString &protiucet = protiucty.at(i);
        const int vlastni = protiucet.isEmpty() ? -1 : k.vlastniUcty.value(protiucet, -1);
        if (vlastni >= 0) {
            for (const PrevodVKnize &p : k.prevody) {
                if (pouzitePrevody.contains(p.id_platba) || p.vydaj != (pohyb.castkaHalere < 0)
                    || p.castkaHalere != qAbs(pohyb.castkaHalere)
                    || qAbs(pohyb.datum.daysTo(p.datum_uhrazeni)) > OknoDni)
                    continue;
                pouzitePrevody.insert(p.id_platba);
                pouziteZaplacene.insert(p.id_platba);
                Navrh n;
                n.druh = DruhNavrhu::DruhaPolovina;
                n.id_platba = p.id_platba;
                n.text = QStringLiteral("Druhá polovina převodu z %1").arg(datum(p.datum_uhrazeni));
                r.moznosti.append(n);
                break;
            }
            Navrh n;
            n.druh = DruhNavrhu::Prevod;
            n.id_uctuProtistrany = vlastni;
            n.id_kategorie = pohyb.castkaHalere < 0 ? k.kategoriePrevodVydej : k.kategoriePrevodPrijem;
            n.text = TextNavrhu(n, k);
            r.moznosti.append(n);
        } else {
            // A payment the book has paid already, the nearest day first, then the older one.
            int nejlepsi = -1;
            for (int z : zaplacenePodleCastky.value(pohyb.castkaHalere)) {
                const ZaplacenaPlatba &p = k.zaplacene.at(z);
                const qint64 dni = qAbs(pohyb.datum.daysTo(p.datum_uhrazeni));
                if (pouziteZaplacene.contains(p.id_platba) || dni > OknoVKnize)
                    continue;
                if (nejlepsi < 0)
                    nejlepsi = z;
                const ZaplacenaPlatba &b = k.zaplacene.at(nejlepsi);
                const qint64 dniB = qAbs(pohyb.datum.daysTo(b.datum_uhrazeni));
                if (dni < dniB || (dni == dniB && p.id_platba < b.id_platba))
                    nejlepsi = z;
            }
            if (nejlepsi >= 0) {
                const ZaplacenaPlatba &p = k.zaplacene.at(nejlepsi);
                pouziteZaplacene.insert(p.id_platba);
                Navrh n;
                n.druh = DruhNavrhu::VKnize;
                n.id_platba = p.id_platba;
                const QString nazev = p.poznamka.trimmed().isEmpty() ? QStringLiteral("platba") : p.poznamka.trimmed();
                n.text = QStringLiteral("Už v knize: %1 (%2, zaplaceno %3)")
                                 .arg(nazev, kc(p.castkaHalere), datum(p.datum_uhrazeni));
                n.popis = QStringLiteral("Pohyb už je v knize jako platba „%1“ na %2 zaplacená %3: nic nového se "
                                         "nezapíše, pohyb se k platbě jen připojí.")
                                  .arg(nazev, kc(p.castkaHalere), datum(p.datum_uhrazeni));
                r.moznosti.append(n);
            }
        }
        if (uhrada.at(i) >= 0)
            r.moznosti.append(navrhUhrady(pohyb, k.planovane.at(uhrada.at(i)), k));
        // Other payments the movement would fit and no other movement took, to switch to.
        int dalsi = 0;
        for (int platba : moznePlatby.value(i)) {
            if (dalsi < MaxDalsichUhrad && !prirazene.contains(platba)) {
                r.moznosti.append(navrhUhrady(pohyb, k.planovane.at(platba), k));
                ++dalsi;
            }
        }
        r.moznosti.append(novaPlatba(pohyb, protiucet, k));
        if (pohyb.storno) {
            for (Navrh &n : r.moznosti) {
                n.text = QStringLiteral("Storno – ") + n.text;
                if (!n.popis.isEmpty())
                    n.popis = QStringLiteral("Storno – ") + n.popis;
            }
        }
    }
    return radky;
}

} // namespace Vypisy
