/*
 * Serves payment rows to a grid from forward-only database cursors, a batch at a time. Opening
 * goes through pripojAOtevri to otevriKurzor, which either reads one statement through a single
 * stream or, when m_filtr is set, computes the total rows and merges paid and unpaid streams day
 * by day. Further batches come through nactiDavku, which appends them or, in the export's copy,
 * replaces the rows held. Rows keep indexes into m_texty, so rows, texts and the text index must
 * be reset together. Once nothing is left to read the streams are dropped, and that state ends
 * both fetching and searching.
 */
#include "payments/PlatbyModel.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formatovani.h"
#include "data/PreruseniSpojeni.h"
#include "data/Query.h"
#include "data/ReadCursor.h"
#include "dlls/include/tabulky_api.h"
#include "frames/PrehledModel.h"
#include "payments/PlatbyDotaz.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The smallest integer stands for NULL, so that 0 stays a real amount. It must be tested for
// before any arithmetic; bezData does the same for day numbers.
constexpr qint64 bezCastky = std::numeric_limits<qint64>::min();
constexpr qint32 bezData = std::numeric_limits<qint32>::min();

// The fields of the result a row keeps, in the order of m_pole.
enum Pole {
    fPozice,
    fId,
    fPoznamka,
    fVystaveno,
    fSplatnost,
    fUhrazeni,
    fKUhrade,
    fUhrazeno,
    fRozdil,
    fUcet,
    fKategorie,
    fFirma,
    fSmer,
    fPocet
};
// Indexed by Pole, so a field added to the enum needs its name at the same place here.
const char *const nazvyPoli[fPocet]
        = {"POZICE",         "ID_PLATBA",       "POZNAMKA", "DATUM_VYSTAVENI", "DATUM_SPLATNOSTI",
           "DATUM_UHRAZENI", "CASTKA_K_UHRADE", "UHRAZENO", "ROZDIL",          "NUCET",
           "NKATEGORIE",     "NFIRMA",          "SMER"};

// Gives the Pole index of a name in any letter case, or -1 for a name that is not kept, which
// includes the computed datum_razeni.
int poleJmenem(const QString &jmeno)
{
    for (int f = 0; f < fPocet; ++f) {
        if (jmeno.compare(QLatin1String(nazvyPoli[f]), Qt::CaseInsensitive) == 0)
            return f;
    }
    return -1;
}

bool jePenize(int pole)
{
    return pole == fKUhrade || pole == fUhrazeno || pole == fRozdil;
}

constexpr Qt::Alignment vlevo = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment vpravo = Qt::AlignRight | Qt::AlignVCenter;

// The grid's columns in the order of PlatbyModel::Sloupec, with the narrowest width of each.
const PrehledModel::Sloupec vychoziSloupce[PlatbyModel::PocetSloupcu] = {
        {.pole = QStringLiteral("nucet"), .titulek = QStringLiteral("Účet"), .zarovnani = vlevo, .minSirka = 130},
        {.pole = QStringLiteral("smer"), .titulek = QStringLiteral("Směr"), .zarovnani = vlevo, .minSirka = 45},
        {.pole = QStringLiteral("nkategorie"),
         .titulek = QStringLiteral("Kategorie"),
         .zarovnani = vlevo,
         .minSirka = 200},
        {.pole = QStringLiteral("datum_vystaveni"),
         .titulek = QStringLiteral("Vystaveno"),
         .zarovnani = vpravo,
         .minSirka = 90},
        {.pole = QStringLiteral("datum_splatnosti"),
         .titulek = QStringLiteral("Splatnost"),
         .zarovnani = vpravo,
         .minSirka = 90},
        {.pole = QStringLiteral("castka_k_uhrade"),
         .titulek = QStringLiteral("K úhradě"),
         .zarovnani = vpravo,
         .formatovani = FormatujCenu,
         .minSirka = 110},
        {.pole = QStringLiteral("datum_uhrazeni"),
         .titulek = QStringLiteral("D. uhrazení"),
         .zarovnani = vpravo,
         .minSirka = 90},
        {.pole = QStringLiteral("uhrazeno"),
         .titulek = QStringLiteral("Uhrazeno"),
         .zarovnani = vpravo,
         .formatovani = FormatujCenu,
         .minSirka = 110},
        {.pole = QStringLiteral("poznamka"),
         .titulek = QStringLiteral("Poznámka"),
         .zarovnani = vlevo,
         .minSirka = 220},
        {.pole = QStringLiteral("rozdil"),
         .titulek = QStringLiteral("Přeplatek"),
         .zarovnani = vpravo,
         .formatovani = FormatujCenu,
         .minSirka = 100},
        {.pole = QStringLiteral("nfirma"), .titulek = QStringLiteral("Firma"), .zarovnani = vlevo, .minSirka = 200},
};

