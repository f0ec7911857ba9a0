#include "Napoveda.h"

#include "HlavniOkno.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString manual = QStringLiteral("Napoveda/Hospodar.pdf");

} // namespace

QString Napoveda::souborNapovedy(const QString &adresarProgramu)
{
    const QString vPracovnimAdresari = QDir::current().absoluteFilePath(manual);
    const QString uProgramu = QDir::cleanPath(adresarProgramu + QStringLiteral("/../") + manual);
    if (!QFileInfo::exists(vPracovnimAdresari) && QFileInfo::exists(uProgramu))
        return uProgramu;
    return vPracovnimAdresari;
}

void Napoveda::rbn1HelpButtonClick(HlavniOkno &hlavni)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QDesktopServices::openUrl(QUrl::fromLocalFile(souborNapovedy(hlavni.AdresarProgramu)));
    QApplication::restoreOverrideCursor();
}

void Napoveda::actNapoveda_AboutExecute(HlavniOkno &hlavni)
{
    hlavni.knihovny().ZobrazAboutBox(
            QStringLiteral("Hospodar - Rodinný rozpočet přehledně"),
            QStringLiteral("Verze %1\n\nDomácí účetnictví: plánované i uhrazené platby, stavy účtů, "
                           "vývoj a sumarizace příjmů a výdajů, tankování vozidel a odečty měřičů energií.\n\n"
                           "Data jsou uložena v databázi Firebird v adresáři %2.")
                    .arg(HlavniOkno::TextVerze().mid(3), hlavni.AdresarDat));
}
