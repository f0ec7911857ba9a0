// The spreadsheet library: a grid exported through tabulky.so, loaded by path as the program
// loads it, and the written .xlsx read back from its sheet XML: every row of the result, the
// visible columns, dates and money as typed cells, bold blue totals, the frozen header; the
// grid's rows, cursor and selection as they were; failures reported and no file left behind.
#include "data/Formatovani.h"
#include "dlls/include/tabulky_api.h"
#include "frames/PrehledModel.h"
#include "tests/common/ModalDriver.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Chosen near a month end: row 1 falls on 31 January, row 2 on 1 February and row 30 on the leap
// day, 29 February.
const QDate kPrvniDen(2024, 1, 30);

// The test result: row r is a total row when r % 5 == 0; columns: date, name, amount, count
// and a key column that the grid hides.
enum Sloupec { Datum, Nazev, Castka, Pocet, Klic, PocetSloupcu };

// Takes the row number within the whole result, not within the batch held. Row 0 is a total too.
bool jeSoucet(int row)
{
    return row % 5 == 0;
}

// Computes a cell from its position alone, so a test can work out the expected value without
// keeping the data. Row 1 has the amount 1000.25 - 300 = 700.25, row 0 has -300, and the key of
// row 449 is 100449.
QVariant surovaHodnota(int row, int column)
{
    switch (column) {
    case Datum:
        // A total row has a null value that still carries the date type, like an empty date column
        // in a query result. The export must turn it into an empty cell.
        return jeSoucet(row) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(kPrvniDen.addDays(row));
    case Nazev:
        return jeSoucet(row) ? QStringLiteral("Součet %1").arg(row) : QStringLiteral("Nájem řádek %1").arg(row);
    case Castka:
        return row * 1000.25 - 300;
    case Pocet:
        return row;
    default:
        return 100000 + row;
    }
}

