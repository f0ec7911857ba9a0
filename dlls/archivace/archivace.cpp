// The entries of archivace.so: the user picks the backup folder or the backup file in a
// dialog, the work itself is Archivace's. Both answer false on any failure.
#include "Archivace.h"
#include "archivace_api.h"
#include "dll_entry.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>
#include <type_traits>

namespace {

QString zRetezce(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

bool lzeZobrazit()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The dialogs are Qt's own, so that they look alike everywhere and keys work the same in them.
QFileDialog::Options volby()
{
    return QFileDialog::DontUseNativeDialog;
}

QString vyberAdresar(const QString &start)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QStringLiteral("Adresář pro zálohu databáze"),
                                             start, volby() | QFileDialog::ShowDirsOnly);
}

QString vyberZalohu(const QString &start)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Obnovení databáze ze zálohy"), start,
                                        QStringLiteral("Zálohy databáze (*.fbk)"), nullptr, volby());
}

void oznamChybu(const QString &text, const QString &chyba)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Upozornění"), text + QStringLiteral("\n\n") + chyba,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("&Budiž"));
    box.exec();
}

// An existing database is replaced only on a question whose default answer keeps it.
bool smiPrepsat(const QString &cil)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Informace"),
                    QStringLiteral("Databáze %1 již existuje. Opravdu ji chcete nahradit zálohou?").arg(cil),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

HOSPODAR_DLL_ENTRY bool ZalohujDB(const char16_t *databaseFile, char16_t *folder, int capacity, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!databaseFile || !folder || capacity <= 0 || !lzeZobrazit())
        return false;
    const QString databaze = zRetezce(databaseFile);
    QString start = zRetezce(folder);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = Archivace::vychoziAdresar(databaze);

    QString adresar = vyberAdresar(start);
    if (adresar.isEmpty()) {
        if (cancelled)
            *cancelled = true;
        return false;
    }
    if (!adresar.endsWith(QLatin1Char('/')))
        adresar += QLatin1Char('/');
    if (adresar.size() >= capacity)
        return false;

    QString soubor;
    QString chyba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Archivace::zalohuj(databaze, adresar, &soubor, &chyba);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        oznamChybu(QStringLiteral("Zálohu databáze se nepodařilo vytvořit."), chyba);
        return false;
    }
    std::memcpy(folder, adresar.utf16(), adresar.size() * sizeof(char16_t));
    folder[adresar.size()] = u'\0';
    return true;
}

HOSPODAR_DLL_ENTRY bool ObnovDB(const char16_t *baseName, const char16_t *folder, const char16_t *targetFolder)
{
    if (!baseName || !targetFolder || !lzeZobrazit())
        return false;
    QString cilovyAdresar = zRetezce(targetFolder);
    if (!cilovyAdresar.endsWith(QLatin1Char('/')))
        cilovyAdresar += QLatin1Char('/');
    const QString cil = cilovyAdresar + zRetezce(baseName) + QStringLiteral(".fdb");
    QString start = zRetezce(folder);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = Archivace::vychoziAdresar(cil);

    const QString zaloha = vyberZalohu(start);
    if (zaloha.isEmpty())
        return false;
    if (QFileInfo::exists(cil) && !smiPrepsat(cil))
        return false;

    QString chyba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Archivace::obnov(zaloha, cil, &chyba);
    QApplication::restoreOverrideCursor();
    if (!ok)
        oznamChybu(QStringLiteral("Databázi se nepodařilo obnovit ze zálohy %1.").arg(zaloha), chyba);
    return ok;
}

static_assert(std::is_same_v<decltype(&ZalohujDB), ZalohujDBFn>);
static_assert(std::is_same_v<decltype(&ObnovDB), ObnovDBFn>);
