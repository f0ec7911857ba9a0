// The export of 100 000 rows through tabulky.so (a grid over a model that hands the library a
// forward-only copy, one batch held at a time), beside libxlsxwriter writing the same cells
// straight from plain values. Both sides warmed, then run in turn; prints each side's peak
// resident memory and, as the last line, "ratio X.XX": the median of the rounds' ratios
// (library / bare writer).
// Arguments, both optional: another build of tabulky.so to measure, and a path where a copy
// of the exported workbook is kept (to compare the files two builds write).
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "dlls/include/tabulky_api.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLibrary>
#include <QTableView>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int pocetRadku = 100000;
constexpr int davka = 1000;
constexpr int pocetBehu = 7;
const QDate prvniDen(2015, 1, 1);

QString nazev(int row)
{
    return QStringLiteral("Platba za služby číslo %1").arg(row % 997);
}
double castka(int row)
{
    return (row % 100000) * 1.37;
}

// Payments-like rows (date, name, amount, note) in batches; the copy keeps only its batch.
class VzorovyVysledek : public QAbstractTableModel
{
    Q_OBJECT

public:
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : m_konec - m_zacatek; }
    int columnCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : 4; }
    bool canFetchMore(const QModelIndex &) const override { return m_konec < pocetRadku; }
    void fetchMore(const QModelIndex &) override
    {
        beginResetModel();
        m_zacatek = m_konec;
        m_konec = std::min(m_konec + davka, pocetRadku);
        endResetModel();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = m_zacatek + index.row();
        QVariant raw;
        switch (index.column()) {
        case 0:
            raw = prvniDen.addDays(row / 30);
            break;
        case 1:
            raw = nazev(row);
            break;
        case 2:
            raw = castka(row);
            break;
        default:
            raw = QStringLiteral("poznámka");
            break;
        }
        if (role == Qt::UserRole)
            return raw;
        if (role == Qt::DisplayRole)
            return index.column() == 2   ? QLocale().toString(raw.toDouble(), 'f', 2) + QStringLiteral(" Kč")
                   : index.column() == 0 ? raw.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                         : raw.toString();
        if (role == TabulkyRoleSoucet)
            return false;
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringList{"Datum", "Název", "Částka", "Poznámka"}.value(section);
        if (o == Qt::Horizontal && role == TabulkyRolePenize)
            return section == 2;
        return QVariant();
    }
    Q_INVOKABLE QAbstractItemModel *kopieProExport() const { return new VzorovyVysledek; }

private:
    int m_zacatek = 0;
    int m_konec = davka;
};

// The baseline: the same cells written by libxlsxwriter from plain values.
void holyZapis(const QString &soubor)
{
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(soubor.toLocal8Bit().constData(), &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Přehled plateb");
    lxw_format *datum = workbook_add_format(wb);
    format_set_num_format(datum, "d.m.yyyy");
    lxw_format *penize = workbook_add_format(wb);
    format_set_num_format(penize, "#,##0.00\\ \"Kč\"");
    const char *titulky[] = {"Datum", "Název", "Částka", "Poznámka"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(ws, 0, c, titulky[c], nullptr);
    for (int row = 0; row < pocetRadku; ++row) {
        const QDate d = prvniDen.addDays(row / 30);
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(ws, row + 1, 0, &dt, datum);
        worksheet_write_string(ws, row + 1, 1, nazev(row).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, row + 1, 2, castka(row), penize);
        worksheet_write_string(ws, row + 1, 3, "poznámka", nullptr);
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        selhani(QStringLiteral("The bare writer failed"));
}

// The peak resident memory one run adds.
double spickaMb(const std::function<void()> &beh)
{
    const SpickaPameti spicka;
    beh();
    return spicka.pridanoMb();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));

    const QStringList argumenty = QCoreApplication::arguments();
    const QString cesta = argumenty.size() > 1
                                  ? argumenty.at(1)
                                  : QCoreApplication::applicationDirPath() + QStringLiteral("/../Dlls/tabulky.so");
    QLibrary knihovna(cesta);
    auto doSouboru = reinterpret_cast<GridToExcelSouborFn>(knihovna.resolve("GridToExcelSoubor"));
    if (!doSouboru)
        selhani(knihovna.errorString());

    VzorovyVysledek model;
    QTableView grid;
    grid.setModel(&model);
    const QString soubor = prostredi.slozka() + QStringLiteral("/export.xlsx");
    const QString holy = prostredi.slozka() + QStringLiteral("/holy.xlsx");
    const std::u16string nazevSouboru = soubor.toStdU16String();
    const auto export_ = [&] {
        if (!doSouboru(&grid, nazevSouboru.c_str()))
            selhani(QStringLiteral("The export failed"));
    };
    const auto holyBeh = [&] {
        holyZapis(holy);
    };

    // Warm both sides (first use of the library, the locale, the page cache), then one
    // untimed run each for its peak memory, then the timed rounds in turn.
    export_();
    holyBeh();
    const double spickaExport = spickaMb(export_);
    const double spickaHoly = spickaMb(holyBeh);
    if (argumenty.size() > 2) {
        QFile::remove(argumenty.at(2));
        QFile::copy(soubor, argumenty.at(2));
    }
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {MerenyBeh{{}, export_}, MerenyBeh{{}, holyBeh}});
    std::printf("rows %d, library %s\n", pocetRadku, qPrintable(cesta));
    std::printf("tabulky.so GridToExcelSoubor: %s\n", qPrintable(vysledky.at(0).popis()));
    std::printf("bare libxlsxwriter: %s\n", qPrintable(vysledky.at(1).popis()));
    std::printf("peak_mb export %.1f, bare %.1f\n", spickaExport, spickaHoly);
    std::printf("goal: ratio <= 1.30\n");
    std::printf("ratio %.2f\n", medianPomeru(vysledky.at(0), vysledky.at(1)));
    return 0;
}

#include "bench_export.moc"
