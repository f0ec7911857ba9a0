// The payments overview at a million payments over ten years: SQL_Refresh to a filled first
// screen for the default month and for the whole period, each beside its statement run bare
// through QSqlQuery; the peak memory the whole-period refresh adds; and the export of the whole
// period at 100 000 payments beside the bare statement plus libxlsxwriter writing the same cells.
// The whole period's first screen is also set beside the limit of its work, measured in the same
// rounds: the bare aggregate of the eight totals plus the bare first 256 paid payments through the
// descending index.
// Last five lines: "ratio month X.XX", "ratio whole X.XX", "peak_mb whole N", "ratio export X.XX",
// "ratio whole-limit X.XX".
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/PlatbyData.h"
#include "controls/DatumEdit.h"
#include "data/Databaze.h"
#include "data/Query.h"
#include "dlls/include/tabulky_api.h"
#include "payments/PlatbyModel.h"
#include "payments/UPlatbyPrehled.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QTableView>
#include <xlsxwriter.h>

namespace {

const int milion = BenchProstredi::pocetPlateb(1000000);
constexpr int proExport = 100000;
// Row limit for the bare statements that stand for a first screen. It does not limit the overview
// itself.
constexpr int prvniObrazovka = 256;

void vytvorPlatby(Databaze &databaze, const QString &soubor, int pocet)
{
    // Payments are generated relative to today, and main derives its period from today as well, so
    // the two stay aligned whenever the benchmark is run.
    const double sekund = vytvorDatabazi(databaze, soubor, [&] { vlozPlatby(databaze, pocet, QDate::currentDate()); });
    vytiskni(QStringLiteral("database of %1 payments made in %2 s").arg(pocet).arg(sekund, 0, 'f', 1));
}

// The overview's statement read bare, in a transaction of its own as the overview reads it.
int holyPrikazPrehledu(Connection &c, const Query &dotaz, int nejvic = -1)
{
    // The default of -1 reads the result to its end; a positive limit such as 256 stops after that
    // many rows.
    const int radku = holyPrikaz(c, dotaz, nejvic);
    c.commit();
    return radku;
}

// Sets only the two date editors. A statement built from okno.filtr() before this call still
// carries the old period, so build it afterwards.
void nastavObdobi(TFormPlatbyPrehled &okno, const QDate &od, const QDate &do_)
{
    okno.datum_od->SetDate(od);
    okno.datum_do->SetDate(do_);
}

void obnovDoPrvniObrazovky(TFormPlatbyPrehled &okno)
{
    okno.SQL_Refresh(-1);
    // Handling the pending events belongs to the measured time: the screen counts as shown only
    // after the window has had its chance to repaint.
    QApplication::processEvents();
    // The eight totals alone make eight rows, so a smaller count means the refresh did not deliver
    // even those.
    if (okno.platby()->rowCount() < 8)
        selhani(QStringLiteral("The overview shows %1 rows").arg(okno.platby()->rowCount()));
}

// The baseline of the export: the statement read to the end and the same cells written by
// libxlsxwriter (titles, dates as dates, amounts in the money format, totals bold and blue).
void holyExport(Connection &c, const Query &dotaz, const QString &soubor)
{
    lxw_workbook_options options{};
    // In this mode libxlsxwriter keeps only the current row in memory and flushes it when a later
    // row begins. Rows must therefore be written in ascending order, and a finished row cannot be
    // changed.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(soubor).constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Přehled plateb");
    lxw_format *datum = workbook_add_format(wb);
    format_set_num_format(datum, "d.m.yyyy");
    lxw_format *penize = workbook_add_format(wb);
    format_set_num_format(penize, "#,##0.00\\ \"Kč\"");
    lxw_format *soucet = workbook_add_format(wb);
    format_set_bold(soucet);
    format_set_font_color(soucet, LXW_COLOR_BLUE);
    // A cell takes exactly one format, so bold, blue and the money pattern have to be combined in
    // a fourth format for the amounts in total rows.
    lxw_format *soucetPenize = workbook_add_format(wb);
    format_set_bold(soucetPenize);
    format_set_font_color(soucetPenize, LXW_COLOR_BLUE);
    format_set_num_format(soucetPenize, "#,##0.00\\ \"Kč\"");
    const char *titulky[] = {"Účet",        "Směr",     "Kategorie", "Vystaveno", "Splatnost", "K úhradě",
                             "D. uhrazení", "Uhrazeno", "Poznámka",  "Přeplatek", "Firma"};
    for (int i = 0; i < 11; ++i)
        worksheet_write_string(ws, 0, lxw_col_t(i), titulky[i], nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    // Result columns in the grid's order: nucet, smer, nkategorie, vystaveni, splatnosti,
    // castka_k_uhrade, datum_uhrazeni, uhrazeno, poznamka, rozdil, nfirma.
    const int zdroj[11] = {9, 13, 10, 3, 4, 6, 5, 7, 2, 8, 11};
    enum Druh { text, den, castka };
    // Runs parallel to titulky and zdroj: one index describes one sheet column. Index 5, for
    // example, has the title "K úhradě", reads result column 6 and is written as an amount. A new
    // column needs an entry in all three arrays and a higher bound in both loops.
    const Druh druh[11] = {text, text, text, den, den, castka, den, castka, text, castka, text};

    QSqlQuery q = otevriHolyPrikaz(c, dotaz);
    // Row 0 holds the titles, so the data starts at row 1.
    lxw_row_t row = 1;
    while (q.next()) {
        // Result column 0 tells totals from payments: 19 gives the bold blue formats, 20 the plain
        // ones.
        const bool jeSoucet = q.value(0).toInt() < 20;
        for (int i = 0; i < 11; ++i) {
            const QVariant v = q.value(zdroj[i]);
            // A null leaves the cell empty. Without this, a missing amount would convert to 0.00
            // and a missing date to an invalid QDate.
            if (v.isNull())
                continue;
            if (druh[i] == den) {
                const QDate d = v.toDate();
                // The time parts are zero, so the cell holds a whole day number, which the datum
                // format displays as a date.
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, lxw_col_t(i), &dt, datum);
            } else if (druh[i] == castka) {
                worksheet_write_number(ws, row, lxw_col_t(i), v.toDouble(), jeSoucet ? soucetPenize : penize);
            } else {
                // The UTF-8 bytes are a temporary that lives until the end of this call, which is
                // long enough for the library to take the text.
                worksheet_write_string(ws, row, lxw_col_t(i), v.toString().toUtf8().constData(),
                                       jeSoucet ? soucet : nullptr);
            }
        }
        ++row;
    }
    // Releases the result set before the commit ends the transaction it was read in.
    q.finish();
    c.commit();
    // Closing is what assembles the xlsx file and frees the workbook with its sheet and formats,
    // so none of those pointers may be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR)
        selhani(QStringLiteral("libxlsxwriter failed"));
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);
    const QDate dnes = QDate::currentDate();
    // 3700 days is ten years plus about 47 days, and the period ends 30 days after today, so
    // payments near either edge of the ten years still fall inside it.
    const QDate zacatek = dnes.addDays(-3700);
    const QDate konec = dnes.addDays(30);