// A result fetched on demand in batches, as the payments overview holds its rows.
class ModelNaVyzadani : public QAbstractTableModel
{
    Q_OBJECT

public:
    ModelNaVyzadani(int rows, int batch, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_celkem(rows), m_davka(batch)
    {
        // The first batch is there from the start: 100 of 1234 rows, or all 20 when the result is
        // smaller than a batch.
        m_nacteno = std::min(batch, rows);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Counts only the rows held now. A forward-only copy on its third batch of 100 has m_prvni
        // 200 and m_nacteno 300, so it reports 100.
        return parent.isValid() ? 0 : m_nacteno - m_prvni;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : PocetSloupcu;
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        // After a read error there is nothing more to fetch, which looks just like the normal end
        // of the data. Whoever reads the model has to check the chybaCteni property to tell the
        // two apart.
        return !parent.isValid() && m_nacteno < m_celkem && property("chybaCteni").toString().isEmpty();
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!canFetchMore(parent))
            return;
        // The last batch may be short: with 1234 rows it goes from 1200 to 1234.
        const int dalsi = std::min(m_nacteno + m_davka, m_celkem);
        if (m_dopredny) {
            // A forward-only copy keeps one batch: the next one replaces it.
            beginResetModel();
            // The old batch ends where the new one starts, so m_prvni takes the old m_nacteno
            // before that moves on. A reset is needed because the rows at the same indexes now
            // mean other data.
            m_prvni = m_nacteno;
            m_nacteno = dalsi;
            endResetModel();
        } else {
            // The range is inclusive and is announced before the count changes: from 100 to 199
            // for the second batch. Inserting instead of resetting lets a grid keep its current
            // cell and selection.
            beginInsertRows(QModelIndex(), m_nacteno, dalsi - 1);
            m_nacteno = dalsi;
            endInsertRows();
        }
        // Measured after each fetch, so the peak is seen whether batches replace each other or
        // pile up.
        if (m_nejvicDrzenych)
            *m_nejvicDrzenych = std::max(*m_nejvicDrzenych, rowCount());
        // The error appears after the batch that reaches the limit, so the rows before it have
        // been delivered. With a limit of 300 the export is already part-way through when it
        // fails.
        if (m_chybaPo && m_nacteno >= m_chybaPo)
            setProperty("chybaCteni", QStringLiteral("Spojení s databází bylo přerušeno."));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The index counts within the batch held; adding m_prvni gives the row of the whole
        // result.
        const int row = m_prvni + index.row();
        const QVariant raw = surovaHodnota(row, index.column());
        switch (role) {
        case Qt::UserRole:
            // The typed value, not the formatted text, so that dates and amounts can become real
            // date and number cells.
            return raw;
        case Qt::DisplayRole:
            if (index.column() == Castka)
                return FormatujCenu(raw);
            if (index.column() == Datum)
                return raw.isNull() ? QString() : raw.toDate().toString(QStringLiteral("dd.MM.yyyy"));
            return raw.toString();
        case TabulkyRoleSoucet:
            return jeSoucet(row);
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QVariant();
        // Asked of the column header, not of each cell: it marks the whole column as money.
        if (role == TabulkyRolePenize)
            return section == Castka;
        if (role != Qt::DisplayRole)
            return QVariant();
        static const QStringList titulky{QStringLiteral("Datum úhrady"), QStringLiteral("Název"),
                                         QStringLiteral("Částka"), QStringLiteral("Počet"), QStringLiteral("Klíč")};
        return titulky.value(section);
    }

    int m_celkem;
    int m_davka;
    // Row of the result that is at index 0 in the model. It stays 0 unless the model is
    // forward-only.
    int m_prvni = 0;
    // Number of result rows read so far, which is also the result row that the next batch starts
    // with.
    int m_nacteno = 0;
    // True makes each fetch replace the rows held; false adds to them.
    bool m_dopredny = false;
    int m_chybaPo = 0; // a copy that loses its connection after this many rows
    int *m_nejvicDrzenych = nullptr; // where a copy reports the most rows it held at once
};

// The same result offering an independent forward-only copy for the export.
class ModelSKopii : public ModelNaVyzadani
{
    Q_OBJECT

public:
    using ModelNaVyzadani::ModelNaVyzadani;

    // Invokable, so that it can be called by name through the meta-object by code that does not
    // know this class. The copy has no parent, so the caller must delete it. Being const, it
    // records what happened in mutable members.
    Q_INVOKABLE QAbstractItemModel *kopieProExport() const
    {
        // Counted before the refusal below, so a request that gets no copy counts as well.
        ++m_pocetKopii;
        if (m_bezKopie)
            return nullptr;
        // The copy starts again at the first batch and keeps its own position, so reading it moves
        // nothing in the model shown in the grid.
        auto *kopie = new ModelNaVyzadani(m_celkem, m_davka);
        kopie->m_dopredny = true;
        kopie->m_chybaPo = m_chybaKopiePo;
        // The copy writes into this object and its destroyed handler does too, so it must not
        // outlive this model.
        kopie->m_nejvicDrzenych = &m_nejvicDrzenychKopii;
        connect(kopie, &QObject::destroyed, kopie, [this] { m_kopieZnicena = true; });
        return kopie;
    }

    mutable int m_pocetKopii = 0;
    mutable bool m_kopieZnicena = false;
    mutable int m_nejvicDrzenychKopii = 0;
    // Makes kopieProExport() return null, as when the data cannot be read again.
    bool m_bezKopie = false;
    // Passed to the copy as its m_chybaPo; 0 means the copy never fails.
    int m_chybaKopiePo = 0;
};

// The cells, frozen pane, column widths and styles of sheet 1 of an .xlsx file.
class XlsxObsah
{
public:
    struct Bunka
    {
        QString typ;
        // Index into the cellXfs list of the styles part, not a format or font number.
        int styl = 0;
        QString hodnota;
    };

