#include "PlatbyModel.h"

#include "Databaze.h"
#include "DbError.h"
#include "Formatovani.h"
#include "PlatbyDotaz.h"
#include "PrehledModel.h"
#include "PreruseniSpojeni.h"
#include "Query.h"
#include "ReadCursor.h"
#include "tabulky_api.h"

#include <QBrush>
#include <QColor>
#include <limits>

namespace {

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
const char *const nazvyPoli[fPocet]
        = {"POZICE",         "ID_PLATBA",       "POZNAMKA", "DATUM_VYSTAVENI", "DATUM_SPLATNOSTI",
           "DATUM_UHRAZENI", "CASTKA_K_UHRADE", "UHRAZENO", "ROZDIL",          "NUCET",
           "NKATEGORIE",     "NFIRMA",          "SMER"};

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

QVariant castka(qint64 halere)
{
    return halere == bezCastky ? QVariant(QMetaType::fromType<double>()) : QVariant(zHaleru(halere));
}

QVariant datum(qint32 den)
{
    return den == bezData ? QVariant(QMetaType::fromType<QDate>()) : QVariant(ReadCursor::dateOf(den));
}

} // namespace

PlatbyModel::PlatbyModel(QObject *parent) : PrehledModel(parent)
{
    m_texty.emplace_back();
    for (const PrehledModel::Sloupec &s : vychoziSloupce)
        pridejSloupec(s);
    nastavBarvy([this](int row, const QString &pole, int role) {
        return role == Qt::ForegroundRole ? barvaPisma(row, pole) : QVariant();
    });
}

PlatbyModel::~PlatbyModel() = default;

void PlatbyModel::otevri(const Query &dotaz)
{
    beginResetModel();
    // The old result goes first: a refresh never holds two results at once.
    m_kurzor.reset();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    m_chybaCteni.clear();
    m_textDotazu = dotaz.text();
    m_parametry = ReadCursor::parametersOf(dotaz);
    try {
        const Connection &c = Databaze::instance()->DBConnection;
        const bool opakovatelne = m_spojeni && !m_spojeni->preruseno();
        if (!m_spojeni || m_spojeni->preruseno() || m_spojeni->database() != c.nazevProKlienta())
            m_spojeni = std::make_shared<ReadConnection>(c);
        try {
            otevriKurzor();
        } catch (const PreruseniSpojeni &) {
            // The attachment died with a server restarted meanwhile: a read is safely tried
            // once more on a new one.
            if (!opakovatelne || m_spojeni->neodpovidal())
                throw;
            m_spojeni = std::make_shared<ReadConnection>(c);
            otevriKurzor();
        }
    } catch (const DbError &) {
        m_kurzor.reset();
        m_radky = {};
        m_pole.assign(fPocet, -1);
        endResetModel();
        throw;
    }
    endResetModel();
}

void PlatbyModel::otevriKurzor()
{
    m_kurzor = std::make_unique<ReadCursor>(m_spojeni, m_textDotazu, m_parametry);
    m_pole.assign(fPocet, -1);
    for (int f = 0; f < fPocet; ++f)
        m_pole[size_t(f)] = m_kurzor->column(QString::fromLatin1(nazvyPoli[f]));
    ctiRadky(m_radky, m_davka);
}

void PlatbyModel::vyprazdni()
{
    beginResetModel();
    m_kurzor.reset();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    endResetModel();
}

quint32 PlatbyModel::text(int col)
{
    if (col < 0 || m_kurzor->isNull(col))
        return 0;
    const QByteArrayView b = m_kurzor->bytes(col);
    const std::string_view key(b.data(), size_t(b.size()));
    const auto it = m_indexTextu.find(key);
    if (it != m_indexTextu.end())
        return it->second;
    const auto index = quint32(m_texty.size());
    m_texty.push_back(QString::fromUtf8(b));
    m_indexTextu.emplace(std::string(key), index);
    return index;
}

void PlatbyModel::ctiRadky(std::vector<Radek> &cil, int pocet)
{
    const auto cents = [this](int f) {
        const int col = m_pole[size_t(f)];
        return col < 0 || m_kurzor->isNull(col) ? bezCastky : m_kurzor->toCents(col);
    };
    const auto den = [this](int f) {
        const int col = m_pole[size_t(f)];
        return col < 0 || m_kurzor->isNull(col) ? bezData : m_kurzor->toDayNumber(col);
    };
    for (int i = 0; i < pocet && m_kurzor && m_kurzor->next(); ++i) {
        Radek r;
        r.pozice = quint8(m_kurzor->toInt(m_pole[fPozice]));
        r.id = m_kurzor->toInt(m_pole[fId]);
        r.poznamka = text(m_pole[fPoznamka]);
        r.vystaveno = den(fVystaveno);
        r.splatnost = den(fSplatnost);
        r.uhrazeni = den(fUhrazeni);
        r.kUhrade = cents(fKUhrade);
        r.uhrazeno = cents(fUhrazeno);
        r.rozdil = cents(fRozdil);
        r.ucet = text(m_pole[fUcet]);
        r.kategorie = text(m_pole[fKategorie]);
        r.firma = text(m_pole[fFirma]);
        const int smer = m_pole[fSmer];
        r.smer = smer < 0 || m_kurzor->isNull(smer) || m_kurzor->bytes(smer).isEmpty() ? 0
                                                                                       : m_kurzor->bytes(smer).at(0);
        cil.push_back(r);
    }
    // The cursor closes itself at the end of the result; nothing more is held for it.
    if (m_kurzor && !m_kurzor->isOpen())
        m_kurzor.reset();
}