const QColor modra(0, 0, 255);
const QColor cervena(255, 0, 0);
const QColor fuchsiova(255, 0, 255);
const QColor zelena(0, 128, 0);

// NULL becomes a null value that still carries the type double, so it differs both from 0 and from
// the invalid value given for an unknown field.
QVariant castka(qint64 halere)
{
    return halere == bezCastky ? QVariant(QMetaType::fromType<double>()) : QVariant(zHaleru(halere));
}

QVariant datum(qint32 den)
{
    return den == bezData ? QVariant(QMetaType::fromType<QDate>()) : QVariant(ReadCursor::dateOf(den));
}

} // namespace

PlatbyModel::PlatbyModel(Connection &spojeni, QObject *parent) : PrehledModel(parent), m_spojeniProgramu(spojeni)
{
    // Index 0 is taken by an empty entry, so that a text index of 0 can mean NULL and real texts
    // start at 1.
    m_texty.emplace_back();
    for (const PrehledModel::Sloupec &s : vychoziSloupce)
        pridejSloupec(s);
    // An invalid value for the other roles leaves them without a colour from this model.
    nastavBarvy([this](int row, const QString &pole, int role) {
        return role == Qt::ForegroundRole ? barvaPisma(row, pole) : QVariant();
    });
}

// Defined here because the header only declares ReadCursor, and destroying the streams' unique_ptr
// needs the complete type.
PlatbyModel::~PlatbyModel() = default;

void PlatbyModel::naplnZ(Query &dotaz)
{
    // A short period is read faster by the whole statement (one statement, a few hundred rows
    // to sort); a long one in parts, where the sort of every payment would hold back the first
    // screen. Both give the same rows in the same order.
    constexpr qint64 nejdelsiKratkeObdobi = 92;
    // The filter is taken out before anything is opened, so it serves one call only, even when
    // that call throws; the next one without a new nastavFiltr runs the statement it is given.
    const std::optional<FiltrPlateb> filtr = std::exchange(m_dalsiFiltr, std::nullopt);
    // From 1 January to 3 April of a common year is 92 days and still goes to the whole statement;
    // to 4 April it is 93 and is read in parts.
    if (filtr && filtr->datumOd.daysTo(filtr->datumDo) > nejdelsiKratkeObdobi)
        otevri(*filtr);
    else
        otevri(dotaz);
}

void PlatbyModel::otevri(const Query &dotaz)
{
    // An empty m_filtr is what sends otevriKurzor and ctiRadky down the single statement's path.
    // Text and parameters are copied, as both the retry and the export's copy open the statement
    // again.
    m_filtr.reset();
    m_textDotazu = dotaz.text();
    m_parametry = ReadCursor::parametersOf(dotaz);
    pripojAOtevri();
}

void PlatbyModel::otevri(const FiltrPlateb &filtr)
{
    m_filtr = filtr;
    m_textDotazu.clear();
    m_parametry.clear();
    pripojAOtevri();
}