    // Returns false when either part comes out empty, as with a missing or damaged file. Results
    // are added to the members and not cleared first, so use a new object for each file.
    bool nacti(const QString &path)
    {
        const QByteArray list = rozbal(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QByteArray styly = rozbal(path, QStringLiteral("xl/styles.xml"));
        if (list.isEmpty() || styly.isEmpty())
            return false;
        nactiList(list);
        nactiStyly(styly);
        return true;
    }

    // Keyed by cell reference such as "B2". Looking up an absent cell gives an empty one, so only
    // contains() tells an empty cell from a missing one.
    QHash<QString, Bunka> bunky;
    QMap<QString, QString> pane;
    QList<double> sirky;
    // Number of row elements, the header row included.
    int radku = 0;

    // Goes from the cell to its style index, from there to the number format id and then to the
    // format code. Only formats declared in the file are known: a cell using an undeclared
    // built-in id gives an empty string.
    QString format(const QString &ref) const { return m_formaty.value(m_xfFormat.value(styl(ref))); }
    bool tucne(const QString &ref) const { return m_fontTucny.value(m_xfFont.value(styl(ref))); }
    QString barva(const QString &ref) const { return m_fontBarva.value(m_xfFont.value(styl(ref))); }

private:
    int styl(const QString &ref) const { return bunky.value(ref).styl; }

    // Needs the unzip program on the PATH. If it cannot start or the part does not exist, the
    // output is empty and nacti() reports failure.
    static QByteArray rozbal(const QString &path, const QString &part)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
        unzip.waitForFinished(60000);
        return unzip.readAllStandardOutput();
    }

    void nactiList(const QByteArray &xml)
    {
        QXmlStreamReader r(xml);
        QString ref;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == u"row") {
                ++radku;
            } else if (r.name() == u"c") {
                // Remembered because the value comes in a later, nested element that does not
                // repeat the reference.
                ref = a.value(QLatin1String("r")).toString();
                bunky[ref]
                        = Bunka{a.value(QLatin1String("t")).toString(), a.value(QLatin1String("s")).toInt(), QString()};
            } else if (r.name() == u"v" || r.name() == u"t") {
                // A v element holds a number and a t element inline text. A cell that pointed into
                // a shared string table would give the index here, not the text.
                bunky[ref].hodnota = r.readElementText();
            } else if (r.name() == u"pane") {
                for (const auto &atribut : a)
                    pane.insert(atribut.name().toString(), atribut.value().toString());
            } else if (r.name() == u"col") {
                // One width per col element, in file order, so position 0 is the first column
                // shown.
                sirky.append(a.value(QLatin1String("width")).toDouble());
            }
        }
    }

    // Rebuilds the lists that styles point into. Element names repeat in other parts of the
    // styles, for example xf in cellStyleXfs and color in borders, so they count only inside fonts
    // or cellXfs. Otherwise the positions would no longer match the indexes.
    void nactiStyly(const QByteArray &xml)
    {
        QXmlStreamReader r(xml);
        QString sekce;
        while (!r.atEnd()) {
            const auto token = r.readNext();
            // Checked before the filter below, which skips everything that is not a start element
            // and would leave the section open.
            if (token == QXmlStreamReader::EndElement && (r.name() == u"fonts" || r.name() == u"cellXfs"))
                sekce.clear();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == u"fonts" || r.name() == u"cellXfs") {
                sekce = r.name().toString();
            } else if (r.name() == u"numFmt") {
                m_formaty.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
            } else if (sekce == u"fonts" && r.name() == u"font") {
                // Each font first gets default entries, so that its position equals its fontId
                // even if it is neither bold nor coloured.
                m_fontTucny.append(false);
                m_fontBarva.append(QString());
            } else if (sekce == u"fonts" && r.name() == u"b") {
                m_fontTucny.last() = true;
            } else if (sekce == u"fonts" && r.name() == u"color") {
                m_fontBarva.last() = a.value(QLatin1String("rgb")).toString();
            } else if (sekce == u"cellXfs" && r.name() == u"xf") {
                // This list and the next grow together: the position in both is the style index
                // that cells refer to.
                m_xfFormat.append(a.value(QLatin1String("numFmtId")).toInt());
                m_xfFont.append(a.value(QLatin1String("fontId")).toInt());
            }
        }
    }

    QHash<int, QString> m_formaty;
    QList<int> m_xfFormat;
    QList<int> m_xfFont;
    QList<bool> m_fontTucny;
    QList<QString> m_fontBarva;
};