bool PlatbyModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_kurzor != nullptr;
}

void PlatbyModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_kurzor)
        return;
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
            m_texty.assign(1, QString());
            m_indexTextu.clear();
            ctiRadky(m_radky, m_davka);
            endResetModel();
            return;
        }
        ctiRadky(nove, m_davka);
    } catch (const DbError &e) {
        m_kurzor.reset();
        const auto *preruseni = dynamic_cast<const PreruseniSpojeni *>(&e);
        m_chybaCteni = preruseni ? preruseni->vysvetleni() + QStringLiteral("\n\n") + e.message() : e.message();
        if (nahradit)
            endResetModel();
        emit chybaPriCteni(m_chybaCteni);
        return;
    }
    if (nove.empty())
        return;
    const int prvni = int(m_radky.size());
    beginInsertRows(QModelIndex(), prvni, prvni + int(nove.size()) - 1);
    m_radky.insert(m_radky.end(), nove.begin(), nove.end());
    endInsertRows();
}

int PlatbyModel::najdiRadek(const std::function<bool(int row)> &shoda)
{
    size_t od = 0;
    for (;;) {
        for (size_t r = od; r < m_radky.size(); ++r) {
            if (shoda(int(r)))
                return int(r);
        }
        if (!m_kurzor)
            return -1;
        od = m_radky.size();
        nactiDavku(false);
    }
}

int PlatbyModel::najdi(int idPlatba)
{
    return najdiRadek([this, idPlatba](int row) {
        const Radek &r = m_radky[size_t(row)];
        return r.id == idPlatba && r.pozice == PlatbyDotaz::PozicePlatby;
    });
}

int PlatbyModel::najdi(const QString &pole, const QVariant &value)
{
    if (poleJmenem(pole) == fId)
        return najdi(value.toInt());
    return najdiRadek([&](int row) { return hodnota(row, pole) == value; });
}

QAbstractItemModel *PlatbyModel::kopieProExport() const
{
    if (!m_spojeni || m_textDotazu.isEmpty())
        return nullptr;
    auto kopie = std::make_unique<PlatbyModel>();
    kopie->m_proExport = true;
    kopie->m_davka = m_davkaExportu;
    kopie->m_spojeni = m_spojeni;
    kopie->m_textDotazu = m_textDotazu;
    kopie->m_parametry = m_parametry;
    kopie->m_hodiny = m_hodiny;
    try {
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
    return row >= 0 && row < int(m_radky.size()) && m_radky[size_t(row)].uhrazeni != bezData;
}

qint64 PlatbyModel::uhrazenoHalere(int row) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return 0;
    const qint64 h = m_radky[size_t(row)].uhrazeno;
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
    return f >= 0 && size_t(f) < m_pole.size() && m_pole[size_t(f)] >= 0;
}

QVariant PlatbyModel::hodnota(int row, const QString &pole) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return QVariant();
    const Radek &r = m_radky[size_t(row)];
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
    m_poleSloupcu.clear();
    for (const PrehledModel::Sloupec &s : sloupce())
        m_poleSloupcu.push_back(poleJmenem(s.pole));
}

QVariant PlatbyModel::hodnotaSloupce(int row, int sloupec) const
{
    return surova(m_radky[size_t(row)], m_poleSloupcu[size_t(sloupec)]);
}

QVariant PlatbyModel::surova(const Radek &r, int pole) const
{
    const auto textVar = [this](quint32 i) {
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
    if (role == TabulkyRoleSoucet && checkIndex(index, CheckIndexOption::IndexIsValid))
        return pozice(index.row()) < PlatbyDotaz::PozicePlatby;
    return PrehledModel::data(index, role);
}

QVariant PlatbyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == TabulkyRolePenize && orientation == Qt::Horizontal && section >= 0
        && size_t(section) < m_poleSloupcu.size())
        return jePenize(m_poleSloupcu[size_t(section)]);
    return PrehledModel::headerData(section, orientation, role);
}