void PlatbyModel::pripojAOtevri()
{
    // The reset is announced before the old rows go and must be closed on each way out, also when
    // a DbError is passed on.
    beginResetModel();
    // The old result goes first: a refresh never holds two results at once.
    zavriProudy();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    m_chybaCteni.clear();
    try {
        const Connection &c = m_spojeniProgramu;
        // Taken before the connection may be replaced below: a retry makes sense only when a
        // connection that looked alive was already held at the start.
        const bool opakovatelne = m_spojeni && !m_spojeni->preruseno();
        // A connection is reused between openings until it is interrupted or the program's
        // connection names another database.
        if (!m_spojeni || m_spojeni->preruseno() || m_spojeni->database() != c.nazevProKlienta())
            m_spojeni = std::make_shared<ReadConnection>(c);
        try {
            otevriKurzor();
        } catch (const PreruseniSpojeni &) {
            // The attachment died with a server restarted meanwhile: a read is safely tried
            // once more on a new one.
            if (!opakovatelne || m_spojeni->neodpovidal())
                throw;
            // The failed attempt may already have put the total rows into m_radky; without
            // clearing them the second attempt would show them twice.
            zavriProudy();
            m_radky = {};
            m_spojeni = std::make_shared<ReadConnection>(c);
            otevriKurzor();
        }
    } catch (const DbError &) {
        zavriProudy();
        m_radky = {};
        // With each field marked missing, maPole answers false after a failed opening.
        m_pole.assign(fPocet, -1);
        endResetModel();
        throw;
    }
    endResetModel();
}

PlatbyModel::Proud PlatbyModel::otevriProud(const Query &dotaz)
{
    Proud p;
    p.kurzor = std::make_unique<ReadCursor>(m_spojeni, dotaz);
    p.pole.assign(fPocet, -1);
    for (int f = 0; f < fPocet; ++f)
        p.pole[size_t(f)] = p.kurzor->column(QString::fromLatin1(nazvyPoli[f]));
    // The account's id is not kept in the row; it only looks up the account's place for the order
    // within a day.
    p.sloupecUctu = p.kurzor->column(QStringLiteral("ID_UCET"));
    return p;
}

// Needs m_spojeni set and m_radky empty. It sends no model signals, so pripojAOtevri wraps it in a
// reset, while kopieProExport calls it on a model nobody has been given yet.
void PlatbyModel::otevriKurzor()
{
    if (m_filtr) {
        otevriCasti();
        return;
    }
    Proud p;
    p.kurzor = std::make_unique<ReadCursor>(m_spojeni, m_textDotazu, m_parametry);
    p.pole.assign(fPocet, -1);
    for (int f = 0; f < fPocet; ++f)
        p.pole[size_t(f)] = p.kurzor->column(QString::fromLatin1(nazvyPoli[f]));
    m_pole = p.pole;
    m_proudy.push_back(std::move(p));
    ctiRadky(m_radky, m_davka);
}

void PlatbyModel::otevriCasti()
{
    Query dotaz(m_spojeniProgramu);
    // The account places must be loaded first: nactiSoucty uses them to tell which accounts exist,
    // and ctiRadek to place each payment.
    m_poradiUctu.clear();
    PlatbyDotaz::SestavPoradiUctu(dotaz);
    for (ReadCursor k(m_spojeni, dotaz); k.next();)
        m_poradiUctu[k.toInt(0)] = k.toInt(1);
    const PocetVBlocich pocet = nactiSoucty();
    // Walking the index finds the first screen of a block at once when many payments match;
    // when few do, it would walk every payment of the period to find them, and the engine's
    // sort of those few is quicker.
    if (!m_filtr->jenNeuhrazene) {
        // The last argument is true when the block is small enough for the engine's sort. The paid
        // stream goes in before the unpaid one, and pripravDen keeps that order for equal
        // accounts.
        PlatbyDotaz::SestavUhrazene(dotaz, *m_filtr, pocet.uhrazenych <= m_nejvicKSerazeni);
        m_proudy.push_back(otevriProud(dotaz));
    }
    PlatbyDotaz::SestavNeuhrazene(dotaz, *m_filtr, pocet.neuhrazenych <= m_nejvicKSerazeni);
    m_proudy.push_back(otevriProud(dotaz));
    // Every field of the whole statement is there; datum_razeni is worked out from the dates.
    m_pole.assign(fPocet, 0);
    // The total rows count in the first batch, as in the whole statement's result.
    ctiRadky(m_radky, m_davka - int(m_radky.size()));
}

