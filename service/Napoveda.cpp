/*
 * Finds the user manual and shows it, and fills the about box. The PDF normally goes to the
 * system's viewer; when the desktop names none and an HTML copy lies in the same folder, that copy
 * opens in a window of the program's own. The path from souborNapovedy serves both ways, since the
 * HTML is looked for beside the PDF it names.
 */
#include "service/Napoveda.h"

#include "frames/HlavniOkno.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Relative, because it is joined both to the working folder and to the folder above the program.
const QString manual = QStringLiteral("Napoveda/Hospodar.pdf");
// Where Debian's package puts the manual, seen from /usr/bin.
const QString manualDebianu = QStringLiteral("/../share/doc/hospodar/Hospodar.pdf");

// Whether the desktop names a program for PDF files: xdg-mime answers with its desktop entry,
// nothing when there is none, and is missing itself where no desktop tools are installed.
bool existujeProhlizecPdf()
{
    QProcess dotaz;
    dotaz.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // Waits three seconds at most, so a stuck tool cannot hold up the help. A tool that cannot be
    // started ends here as well and counts as no viewer.
    if (!dotaz.waitForFinished(3000)) {
        dotaz.kill();
        // Lets the killed process finish before its QProcess object goes.
        dotaz.waitForFinished();
        return false;
    }
    // The output decides too, as success with nothing but white space names no program.
    return dotaz.exitStatus() == QProcess::NormalExit && dotaz.exitCode() == 0
           && !dotaz.readAllStandardOutput().trimmed().isEmpty();
}

// The manual's HTML with its pictures, in a window of the program's own that stays open beside
// the work; asked for again, the open one comes forward.
void zobrazHtml(const QString &html, QWidget *owner)
{
    const QString jmeno = QStringLiteral("dlgNapoveda");
    // The open window is recognised by its object name among the owner's direct children, so the
    // name set below must stay the same. Without an owner there is nowhere to look, and a new
    // window is made.
    if (auto *otevrene = owner ? owner->findChild<QDialog *>(jmeno, Qt::FindDirectChildrenOnly) : nullptr) {
        // Also brings back a minimised window, which raise alone would not.
        otevrene->showNormal();
        otevrene->raise();
        otevrene->activateWindow();
        return;
    }
    auto *okno = new QDialog(owner);
    okno->setObjectName(jmeno);
    // Closing frees the window, so the next request finds none and builds a new one.
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setModal(false);
    okno->setWindowTitle(QStringLiteral("Hospodar – uživatelská příručka"));
    auto *text = new QTextBrowser(okno);
    text->setObjectName(QStringLiteral("tbNapoveda"));
    // Loaded by its address, not as bare text, so that relative links to the pictures resolve
    // against the manual's folder.
    text->setSource(QUrl::fromLocalFile(html));
    auto *tlacitka = new QDialogButtonBox(okno);
    QPushButton *zavrit = tlacitka->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    QObject::connect(zavrit, &QPushButton::clicked, okno, &QDialog::reject);
    auto *layout = new QVBoxLayout(okno);
    layout->addWidget(text);
    layout->addWidget(tlacitka);
    okno->resize(900, 700);
    okno->show();
    // The keys scroll the text at once, without a click into it.
    text->setFocus();
}

} // namespace

// The first existing file wins, the working folder before the installed places. For a program in
// /usr/bin the last candidate is /usr/share/doc/hospodar/Hospodar.pdf once cleanPath has resolved
// the "..".
QString Napoveda::souborNapovedy(const QString &adresarProgramu)
{
    const QString vPracovnimAdresari = QDir::current().absoluteFilePath(manual);
    const QStringList kandidati
            = {vPracovnimAdresari, QDir::cleanPath(adresarProgramu + QStringLiteral("/../") + manual),
               QDir::cleanPath(adresarProgramu + manualDebianu)};
    for (const QString &soubor : kandidati) {
        if (QFileInfo::exists(soubor))
            return soubor;
    }
    return vPracovnimAdresari;
}

void Napoveda::rbn1HelpButtonClick(HlavniOkno &hlavni)
{
    const QString pdf = souborNapovedy(hlavni.AdresarProgramu);
    const QString html = QFileInfo(pdf).path() + QStringLiteral("/Hospodar.html");
    // Covers the wait for the desktop's answer, and is taken back before the program's own window
    // opens.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The desktop is asked only when there is an HTML copy to fall back on; otherwise the answer
    // would change nothing.
    const bool vlastniOkno = QFileInfo::exists(html) && !existujeProhlizecPdf();
    if (!vlastniOkno)
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    QApplication::restoreOverrideCursor();
    if (vlastniOkno)
        zobrazHtml(html, hlavni.okno());
}

void Napoveda::actNapoveda_AboutExecute(HlavniOkno &hlavni)
{
    // The word "Verze" is written here, and mid(3) leaves out the first three characters of the
    // version text.
    hlavni.knihovny().ZobrazAboutBox(
            QStringLiteral("Hospodar - Rodinný rozpočet přehledně"),
            QStringLiteral("Verze %1\n\nDomácí účetnictví: plánované i uhrazené platby, stavy účtů, "
                           "vývoj a sumarizace příjmů a výdajů, tankování vozidel a odečty měřičů energií.\n\n"
                           "Data jsou uložena v databázi Firebird v adresáři %2.")
                    .arg(HlavniOkno::TextVerze().mid(3), hlavni.AdresarDat));
}
