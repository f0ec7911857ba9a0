#include "dlls/tabulky/ExportMrizky.h"

#include "dlls/include/tabulky_api.h"
#include "dlls/tabulky/ZdrojRadku.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

namespace {

const QString kNazevListu = QStringLiteral("Přehled plateb");

// Number of decimals the grid shows in `text` ("1 234,50 Kč" -> 2), or -1 when it shows none.
int desetinyVTextu(const QString &text)
{
    const QString tecka = QLocale(QLocale::Czech, QLocale::Czechia).decimalPoint();
    const int pozice = text.lastIndexOf(tecka);
    if (pozice < 0)
        return -1;
    int pocet = 0;
    for (int i = pozice + int(tecka.size()); i < text.size() && text.at(i).isDigit(); ++i)
        ++pocet;
    return pocet;
}

bool jeCislo(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool jeDesetinne(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float;
}

// The oldest day a spreadsheet's date serial can hold; older dates are written as text.
bool lzeZapsatJakoDatum(const QDate &date)
{
    return date.isValid() && date.year() >= 1900 && date.year() <= 9999;
}

// Characters a number takes when shown with grouped thousands ("-1 234 567,89 Kč").
int sirkaCisla(double value, int desetiny, bool penize)
{
    const double velikost = std::fabs(value);
    const int cislic = velikost < 1 ? 1 : int(std::floor(std::log10(velikost))) + 1;
    return cislic + (cislic - 1) / 3 + (desetiny > 0 ? desetiny + 1 : 0) + (value < 0 ? 1 : 0) + (penize ? 3 : 0);
}

// The grid's view state that reading the rest of its result into its model must not move.
class StavMrizky
{
public:
    explicit StavMrizky(QTableView *grid)
        : m_grid(grid), m_svisle(grid->verticalScrollBar()->value()), m_vodorovne(grid->horizontalScrollBar()->value())
    { }
    ~StavMrizky()
    {
        m_grid->verticalScrollBar()->setValue(m_svisle);
        m_grid->horizontalScrollBar()->setValue(m_vodorovne);
    }

private:
    QTableView *m_grid;
    int m_svisle;
    int m_vodorovne;
};

} // namespace

QString navrhovanyNazev(const QDate &date)
{
    return QStringLiteral("Přehled plateb %1.xlsx").arg(date.toString(QStringLiteral("d.M.yyyy")));
}

ExportMrizky::ExportMrizky(QTableView *grid) : m_grid(grid) { }

void ExportMrizky::nactiSloupce()
{
    const QAbstractItemModel *model = m_grid->model();
    const QHeaderView *zahlavi = m_grid->horizontalHeader();
    m_sloupce.clear();
    for (int vizualni = 0; vizualni < zahlavi->count(); ++vizualni) {
        const int sekce = zahlavi->logicalIndex(vizualni);
        if (sekce < 0 || m_grid->isColumnHidden(sekce))
            continue;
        Sloupec s;
        s.sekce = sekce;
        s.titulek = model->headerData(sekce, Qt::Horizontal, Qt::DisplayRole).toString();
        s.penize = model->headerData(sekce, Qt::Horizontal, TabulkyRolePenize).toBool();
        m_sloupce.append(s);
    }
}

void ExportMrizky::nactiBunku(const QAbstractItemModel *model, int row, Sloupec &sloupec, Bunka &b) const
{
    const QModelIndex index = model->index(row, sloupec.sekce);
    QVariant hodnota = model->data(index, Qt::UserRole);
    b.druh = Bunka::Druh::Prazdna;
    b.sirka = -1;
    if (!hodnota.isValid())
        hodnota = model->data(index, Qt::DisplayRole);
    if (hodnota.isNull())
        return;
    // Dates and numbers are written from their raw values; the grid's text is asked for only
    // where it decides something (texts, and a number column's format from its first number).
    const int typ = hodnota.metaType().id();
    if (typ == QMetaType::QDate && lzeZapsatJakoDatum(hodnota.toDate())) {
        b.druh = Bunka::Druh::Datum;
        b.datum = hodnota.toDate();
        b.cas = QTime(0, 0);
        b.sirka = 10;
    } else if (typ == QMetaType::QDateTime && lzeZapsatJakoDatum(hodnota.toDateTime().date())) {
        const QDateTime cas = hodnota.toDateTime();
        b.druh = Bunka::Druh::DatumCas;
        b.datum = cas.date();
        b.cas = cas.time();
        b.sirka = 16;
    } else if (jeCislo(hodnota) && std::isfinite(hodnota.toDouble())) {
        if (!sloupec.formatCislaZnam) {
            const QString text = model->data(index, Qt::DisplayRole).toString().trimmed();
            sloupec.penize = sloupec.penize || text.endsWith(QStringLiteral("Kč"));
            sloupec.desetiny = jeDesetinne(hodnota) ? std::clamp(desetinyVTextu(text), 0, 10) : 0;
            sloupec.formatCislaZnam = true;
        }
        b.cislo = hodnota.toDouble();
        b.druh = sloupec.penize ? Bunka::Druh::Penize : Bunka::Druh::Cislo;
        b.desetiny = sloupec.penize ? 2 : sloupec.desetiny;
        b.sirka = sirkaCisla(b.cislo, b.desetiny, sloupec.penize);
    } else {
        b.druh = Bunka::Druh::Text;
        b.text = model->data(index, Qt::DisplayRole).toString();
        if (b.text.isEmpty())
            b.text = hodnota.toString();
    }
}

void ExportMrizky::nactiRadek(const QAbstractItemModel *model, int row)
{
    m_radek.resize(m_sloupce.size());
    for (qsizetype c = 0; c < m_sloupce.size(); ++c)
        nactiBunku(model, row, m_sloupce[c], m_radek[c]);
}

bool ExportMrizky::zapis(const QString &fileName, const QString &tmpDir)
{
    ZdrojRadku zdroj(m_grid->model());
    if (!zdroj.otevri()) {
        m_chyba = zdroj.chyba();
        return false;
    }
    QStringList titulky;
    for (const Sloupec &s : std::as_const(m_sloupce))
        titulky << s.titulek;
    SesitXlsx sesit(fileName, tmpDir, kNazevListu, titulky);
    if (!sesit.chyba().isEmpty()) {
        m_chyba = sesit.chyba();
        return false;
    }

    const QAbstractItemModel *model = zdroj.model();
    const int prvniSekce = m_sloupce.first().sekce;
    const bool precteno = zdroj.projdi([&](int row) {
        const bool soucet = model->data(model->index(row, prvniSekce), TabulkyRoleSoucet).toBool();
        nactiRadek(model, row);
        return sesit.zapisRadek(m_radek, soucet);
    });
    if (!precteno) {
        m_chyba = !sesit.chyba().isEmpty() ? sesit.chyba() : zdroj.chyba();
        return false;
    }
    if (!sesit.zavri()) {
        m_chyba = sesit.chyba();
        return false;
    }
    return true;
}

bool ExportMrizky::uloz(const QString &fileName)
{
    m_chyba.clear();
    if (!m_grid || !m_grid->model()) {
        m_chyba = QStringLiteral("Není co exportovat.");
        return false;
    }
    nactiSloupce();
    if (m_sloupce.isEmpty()) {
        m_chyba = QStringLiteral("Přehled nemá žádný zobrazený sloupec.");
        return false;
    }

    // The workbook is written beside the target under a passing name and then renamed over it,
    // so an existing file is replaced only by a complete one.
    const QFileInfo cil(fileName);
    const QString slozka = cil.absolutePath();
    QTemporaryFile rozpracovany(slozka + QStringLiteral("/.") + cil.fileName() + QStringLiteral(".XXXXXX"));
    if (!QDir(slozka).exists() || !rozpracovany.open()) {
        m_chyba = QStringLiteral("Do složky „%1“ nelze zapisovat.").arg(QDir::toNativeSeparators(slozka));
        return false;
    }
    rozpracovany.close();

    {
        StavMrizky stav(m_grid);
        if (!zapis(rozpracovany.fileName(), slozka))
            return false;
    }
    rozpracovany.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(rozpracovany.fileName()).constData(),
                    QFile::encodeName(cil.absoluteFilePath()).constData())
        != 0) {
        m_chyba = QStringLiteral("Soubor „%1“ nelze přepsat.").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    rozpracovany.setAutoRemove(false);
    return true;
}