// Adds the aggregate's groups up into eight total rows, appends those to m_radky ahead of the
// payments, and returns the counts by which otevriCasti chooses how to read the blocks.
PlatbyModel::PocetVBlocich PlatbyModel::nactiSoucty()
{
    Query dotaz(m_spojeniProgramu);
    std::unordered_map<int, char> smery;
    PlatbyDotaz::SestavSmeryKategorii(dotaz);
    // A category with an empty direction is stored as 0 rather than left out, so it still counts
    // as existing in the lookup below.
    for (ReadCursor k(m_spojeni, dotaz); k.next();)
        smery[k.toInt(0)] = k.isNull(1) || k.bytes(1).isEmpty() ? 0 : k.bytes(1).at(0);

    // Sums in whole cents; a sum stays empty until a group brings a value, as SUM in the engine.
    struct Soucet
    {
        qint64 kUhrade = bezCastky, uhrazeno = bezCastky, rozdil = bezCastky;
    };
    Soucet soucty[8];
    // The first value replaces the NULL mark instead of being added to it: NULL, 500 and 250 give
    // 750, while NULLs alone stay NULL.
    const auto pricti = [](qint64 &cil, const ReadCursor &k, int col) {
        if (k.isNull(col))
            return;
        cil = (cil == bezCastky ? 0 : cil) + k.toCents(col);
    };
    PocetVBlocich pocet;
    PlatbyDotaz::SestavSoucty(dotaz, *m_filtr);
    for (ReadCursor k(m_spojeni, dotaz); k.next();) {
        // Every unplanned paid payment of the period is in the paid block; a planned one is in
        // either block, as it is paid or not.
        const bool planovane = k.toInt(0) == 1;
        // Counted before the check for a missing category or account, because such payments are
        // still counted with their block. With 10000 unplanned and 300 planned payments the counts
        // are 10300 and 300, so at a limit of 4096 only the unpaid block is sorted by the engine.
        pocet.uhrazenych += k.toInt(6);
        if (planovane)
            pocet.neuhrazenych += k.toInt(6);
        const auto smer = smery.find(k.toInt(1));
        // A payment of a category or an account that does not exist is in no total row.
        if (smer == smery.end() || !m_poradiUctu.contains(k.toInt(2)))
            continue;
        for (int pozice = 1; pozice <= 8; ++pozice) {
            // Positions 1 to 4 take unplanned payments and 5 to 8 planned ones; within each half
            // the group goes where the direction agrees.
            if (PlatbyDotaz::SmerSouctu(pozice) != smer->second || (pozice > 4) != planovane)
                continue;
            Soucet &s = soucty[pozice - 1];
            pricti(s.kUhrade, k, 3);
            pricti(s.uhrazeno, k, 4);
            pricti(s.rozdil, k, 5);
        }
    }
    for (int pozice = 1; pozice <= 8; ++pozice) {
        const Soucet &s = soucty[pozice - 1];
        // Zeroed first, so the note, account, company and direction stay NULL; the total's label
        // travels in the category field.
        Radek r{};
        r.pozice = quint8(pozice);
        r.id = -1;
        r.vystaveno = r.splatnost = r.uhrazeni = bezData;
        r.kUhrade = s.kUhrade;
        r.uhrazeno = s.uhrazeno;
        r.rozdil = s.rozdil;
        // For these positions the difference comes from the two sums, so 1000 to pay and 400 paid
        // give 600; if either sum is NULL, so is the difference.
        if (PlatbyDotaz::RozdilZeSum(pozice))
            r.rozdil = s.kUhrade == bezCastky || s.uhrazeno == bezCastky ? bezCastky : s.kUhrade - s.uhrazeno;
        r.kategorie = text(PlatbyDotaz::PopisekSouctu(pozice));
        m_radky.push_back(r);
    }
    return pocet;
}

void PlatbyModel::vyprazdni()
{
    // The connection and the statement or filter are kept; only the rows, their texts and the
    // streams go.
    beginResetModel();
    zavriProudy();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    endResetModel();
}

