// The entries of tabulky.so: the export of an overview grid to an .xlsx workbook.
#include "dlls/include/dll_entry.h"
#include "dlls/include/tabulky_api.h"
#include "dlls/tabulky/ExportMrizky.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTableView>
#include <type_traits>

namespace {

// The busy cursor while the workbook is written; gone before any message is shown.
class ZaneprazdnenyKurzor
{
public:
    // Qt keeps override cursors on a stack: the constructor pushes one and the destructor pops
    // one, so every object must end exactly once.
    ZaneprazdnenyKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ZaneprazdnenyKurzor() { QApplication::restoreOverrideCursor(); }
    ZaneprazdnenyKurzor(const ZaneprazdnenyKurzor &) = delete;
    ZaneprazdnenyKurzor &operator=(const ZaneprazdnenyKurzor &) = delete;
};

// Falls back to the home directory when the Documents folder is unknown or does not exist, so the
// dialog starts in a real place.
QString slozkaDokumentu()
{
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !dokumenty.isEmpty() && QDir(dokumenty).exists() ? dokumenty : QDir::homePath();
}

// An empty result means that the user cancelled; GridToExcel then returns false without a message.
QString zvolSoubor(QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Export do Excelu"), slozkaDokumentu(),
                       QStringLiteral("Sešit Excelu (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets one: "prehled" comes back as "prehled.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(navrhovanyNazev(QDate::currentDate()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Both entries end here after checking the grid, which must not be null: its window is the parent
// of the warning.
bool exportuj(QTableView *grid, const QString &fileName)
{
    ExportMrizky export_(grid);
    // Declared outside the inner block, because the result must outlive the cursor object.
    bool zapsano = false;
    {
        ZaneprazdnenyKurzor kurzor;
        zapsano = export_.uloz(fileName);
    }
    if (!zapsano)
        QMessageBox::warning(grid->window(), QStringLiteral("Upozornění"),
                             QStringLiteral("Export do Excelu se nepodařil.\n%1").arg(export_.chyba()));
    return zapsano;
}

} // namespace

// False covers both a cancelled dialog and a failed export; only the failure shows a warning.
HOSPODAR_DLL_ENTRY bool GridToExcel(QTableView *grid)
{
    if (!grid || !grid->model())
        return false;
    const QString fileName = zvolSoubor(grid->window());
    if (fileName.isEmpty())
        return false;
    return exportuj(grid, fileName);
}

// Skips the dialog and takes a null-terminated UTF-16 name; a null or empty one is refused without
// a message.
HOSPODAR_DLL_ENTRY bool GridToExcelSoubor(QTableView *grid, const char16_t *fileName)
{
    if (!grid || !grid->model() || !fileName || !*fileName)
        return false;
    return exportuj(grid, QString::fromUtf16(fileName));
}

// A changed signature of an entry stops the build here until it matches its pointer type again.
static_assert(std::is_same_v<decltype(&GridToExcel), GridToExcelFn>);
static_assert(std::is_same_v<decltype(&GridToExcelSoubor), GridToExcelSouborFn>);
