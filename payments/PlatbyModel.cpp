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

// Columns of the result, in the order of m_pole.
enum Pole { fPozice, fId, fPoznamka, fVystaveno, fSplatnost, fUhrazeni, fKUhrade, fUhrazeno, fRozdil, fUcet, fKategorie,
            fFirma, fSmer, fPocet };
const char *const nazvyPoli[fPocet] = {"POZICE", "ID_PLATBA", "POZNAMKA", "DATUM_VYSTAVENI", "DATUM_SPLATNOSTI",
                                       "DATUM_UHRAZENI", "CASTKA_K_UHRADE", "UHRAZENO", "ROZDIL", "NUCET", "NKATEGORIE",
                                       "NFIRMA", "SMER"};

struct PopisSloupce
{
    const char *pole;
    const char *titulek;
    bool vpravo;
    bool penize;
};
const PopisSloupce sloupce[PlatbyModel::PocetSloupcu] = {
    {"nucet", "Účet", false, false},
    {"smer", "Směr", false, false},
    {"nkategorie", "Kategorie", false, false},
    {"datum_vystaveni", "Vystaveno", true, false},
    {"datum_splatnosti", "Splatnost", true, false},
    {"castka_k_uhrade", "K úhradě", true, true},
    {"datum_uhrazeni", "D. uhrazení", true, false},
    {"uhrazeno", "Uhrazeno", true, true},
    {"poznamka", "Poznámka", false, false},
    {"rozdil", "Přeplatek", true, true},
    {"nfirma", "Firma", false, false},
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

PlatbyModel::PlatbyModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_texty.emplace_back();
}

PlatbyModel::~PlatbyModel() = default;

void PlatbyModel::otevri(const Query &dotaz)
{
    beginResetModel();
    // The old result goes first: a refresh never holds two results at once.
    zavriKurzor();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    m_chybaCteni.clear();
    m_textDotazu = dotaz.text();
    m_parametry = ReadCursor::parametersOf(dotaz);
    m_dnes = ReadCursor::dayNumberOf(QDate::currentDate());
    try {
        const Connection &c = Databaze::instance()->DBConnection;
        const bool opakovatelne = m_spojeni && !m_spojeni->preruseno();
        if (!m_spojeni || m_spojeni->preruseno() || m_spojeni->database() != c.nazevProKlienta())
            m_spojeni = std::make_shared<ReadConnection>(c);
        try {
            m_kurzor = std::make_unique<ReadCursor>(m_spojeni, m_textDotazu, m_parametry);
        } catch (const PreruseniSpojeni &) {
            // The attachment died with a server restarted meanwhile: a read is safely tried
            // once more on a new one.
            if (!opakovatelne || m_spojeni->neodpovidal())
                throw;
            m_spojeni = std::make_shared<ReadConnection>(c);
            m_kurzor = std::make_unique<ReadCursor>(m_spojeni, m_textDotazu, m_parametry);
        }
        m_pole.assign(fPocet, -1);
        for (int f = 0; f < fPocet; ++f)
            m_pole[f] = m_kurzor->column(QString::fromLatin1(nazvyPoli[f]));
        ctiRadky(m_radky, m_davka);
    } catch (const DbError &) {
        zavriKurzor();
        m_radky = {};
        endResetModel();
        throw;
    }
    endResetModel();
}

void PlatbyModel::vyprazdni()
{
    beginResetModel();
    zavriKurzor();
    m_radky = {};
    m_texty.assign(1, QString());
    m_indexTextu.clear();
    endResetModel();
}