// Returns the index of a shared text, adding it when new. NULL and a missing column give 0, while
// an empty text that is not NULL gets an index of its own.
quint32 PlatbyModel::text(const ReadCursor &kurzor, int col)
{
    if (col < 0 || kurzor.isNull(col))
        return 0;
    const QByteArrayView b = kurzor.bytes(col);
    // The key only views the cursor's bytes, so finding a known text copies nothing; an owned
    // string is made just for a new entry.
    const std::string_view key(b.data(), size_t(b.size()));
    const auto it = m_indexTextu.find(key);
    if (it != m_indexTextu.end())
        return it->second;
    const auto index = quint32(m_texty.size());
    m_texty.push_back(QString::fromUtf8(b));
    m_indexTextu.emplace(std::string(key), index);
    return index;
}

quint32 PlatbyModel::text(const QString &s)
{
    // Keyed by UTF-8 like the texts read from a cursor, so both overloads share one table and an
    // equal text gets the same index.
    const QByteArray b = s.toUtf8();
    const std::string_view key(b.constData(), size_t(b.size()));
    const auto it = m_indexTextu.find(key);
    if (it != m_indexTextu.end())
        return it->second;
    const auto index = quint32(m_texty.size());
    m_texty.push_back(s);
    m_indexTextu.emplace(std::string(key), index);
    return index;
}

// Reads the stream's next row into r and returns false at the end, also when called again after
// it. On false r is left unchanged, so callers must go by the result.
bool PlatbyModel::ctiRadek(Proud &p, Radek &r)
{
    if (!p.kurzor)
        return false;
    ReadCursor &k = *p.kurzor;
    if (!k.next()) {
        // The cursor closes itself at the end of the result; nothing more is held for it.
        p.kurzor.reset();
        return false;
    }
    const auto cents = [&](int f) {
        const int col = p.pole[size_t(f)];
        // A column missing from the result reads the same as NULL.
        return col < 0 || k.isNull(col) ? bezCastky : k.toCents(col);
    };
    const auto den = [&](int f) {
        const int col = p.pole[size_t(f)];
        return col < 0 || k.isNull(col) ? bezData : k.toDayNumber(col);
    };
    r.pozice = quint8(k.toInt(p.pole[fPozice]));
    r.id = k.toInt(p.pole[fId]);
    r.poznamka = text(k, p.pole[fPoznamka]);
    r.vystaveno = den(fVystaveno);
    r.splatnost = den(fSplatnost);
    r.uhrazeni = den(fUhrazeni);
    r.kUhrade = cents(fKUhrade);
    r.uhrazeno = cents(fUhrazeno);
    r.rozdil = cents(fRozdil);
    r.ucet = text(k, p.pole[fUcet]);
    r.kategorie = text(k, p.pole[fKategorie]);
    r.firma = text(k, p.pole[fFirma]);
    const int smer = p.pole[fSmer];
    r.smer = smer < 0 || k.isNull(smer) || k.bytes(smer).isEmpty() ? 0 : k.bytes(smer).at(0);
    if (p.sloupecUctu >= 0) {
        const auto poradi = m_poradiUctu.find(k.toInt(p.sloupecUctu));
        // An account not in the list gets place 0. A stream without the account's column, as in
        // the single statement, skips this and keeps its order.
        p.poradiUctu = poradi == m_poradiUctu.end() ? 0 : poradi->second;
    }
    return true;
}

void PlatbyModel::dopredu(Proud &p)
{
    p.maRadek = ctiRadek(p, p.radek);
}

void PlatbyModel::zapomenTexty()
{
    // The rows read ahead keep their texts, indexed anew.
    const std::vector<QString> stare = std::move(m_texty);
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    const auto znovu = [&](quint32 &i) {
        if (i != 0)
            i = text(stare[i]);
    };
    const auto radek = [&](Radek &r) {
        znovu(r.poznamka);
        znovu(r.ucet);
        znovu(r.kategorie);
        znovu(r.firma);
    };
    for (Radek &r : m_pripravene)
        radek(r);
    for (Proud &p : m_proudy) {
        if (p.maRadek)
            radek(p.radek);
    }
}

void PlatbyModel::zavriProudy()
{
    // Also drops rows already read ahead, so zbyvaCist is false afterwards; the rows in m_radky
    // are not touched.
    m_proudy.clear();
    m_pripravene.clear();
}

bool PlatbyModel::zbyvaCist() const
{
    if (!m_pripravene.empty())
        return true;
    for (const Proud &p : m_proudy) {
        // An open cursor counts as more to read although it may have no row left. A single
        // statement of exactly 256 rows shows its end only at the next batch, which is then empty.
        if (p.kurzor || p.maRadek)
            return true;
    }
    return false;
}