// The column counts from 0 and the sheet row from 1: bunka(3, 2) is "D2". One letter is enough for
// the few columns used here; it ends at Z.
QString bunka(int column, int sheetRow)
{
    return QChar(u'A' + column) + QString::number(sheetRow);
}

// The serial number a spreadsheet stores for a date.
QString serioveCislo(const QDate &date)
{
    // Counting from 30 December 1899 gives 45291 for 31 December 2023.
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

// Compared character by character with the code in the file, including the escaped space and the
// quotes around the currency.
const QString kFormatPenez = QStringLiteral("#,##0.00\\ \"Kč\"");

} // namespace

class TestTabulky : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsEveryRowOfAnIndependentCopy();
    void fetchesTheRestIntoAModelWithoutACopy();
    void exportsAnOverviewModel();
    void failureIsReportedAndKeepsTheOldFile_data();
    void failureIsReportedAndKeepsTheOldFile();
    void dialogOffersTheDocumentsFolder();

private:
    QTableView *mrizka(QAbstractItemModel *model);
    std::unique_ptr<QTableView> m_grid;
    QTemporaryDir m_dir;
    QLibrary m_lib;
    GridToExcelFn m_gridToExcel = nullptr;
    GridToExcelSouborFn m_doSouboru = nullptr;
};

void TestTabulky::initTestCase()
{
    // Set for the whole process, so that texts formatted by the default locale do not depend on
    // the machine.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QVERIFY(m_dir.isValid());
    m_lib.setFileName(QCoreApplication::applicationDirPath() + "/../Dlls/tabulky.so");
    QVERIFY2(m_lib.load(), qPrintable(m_lib.errorString()));
    m_gridToExcel = reinterpret_cast<GridToExcelFn>(m_lib.resolve("GridToExcel"));
    m_doSouboru = reinterpret_cast<GridToExcelSouborFn>(m_lib.resolve("GridToExcelSoubor"));
    QVERIFY(m_gridToExcel && m_doSouboru);
}