    // Declared outside the two blocks below because the results are printed together at the very
    // end, after both databases and windows are gone.
    double pomerMesic = 0, pomerCele = 0, pomerExport = 0, pomerLimit = 0;
    long spickaMb = 0;
    {
        // The window is declared after the database it points to, so it is destroyed first when
        // the block ends. Keep that order.
        Databaze databaze;
        vytvorPlatby(databaze, prostredi.slozka() + QStringLiteral("/milion/hospodar.fdb"), milion);

        TFormPlatbyPrehled okno(PrehledKontext{&databaze, nullptr});
        okno.resize(1400, 900);
        okno.show();
        QApplication::processEvents();

        // Memory first, on a fresh peak: what the whole-period refresh adds to the process.
        nastavObdobi(okno, zacatek, konec);
        // Created after the window is shown and the period set, directly before the refresh, so
        // that earlier allocations are not counted as added by it.
        const SpickaPameti spicka;
        QElapsedTimer t;
        t.start();
        obnovDoPrvniObrazovky(okno);
        // Read before the memory figure, so that taking the latter does not add to the time.
        const double prvniCele = t.elapsed();
        spickaMb = long(spicka.pridanoMb());
        vytiskni(QStringLiteral("whole period, first refresh: %1 ms, %2 rows held, peak added %3 MB")
                         .arg(prvniCele)
                         .arg(okno.platby()->rowCount())
                         .arg(spickaMb));

        const auto nic = [] {
            QApplication::processEvents();
        };
        Query dotaz(databaze.DBConnection);

        // The default month.
        okno.btnZrusFiltr->click();
        PlatbyDotaz::SestavSQL(dotaz, okno.filtr());
        // This run lies outside the measurement. It supplies the row count for the report and has
        // already read the month's data once before the timed rounds.
        const int radkuMesic = holyPrikazPrehledu(databaze.DBConnection, dotaz);
        vytiskni(QStringLiteral("month: %1 rows in the result").arg(radkuMesic));
        const QList<VysledekMereni> mesic = zmerStridave(7, {{nic,
                                                              [&] {
                                                                  obnovDoPrvniObrazovky(okno);
                                                              }},
                                                             {nic, [&] {
                                                                  holyPrikazPrehledu(databaze.DBConnection, dotaz);
                                                              }}});
        vytiskni(QStringLiteral("month, SQL_Refresh to first screen: %1").arg(mesic.at(0).popis()));
        vytiskni(QStringLiteral("month, bare statement to the end:   %1").arg(mesic.at(1).popis()));
        pomerMesic = medianPomeru(mesic.at(0), mesic.at(1));

        // The whole ten years.
        nastavObdobi(okno, zacatek, konec);
        // The same Query object is filled again for the new period. The month's rounds, whose
        // lambda refers to it, are finished by now.
        PlatbyDotaz::SestavSQL(dotaz, okno.filtr());
        Query soucty(databaze.DBConnection);
        PlatbyDotaz::SestavSoucty(soucty, okno.filtr());
        Query uhrazene(databaze.DBConnection);
        PlatbyDotaz::SestavUhrazene(uhrazene, okno.filtr());
        // The two statements run one after the other, each committed on its own. The totals are
        // read to the end, the paid payments only up to 256 rows.
        const auto limit = [&] {
            holyPrikazPrehledu(databaze.DBConnection, soucty);
            holyPrikazPrehledu(databaze.DBConnection, uhrazene, prvniObrazovka);
        };
        // One uncounted run, so the first measured round does not bear the cost of the first read
        // of these two statements.
        limit();
        // Results come back in this order: 0 the overview, 1 the ten-block statement, 2 the limit.
        // The reports and ratios below rely on these positions.
        const QList<VysledekMereni> cele
                = zmerStridave(3, {{nic,
                                    [&] {
                                        obnovDoPrvniObrazovky(okno);
                                    }},
                                   {nic,
                                    [&] {
                                        holyPrikazPrehledu(databaze.DBConnection, dotaz, prvniObrazovka);
                                    }},
                                   {nic, limit}});
        vytiskni(QStringLiteral("whole, SQL_Refresh to first screen: %1").arg(cele.at(0).popis()));
        vytiskni(QStringLiteral("whole, bare ten-block statement, first %1 rows: %2")
                         .arg(prvniObrazovka)
                         .arg(cele.at(1).popis()));
        vytiskni(QStringLiteral("whole, limit (bare totals + first %1 rows by index): %2")
                         .arg(prvniObrazovka)
                         .arg(cele.at(2).popis()));
        // Both ratios use the same overview runs and differ only in what they are set against.
        pomerLimit = medianPomeru(cele.at(0), cele.at(2));
        pomerCele = medianPomeru(cele.at(0), cele.at(1));
        okno.close();
    }
    {
        Databaze databaze(QStringLiteral("export"));
        vytvorPlatby(databaze, prostredi.slozka() + QStringLiteral("/sto/hospodar.fdb"), proExport);
        TFormPlatbyPrehled okno(PrehledKontext{&databaze, nullptr});
        okno.resize(1400, 900);
        okno.show();
        nastavObdobi(okno, zacatek, konec);
        // Fills the grid once before the timing, so the measured exports start from a window
        // already showing the whole period. The bare statement below is built from the same
        // filter.
        okno.SQL_Refresh(-1);
        Query dotaz(databaze.DBConnection);
        PlatbyDotaz::SestavSQL(dotaz, okno.filtr());

        // The path starts from the program's own directory, not the working directory: a program
        // in /x/bin loads /x/Dlls/tabulky.so.
        QLibrary tabulky(
                QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Dlls/tabulky.so")));
        // resolve loads the library when needed and returns null if either the loading or the
        // symbol lookup fails, so the one check below covers both. The cast is unchecked: the type
        // in tabulky_api.h must match the exported function.
        const auto doSouboru = reinterpret_cast<GridToExcelSouborFn>(tabulky.resolve("GridToExcelSoubor"));
        if (!doSouboru)
            selhani(QStringLiteral("tabulky.so: ") + tabulky.errorString());
        const QString xlsx = prostredi.slozka() + QStringLiteral("/export.xlsx");
        const QString holy = prostredi.slozka() + QStringLiteral("/holy.xlsx");
        const auto nic = [] {
        };
        const QList<VysledekMereni> exp = zmerStridave(
                3, {{nic,
                     [&] {
                         // utf16() points into xlsx itself, so that string must stay alive and
                         // unchanged during the call. The cast only turns Qt's unsigned 16-bit
                         // units into char16_t.
                         if (!doSouboru(okno.dbgrdPrehled, reinterpret_cast<const char16_t *>(xlsx.utf16())))
                             selhani(QStringLiteral("The export failed"));
                     }},
                    {nic, [&] {
                         holyExport(databaze.DBConnection, dotaz, holy);
                     }}});
        vytiskni(QStringLiteral("export of %1 payments, GridToExcel: %2").arg(proExport).arg(exp.at(0).popis()));
        vytiskni(QStringLiteral("bare statement + libxlsxwriter:      %1").arg(exp.at(1).popis()));
        // Sizes are read after the last round, as a rough sign that both sides wrote a comparable
        // amount of data.
        vytiskni(QStringLiteral("files: %1 and %2 bytes").arg(QFileInfo(xlsx).size()).arg(QFileInfo(holy).size()));
        pomerExport = medianPomeru(exp.at(0), exp.at(1));
        okno.close();
    }

    // The goals are information only; main returns 0 even when one is missed.
    vytiskni(
            QStringLiteral("goals: month <= 1.30, whole <= 1.50, peak <= 150 MB, export <= 1.30, whole-limit <= 1.50"));
    // These five lines have to stay last and in this order, as the description at the top
    // promises. Print anything new above them.
    vytiskni(QStringLiteral("ratio month %1").arg(pomerMesic, 0, 'f', 2));
    vytiskni(QStringLiteral("ratio whole %1").arg(pomerCele, 0, 'f', 2));
    vytiskni(QStringLiteral("peak_mb whole %1").arg(spickaMb));
    vytiskni(QStringLiteral("ratio export %1").arg(pomerExport, 0, 'f', 2));
    vytiskni(QStringLiteral("ratio whole-limit %1").arg(pomerLimit, 0, 'f', 2));
    return 0;
}