void PlatbyModel::ctiRadky(std::vector<Radek> &cil, int pocet)
{
    if (m_filtr) {
        ctiPoDnech(cil, pocet);
    } else if (!m_proudy.empty()) {
        Radek r;
        for (int i = 0; i < pocet && ctiRadek(m_proudy.front(), r); ++i)
            cil.push_back(r);
    }
    // Dropping finished streams here is what turns zbyvaCist false and stops further fetching.
    if (!zbyvaCist())
        zavriProudy();
}

void PlatbyModel::ctiPoDnech(std::vector<Radek> &cil, int pocet)
{
    for (int i = 0; i < pocet; ++i) {
        // What a batch does not use of a day waits in m_pripravene: if 248 rows are wanted and the
        // last day reaches 260, twelve are left for the next batch.
        if (m_pripravene.empty() && !pripravDen())
            return;
        cil.push_back(m_pripravene.front());
        m_pripravene.pop_front();
    }
}

// Merges one day from the streams into m_pripravene and returns false when they are exhausted.
// Each stream must come newest day first, since only its front row is compared.
bool PlatbyModel::pripravDen()
{
    const auto denRazeni = [](const Radek &r) {
        // A paid payment is ordered by its payment date, an unpaid one by its due date. hodnota
        // computes datum_razeni the same way, and the two must agree.
        return r.uhrazeni != bezData ? r.uhrazeni : r.splatnost;
    };
    // The newest day either part still holds, then every row of it from both parts.
    bool jeDen = false;
    // The 0 is no real day, as jeDen decides whether datum holds one; a row with neither date has
    // the smallest number and would otherwise lose to it.
    qint32 datum = 0;
    for (Proud &p : m_proudy) {
        if (!p.maRadek)
            dopredu(p);
        if (p.maRadek && (!jeDen || denRazeni(p.radek) > datum)) {
            datum = denRazeni(p.radek);
            jeDen = true;
        }
    }
    if (!jeDen)
        return false;
    std::vector<std::pair<int, Radek>> den;
    for (Proud &p : m_proudy) {
        // With fronts on days 105 and 107, only rows of day 107 are taken and the other stream
        // waits. Reading runs one row past the day, and that row stays in the stream for the next
        // call.
        while (p.maRadek && denRazeni(p.radek) == datum) {
            den.emplace_back(p.poradiUctu, p.radek);
            dopredu(p);
        }
    }
    // The sort must be stable: within one account it keeps the order of each stream, and paid rows
    // before unpaid ones.
    std::stable_sort(den.begin(), den.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &d : den)
        m_pripravene.push_back(d.second);
    return true;
}

bool PlatbyModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && zbyvaCist();
}

void PlatbyModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !zbyvaCist())
        return;
    // The export's copy swaps its rows for the new batch, so row numbers there start again at 0;
    // otherwise the batch is appended.
    nactiDavku(m_proExport);
}

void PlatbyModel::nactiDavku(bool nahradit)
{
    std::vector<Radek> nove;
    nove.reserve(size_t(m_davka));
    try {
        if (nahradit) {
            // The export's copy keeps one batch: the previous rows and their texts go.
            beginResetModel();
            m_radky.clear();
            // Has to follow the clearing of the rows and precede the reading, so that new rows get
            // indexes into the new table.
            zapomenTexty();
            ctiRadky(m_radky, m_davka);
            endResetModel();
            return;
        }
        // Read aside first, because the insertion must be announced with its exact range, and a
        // failure then leaves the shown rows as they were.
        ctiRadky(nove, m_davka);
    } catch (const DbError &e) {
        // Closing the streams keeps the view from fetching after the failure and lets najdiRadek
        // end its loop.
        zavriProudy();
        const auto *preruseni = dynamic_cast<const PreruseniSpojeni *>(&e);
        m_chybaCteni = preruseni ? preruseni->vysvetleni() + QStringLiteral("\n\n") + e.message() : e.message();
        // The reset begun above is closed before the signal, so that a receiver meets the model in
        // a consistent state.
        if (nahradit)
            endResetModel();
        emit chybaPriCteni(m_chybaCteni);
        return;
    }
    if (nove.empty())
        return;
    const int prvni = int(m_radky.size());
    // The range includes its last row: 256 rows held and 256 new ones give 256 to 511.
    beginInsertRows(QModelIndex(), prvni, prvni + int(nove.size()) - 1);
    m_radky.insert(m_radky.end(), nove.begin(), nove.end());
    endInsertRows();
}