// Makes a fresh grid for each test and destroys the previous one, so a returned pointer is valid
// until the next call. The grid does not own the model, which is a local variable of the test.
QTableView *TestTabulky::mrizka(QAbstractItemModel *model)
{
    m_grid = std::make_unique<QTableView>();
    m_grid->setModel(model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->resize(600, 300);
    return m_grid.get();
}

void TestTabulky::exportsEveryRowOfAnIndependentCopy()
{
    const int radku = 1234;
    ModelSKopii model(radku, 100);
    QTableView *grid = mrizka(&model);
    grid->setColumnHidden(Klic, true);
    grid->horizontalHeader()->moveSection(Pocet, Nazev); // shown as: date, count, name, amount
    // Row 7 is current and row 9 is selected as well, so the checks after the export notice if
    // either one is lost.
    grid->setCurrentIndex(model.index(7, Castka));
    grid->selectionModel()->select(model.index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const int drzenoPred = model.rowCount();
    const QModelIndexList vybranoPred = grid->selectionModel()->selectedIndexes();

    const QString soubor = m_dir.filePath(QStringLiteral("Přehled plateb.xlsx"));
    QVERIFY(m_doSouboru(grid, soubor.toStdU16String().c_str()));

    // The grid and its model as they were; the copy streamed one batch at a time, then freed.
    QCOMPARE(model.rowCount(), drzenoPred);
    QCOMPARE(grid->currentIndex(), model.index(7, Castka));
    QCOMPARE(grid->selectionModel()->selectedIndexes(), vybranoPred);
    QCOMPARE(model.m_pocetKopii, 1);
    QVERIFY(model.m_kopieZnicena);

    XlsxObsah x;
    QVERIFY(x.nacti(soubor));
    QCOMPARE(x.radku, radku + 1);
    QCOMPARE(x.bunky.value("A1").hodnota, QStringLiteral("Datum úhrady"));
    QCOMPARE(x.bunky.value("B1").hodnota, QStringLiteral("Počet"));
    QCOMPARE(x.bunky.value("C1").hodnota, QStringLiteral("Název"));
    QCOMPARE(x.bunky.value("D1").hodnota, QStringLiteral("Částka"));
    QVERIFY(!x.bunky.contains("E1")); // the hidden key column
    QCOMPARE(x.pane.value("ySplit"), QStringLiteral("1"));
    QCOMPARE(x.pane.value("state"), QStringLiteral("frozen"));

    // Rows from every batch, the last included: a payment row and a total row.
    for (int row : {1, 2, 5, 733, radku - 1}) {
        // The header takes sheet row 1, so result row 0 is sheet row 2 and the last one, 1233, is
        // sheet row 1235.
        const int r = row + 2;
        const QString ctx = QStringLiteral("row %1").arg(row);
        // Column D after the move is the amount: for row 5 it is 5 * 1000.25 - 300 = 4701.25.
        QCOMPARE(x.bunky.value(bunka(3, r)).hodnota.toDouble(), row * 1000.25 - 300);
        QCOMPARE(x.format(bunka(3, r)), kFormatPenez);
        QCOMPARE(x.bunky.value(bunka(1, r)).hodnota, QString::number(row));
        QCOMPARE(x.bunky.value(bunka(2, r)).hodnota, surovaHodnota(row, Nazev).toString());
        QCOMPARE(x.tucne(bunka(3, r)), jeSoucet(row));
        // Totals are opaque blue, written as alpha, red, green, blue. In other rows the font must
        // name no colour.
        QCOMPARE(x.barva(bunka(2, r)), jeSoucet(row) ? QStringLiteral("FF0000FF") : QString());
        if (jeSoucet(row)) {
            QVERIFY2(x.bunky.value(bunka(0, r)).hodnota.isEmpty(), qPrintable(ctx));
        } else {
            QCOMPARE(x.bunky.value(bunka(0, r)).hodnota, serioveCislo(kPrvniDen.addDays(row)));
            QCOMPARE(x.format(bunka(0, r)), QStringLiteral("d.m.yyyy"));
        }
    }
    // One batch at most at any moment. A copy that kept its rows would reach 1234.
    QCOMPARE(model.m_nejvicDrzenychKopii, 100);
    // Widths fit the texts: the long names wider than the counts.
    QCOMPARE(x.sirky.size(), 4);
    QVERIFY(x.sirky.at(2) > x.sirky.at(1));
}

void TestTabulky::fetchesTheRestIntoAModelWithoutACopy()
{
    // This model has no kopieProExport(), so the export has to fetch the remaining 350 rows into
    // the model behind the grid.
    ModelNaVyzadani model(450, 100);
    QTableView *grid = mrizka(&model);
    grid->setCurrentIndex(model.index(42, Nazev));

    const QString soubor = m_dir.filePath(QStringLiteral("bez kopie.xlsx"));
    QVERIFY(m_doSouboru(grid, soubor.toStdU16String().c_str()));

    QCOMPARE(grid->currentIndex(), model.index(42, Nazev));
    QCOMPARE(model.rowCount(), 450); // the grid now holds the whole result
    XlsxObsah x;
    QVERIFY(x.nacti(soubor));
    QCOMPARE(x.radku, 451);
    // Row 449, the last one, is on sheet row 451. No column is hidden or moved here, so the key is
    // in column E.
    QCOMPARE(x.bunky.value("B451").hodnota, surovaHodnota(449, Nazev).toString());
    QCOMPARE(x.bunky.value("E451").hodnota, QString::number(100449));
}

// The overview's copying model, filled from a result made by hand instead of a query.
struct ModelZVysledku : PrehledModelKopie
{
    using PrehledModelKopie::nastavData;
};

void TestTabulky::exportsAnOverviewModel()
{
    ModelZVysledku model;
    model.pridejSloupec({QStringLiteral("DATUM"), QStringLiteral("Datum"), Qt::AlignLeft, {}});
    model.pridejSloupec({QStringLiteral("NAZEV"), QStringLiteral("Název"), Qt::AlignLeft, {}});
    // The formatter is what sets this column apart from the next: FormatujCenu must lead to the
    // currency format, Formatuj2Desetiny to plain two decimals.
    model.pridejSloupec({QStringLiteral("CENA"), QStringLiteral("Cena"), Qt::AlignRight, FormatujCenu});
    model.pridejSloupec({QStringLiteral("SPOTREBA"), QStringLiteral("Spotřeba"), Qt::AlignRight, Formatuj2Desetiny});
    QueryResult vysledek;
    vysledek.setColumns(
            {QStringLiteral("DATUM"), QStringLiteral("NAZEV"), QStringLiteral("CENA"), QStringLiteral("SPOTREBA")});
    vysledek.rows.append({QDate(2023, 12, 31), QStringLiteral("Žluťoučký kůň"), 1234567.5, 7.35});
    // Characters with a meaning in XML must come back unchanged, and a null price must give an
    // empty cell, not a zero.
    vysledek.rows.append({QVariant(QMetaType::fromType<QDate>()), QStringLiteral("<&\"'>"),
                          QVariant(QMetaType::fromType<double>()), 0.0});
    model.nastavData(vysledek);
    QTableView *grid = mrizka(&model);
    grid->setCurrentIndex(model.index(1, 1));

    const QString soubor = m_dir.filePath(QStringLiteral("prehled.xlsx"));
    QVERIFY(m_doSouboru(grid, soubor.toStdU16String().c_str()));

    QCOMPARE(grid->currentIndex(), model.index(1, 1));
    XlsxObsah x;
    QVERIFY(x.nacti(soubor));
    QCOMPARE(x.radku, 3);
    QCOMPARE(x.bunky.value("A2").hodnota, serioveCislo(QDate(2023, 12, 31)));
    QCOMPARE(x.format("A2"), QStringLiteral("d.m.yyyy"));
    QCOMPARE(x.bunky.value("B2").hodnota, QStringLiteral("Žluťoučký kůň"));
    // Stored with a decimal point and no grouping although the locale is Czech; the look comes
    // from the cell format alone.
    QCOMPARE(x.bunky.value("C2").hodnota, QStringLiteral("1234567.5"));
    QCOMPARE(x.format("C2"), kFormatPenez);
    QCOMPARE(x.bunky.value("D2").hodnota, QStringLiteral("7.35"));
    QCOMPARE(x.format("D2"), QStringLiteral("#,##0.00"));
    QVERIFY(!x.tucne("C2"));
    QCOMPARE(x.bunky.value("B3").hodnota, QStringLiteral("<&\"'>"));
    QVERIFY(x.bunky.value("C3").hodnota.isEmpty());
}

void TestTabulky::failureIsReportedAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<bool>("bezKopie");
    // Rows the copy delivers before its connection breaks; 0 means it does not break.
    QTest::addColumn<int>("chybaPo");
    QTest::addColumn<QString>("zprava");
    QTest::newRow("missing folder") << "chybi/vystup.xlsx" << false << 0 << "nelze zapisovat";
    QTest::newRow("no copy") << "stary.xlsx" << true << 0 << "Data přehledu se nepodařilo načíst.";
    QTest::newRow("read fails part-way") << "stary.xlsx" << false << 300 << "Spojení s databází bylo přerušeno.";
}

void TestTabulky::failureIsReportedAndKeepsTheOldFile()
{
    QFETCH(QString, soubor);
    QFETCH(bool, bezKopie);
    QFETCH(int, chybaPo);
    QFETCH(QString, zprava);
    const QString cesta = m_dir.filePath(soubor);
    QFile stary(cesta);
    // In the "missing folder" row there is no place for an old file, so none is made. In the
    // others, opening for writing truncates, so each row starts with exactly "old".
    if (QDir(QFileInfo(cesta).path()).exists()) {
        QVERIFY(stary.open(QIODevice::WriteOnly));
        stary.write("old");
        stary.close();
    }
    ModelSKopii model(500, 100);
    model.m_bezKopie = bezKopie;
    model.m_chybaKopiePo = chybaPo;
    QTableView *grid = mrizka(&model);

    QString text;
    QString titulek;
    // The box is only read here and the texts are compared after the call, because a failed check
    // inside the handler leaves the handler and not the test.
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        titulek = box->windowTitle();
        text = box->text();
        box->accept();
    });
    QVERIFY(!m_doSouboru(grid, cesta.toStdU16String().c_str()));
    QCOMPARE(titulek, QStringLiteral("Upozornění"));
    QVERIFY2(text.startsWith(QStringLiteral("Export do Excelu se nepodařil.")), qPrintable(text));
    QVERIFY2(text.contains(zprava), qPrintable(text));
    // Skipped for the missing folder. Otherwise the failed export must have left the old content
    // untouched.
    if (stary.exists()) {
        QVERIFY(stary.open(QIODevice::ReadOnly));
        QCOMPARE(stary.readAll(), QByteArray("old"));
    }
    // Nothing half-written stays in the folder.
    const QStringList zbytky = QDir(m_dir.path()).entryList({QStringLiteral(".*.xlsx.*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(zbytky.isEmpty(), qPrintable(zbytky.join(", ")));
}

void TestTabulky::dialogOffersTheDocumentsFolder()
{
    const QString domov = m_dir.filePath(QStringLiteral("domov"));
    const QString dokumenty = domov + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(dokumenty));
    // With HOME moved and no XDG_CONFIG_HOME, Qt finds no user-dirs file and falls back to
    // Documents under HOME. The change lasts for the rest of the process, which is harmless as
    // this is the last test.
    qputenv("HOME", QFile::encodeName(domov));
    qunsetenv("XDG_CONFIG_HOME");
    ModelSKopii model(20, 100);
    QTableView *grid = mrizka(&model);
    // Day and month have no leading zeros: 5 March 2024 gives 5.3.2024.
    const QString nazev
            = QStringLiteral("Přehled plateb %1.xlsx").arg(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));

    // Cancelled: nothing written.
    whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    // A cancelled dialog also returns false. The folder must still be empty, so the file found at
    // the end can only come from the second call.
    QVERIFY(!m_gridToExcel(grid));
    QVERIFY(QDir(dokumenty).isEmpty());

    QString slozka;
    QStringList vybrano;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        // Read before Return closes the dialog, to see what it offered without any input.
        slozka = dialog->directory().absolutePath();
        vybrano = dialog->selectedFiles();
        // Without a focused child the key goes to the dialog itself.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
    });
    QVERIFY(m_gridToExcel(grid));
    QCOMPARE(slozka, QDir(dokumenty).absolutePath());
    QCOMPARE(vybrano, QStringList{QDir(dokumenty).filePath(nazev)});
    QVERIFY(QFile::exists(QDir(dokumenty).filePath(nazev)));
}

QTEST_MAIN(TestTabulky)
#include "tst_tabulky.moc"