void PlatbyModel::zavriKurzor()
{
    m_kurzor.reset();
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
        const int col = m_pole[f];
        return col < 0 || m_kurzor->isNull(col) ? bezCastky : m_kurzor->toCents(col);
    };
    const auto den = [this](int f) {
        const int col = m_pole[f];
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
        r.smer = smer < 0 || m_kurzor->isNull(smer) || m_kurzor->bytes(smer).isEmpty() ? 0 : m_kurzor->bytes(smer).at(0);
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

int PlatbyModel::najdi(int idPlatba)
{
    size_t od = 0;
    for (;;) {
        for (size_t r = od; r < m_radky.size(); ++r) {
            if (m_radky[r].id == idPlatba && m_radky[r].pozice == PlatbyDotaz::PozicePlatby)
                return int(r);
        }
        if (!m_kurzor)
            return -1;
        od = m_radky.size();
        nactiDavku(false);
    }
}

QAbstractItemModel *PlatbyModel::kopieProExport() const
{
    auto kopie = std::make_unique<PlatbyModel>();
    kopie->m_proExport = true;
    kopie->m_davka = m_davkaExportu;
    kopie->m_spojeni = m_spojeni;
    kopie->m_textDotazu = m_textDotazu;
    kopie->m_parametry = m_parametry;
    kopie->m_dnes = m_dnes;
    if (!m_spojeni || m_textDotazu.isEmpty())
        return nullptr;
    try {
        kopie->m_kurzor = std::make_unique<ReadCursor>(m_spojeni, m_textDotazu, m_parametry);
        kopie->m_pole.assign(fPocet, -1);
        for (int f = 0; f < fPocet; ++f)
            kopie->m_pole[f] = kopie->m_kurzor->column(QString::fromLatin1(nazvyPoli[f]));
        kopie->ctiRadky(kopie->m_radky, kopie->m_davka);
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

QVariant PlatbyModel::hodnota(int row, const QString &pole) const
{
    if (row < 0 || row >= int(m_radky.size()))
        return QVariant();
    const Radek &r = m_radky[size_t(row)];
    const QString p = pole.toLower();
    if (p == QLatin1String("pozice"))
        return int(r.pozice);
    if (p == QLatin1String("id_platba"))
        return r.id;
    if (p == QLatin1String("datum_razeni"))
        return datum(r.uhrazeni != bezData ? r.uhrazeni : r.splatnost);
    for (int s = 0; s < PocetSloupcu; ++s) {
        if (p == QLatin1String(sloupce[s].pole))
            return surova(r, s);
    }
    return QVariant();
}

int PlatbyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

int PlatbyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QVariant PlatbyModel::surova(const Radek &r, int sloupec) const
{
    const auto textVar = [this](quint32 i) {
        return i == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_texty[i]);
    };
    switch (sloupec) {
    case Ucet:
        return textVar(r.ucet);
    case Smer:
        return r.smer ? QVariant(QString(QLatin1Char(r.smer))) : QVariant(QMetaType::fromType<QString>());
    case Kategorie:
        return textVar(r.kategorie);
    case Vystaveno:
        return datum(r.vystaveno);
    case Splatnost:
        return datum(r.splatnost);
    case KUhrade:
        return castka(r.kUhrade);
    case DatumUhrazeni:
        return datum(r.uhrazeni);
    case Uhrazeno:
        return castka(r.uhrazeno);
    case Poznamka:
        return textVar(r.poznamka);
    case Rozdil:
        return castka(r.rozdil);
    case Firma:
        return textVar(r.firma);
    default:
        return QVariant();
    }
}

QVariant PlatbyModel::barvaPisma(const Radek &r, int row, int sloupec) const
{
    // Later rules win: totals blue, then overdue red and due today fuchsia, then the overpayment
    // cell by the direction of the payment.
    QVariant barva = DBGridDrawColumnCell(row, Qt::ForegroundRole);
    if (r.pozice < PlatbyDotaz::PozicePlatby)
        barva = QBrush(modra);
    else if (r.uhrazeni == bezData && r.splatnost != bezData) {
        if (r.splatnost < m_dnes)
            barva = QBrush(cervena);
        else if (r.splatnost == m_dnes)
            barva = QBrush(fuchsiova);
    }
    if (sloupec == Rozdil && r.rozdil != bezCastky && r.rozdil != 0) {
        if (r.smer == 'V')
            barva = QBrush(r.rozdil > 0 ? cervena : zelena);
        else if (r.smer == 'P')
            barva = QBrush(r.rozdil < 0 ? cervena : zelena);
    }
    return barva;
}

QVariant PlatbyModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Radek &r = m_radky[size_t(index.row())];
    const int s = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = surova(r, s);
        if (v.isNull())
            return QString();
        if (sloupce[s].penize)
            return FormatujCenu(v);
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return v.toString();
    }
    case Qt::UserRole:
        return surova(r, s);
    case Qt::TextAlignmentRole:
        return int((sloupce[s].vpravo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return DBGridDrawColumnCell(index.row(), role);
    case Qt::ForegroundRole:
        return barvaPisma(r, index.row(), s);
    case TabulkyRoleSoucet:
        return r.pozice < PlatbyDotaz::PozicePlatby;
    default:
        return QVariant();
    }
}

QVariant PlatbyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= PocetSloupcu)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(sloupce[section].titulek);
    case Qt::TextAlignmentRole:
        return int((sloupce[section].vpravo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case TabulkyRolePenize:
        return sloupce[section].penize;
    default:
        return QVariant();
    }
}