// Tests the rows held, then fetches batch after batch, testing only the new ones. It ends because
// a batch either adds rows or leaves nothing to read. Batches are appended even here, so the
// number found stays valid for m_radky.
int PlatbyModel::najdiRadek(const std::function<bool(int row)> &shoda)
{
    size_t od = 0;
    for (;;) {
        for (size_t r = od; r < m_radky.size(); ++r) {
            if (shoda(int(r)))
                return int(r);
        }
        if (!zbyvaCist())
            return -1;
        od = m_radky.size();
        nactiDavku(false);
    }
}

int PlatbyModel::najdi(int idPlatba)
{
    return najdiRadek([this, idPlatba](int row) {
        const Radek &r = m_radky[size_t(row)];
        // The position is checked too, so that a total row, whose id is -1 when read in parts, is
        // not taken for a payment.
        return r.id == idPlatba && r.pozice == PlatbyDotaz::PozicePlatby;
    });
}

int PlatbyModel::najdi(const QString &pole, const QVariant &value)
{
    // A search by the payment's id skips total rows; a search by another field can also find one.
    if (poleJmenem(pole) == fId)
        return najdi(value.toInt());
    return najdiRadek([&](int row) { return hodnota(row, pole) == value; });
}

QAbstractItemModel *PlatbyModel::kopieProExport() const
{
    if (!m_spojeni || (m_textDotazu.isEmpty() && !m_filtr))
        return nullptr;
    // The copy shares the read connection but has its own cursors and texts. It has no parent, so
    // the caller owns what is returned.
    auto kopie = std::make_unique<PlatbyModel>(m_spojeniProgramu);
    kopie->m_proExport = true;
    kopie->m_davka = m_davkaExportu;
    kopie->m_spojeni = m_spojeni;
    kopie->m_textDotazu = m_textDotazu;
    kopie->m_parametry = m_parametry;
    kopie->m_filtr = m_filtr;
    try {
        // Opened directly, without the reset and second attempt of pripojAOtevri; a failure
        // destroys the copy and gives nullptr.
        kopie->otevriKurzor();
    } catch (const DbError &) {
        return nullptr;
    }
    return kopie.release();
}

int PlatbyModel::pozice(int row) const
{
    return row >= 0 && row < int(m_radky.size()) ? m_radky[size_t(row)].pozice : 0;
}

int PlatbyModel::idPlatba(int row) const
{
    return row >= 0 && row < int(m_radky.size()) ? m_radky[size_t(row)].id : 0;
}

bool PlatbyModel::jePlatba(int row) const
{
    return pozice(row) == PlatbyDotaz::PozicePlatby;
}

bool PlatbyModel::jeUhrazena(int row) const
{
    // Decided by the payment date alone, not by the amount paid.
    return row >= 0 && row < int(m_radky.size()) && m_radky[size_t(row)].uhrazeni != bezData;
}

qint64 PlatbyModel::uhrazenoHalere(int row) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return 0;
    const qint64 h = m_radky[size_t(row)].uhrazeno;
    // The NULL mark must not leave the model as an amount, where a caller's sum would be ruined by
    // it.
    return h == bezCastky ? 0 : h;
}

qint64 PlatbyModel::kUhradeHalere(int row) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return 0;
    const qint64 h = m_radky[size_t(row)].kUhrade;
    return h == bezCastky ? 0 : h;
}

bool PlatbyModel::maPole(const QString &pole) const
{
    const int f = poleJmenem(pole);
    // Answers from the last opened result, not from the rows, so it holds for an empty result as
    // well.
    return f >= 0 && size_t(f) < m_pole.size() && m_pole[size_t(f)] >= 0;
}

QVariant PlatbyModel::hodnota(int row, const QString &pole) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return QVariant();
    const Radek &r = m_radky[size_t(row)];
    // Handled before the lookup by name, as it is not among the kept fields and would come out as
    // unknown.
    if (pole.compare(QLatin1String("datum_razeni"), Qt::CaseInsensitive) == 0)
        return datum(r.uhrazeni != bezData ? r.uhrazeni : r.splatnost);
    return surova(r, poleJmenem(pole));
}

int PlatbyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

void PlatbyModel::sloupceZmeneny()
{
    // Resolves the names once for each change of columns, so that reading a cell needs no
    // comparison of strings. Its order must follow the shown columns, as it is indexed by their
    // number.
    m_poleSloupcu.clear();
    for (const PrehledModel::Sloupec &s : sloupce())
        m_poleSloupcu.push_back(poleJmenem(s.pole));
}

QVariant PlatbyModel::hodnotaSloupce(int row, int sloupec) const
{
    // Neither index is checked, so the row must be a held one and the column one known to
    // sloupceZmeneny.
    return surova(m_radky[size_t(row)], m_poleSloupcu[size_t(sloupec)]);
}

QVariant PlatbyModel::surova(const Radek &r, int pole) const
{
    const auto textVar = [this](quint32 i) {
        // NULL comes out as a null value of type QString, not as an empty text.
        return i == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_texty[i]);
    };
    switch (pole) {
    case fPozice:
        return int(r.pozice);
    case fId:
        return r.id;
    case fPoznamka:
        return textVar(r.poznamka);
    case fVystaveno:
        return datum(r.vystaveno);
    case fSplatnost:
        return datum(r.splatnost);
    case fUhrazeni:
        return datum(r.uhrazeni);
    case fKUhrade:
        return castka(r.kUhrade);
    case fUhrazeno:
        return castka(r.uhrazeno);
    case fRozdil:
        return castka(r.rozdil);
    case fUcet:
        return textVar(r.ucet);
    case fKategorie:
        return textVar(r.kategorie);
    case fFirma:
        return textVar(r.firma);
    case fSmer:
        return r.smer ? QVariant(QString(QLatin1Char(r.smer))) : QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant();
    }
}

QVariant PlatbyModel::barvaPisma(int row, const QString &pole) const
{
    // Later rules win: totals blue, then overdue red and due today fuchsia, then the overpayment
    // cell by the direction of the payment. Without a rule the shared shading stays.
    const Radek &r = m_radky[size_t(row)];
    QVariant barva;
    if (r.pozice < PlatbyDotaz::PozicePlatby)
        barva = modra;
    else if (r.uhrazeni == bezData && r.splatnost != bezData) {
        const qint32 dnes = ReadCursor::dayNumberOf(m_hodiny());
        if (r.splatnost < dnes)
            barva = cervena;
        else if (r.splatnost == dnes)
            barva = fuchsiova;
    }
    // The name is compared last, so most cells without a difference skip it. A difference of 500
    // is red for V and green for P, and of -500 the other way round; 0 and NULL keep the colour
    // chosen above.
    if (r.rozdil != bezCastky && r.rozdil != 0 && poleJmenem(pole) == fRozdil) {
        if (r.smer == 'V')
            barva = r.rozdil > 0 ? cervena : zelena;
        else if (r.smer == 'P')
            barva = r.rozdil < 0 ? cervena : zelena;
    }
    return barva;
}

QVariant PlatbyModel::data(const QModelIndex &index, int role) const
{
    // The index is checked first, because pozice gives 0 for a row out of range, which could pass
    // for a total.
    if (role == TabulkyRoleSoucet && checkIndex(index, CheckIndexOption::IndexIsValid))
        return pozice(index.row()) < PlatbyDotaz::PozicePlatby;
    return PrehledModel::data(index, role);
}

QVariant PlatbyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Goes by the field behind the shown column, so the answer follows the columns when they are
    // changed.
    if (role == TabulkyRolePenize && orientation == Qt::Horizontal && section >= 0
        && size_t(section) < m_poleSloupcu.size())
        return jePenize(m_poleSloupcu[size_t(section)]);
    return PrehledModel::headerData(section, orientation, role);
}
