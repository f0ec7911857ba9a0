// The entries of archivace.so: the user picks the backup folder or the backup file in a
// dialog, the work itself is Archivace's. Both answer false on any failure.
#include "dlls/archivace/Archivace.h"
#include "dlls/archivace/ArchivaceNaServeru.h"
#include "dlls/include/archivace_api.h"
#include "dlls/include/dll_entry.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>
#include <type_traits>

namespace {

// Reads up to the terminating zero. A null pointer becomes an empty string, so the entries can
// pass on optional arguments such as the tag or the login without a check of their own.
QString zRetezce(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Widgets need a QApplication. With no application object, or only a QCoreApplication, the cast
// gives null and the entries with dialogs return false before they open one.
bool lzeZobrazit()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The dialogs are Qt's own, so that they look alike everywhere and keys work the same in them.
QFileDialog::Options volby()
{
    return QFileDialog::DontUseNativeDialog;
}

// Returns an empty string when the user closes the dialog without choosing; the callers take that
// as a cancel.
QString vyberAdresar(const QString &start)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                             QStringLiteral("Adresář pro zálohu databáze"), start,
                                             volby() | QFileDialog::ShowDirsOnly);
}

QString vyberZalohu(const QString &start)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Obnovení databáze ze zálohy"),
                                        start, QStringLiteral("Zálohy databáze (*.fbk)"), nullptr, volby());
}

// A notice; the engine's own words, when there are any, folded under "Podrobnosti".
void oznam(const QString &text, const QString &podrobnosti = QString())
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Upozornění"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("&Budiž"));
    box.setDetailedText(podrobnosti);
    box.exec();
}

// The operation with the reason in Czech; the engine's own words only as the details.
void oznamChybu(const QString &text, const QString &chyba)
{
    // Without the separator indexOf gives -1, and left(-1) returns the whole text, so everything
    // is shown as the reason and the details stay empty. With a separator of 2 characters at
    // position 30, the reason is the first 30 characters and the details start at 32.
    const qsizetype engine = chyba.indexOf(ChybaServeru::oddelovacEnginu());
    oznam(text + QStringLiteral("\n\n") + chyba.left(engine),
          engine >= 0 ? chyba.mid(engine + ChybaServeru::oddelovacEnginu().size()) : QString());
}

// An existing database is replaced only on a question whose default answer keeps it.
bool smiPrepsat(const QString &cil)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Informace"),
                    QStringLiteral("Databáze %1 již existuje. Obnova ji nahradí zálohou: vše, co bylo zapsáno po "
                                   "vytvoření zálohy, bude ztraceno.\n\nOpravdu ji chcete nahradit zálohou?")
                            .arg(cil),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::No);
    // Escape and closing the window count as No, so only a press of Yes lets the database be
    // replaced.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// "host/port" and the login into the server's description; no port means the usual one.
ServerFirebirdu server(const char16_t *server, const char16_t *user, const char16_t *password)
{
    ServerFirebirdu s;
    const QString text = zRetezce(server).trimmed();
    // "doma/3051" splits at position 4 into host "doma" and port 3051. Plain "doma" has no slash,
    // so `ok` stays false, the whole text is the host and the port keeps its default of 3050.
    const qsizetype lomitko = text.lastIndexOf(QLatin1Char('/'));
    bool ok = false;
    const int port = lomitko > 0 ? text.mid(lomitko + 1).toInt(&ok) : 0;
    s.host = ok ? text.left(lomitko) : text;
    // "doma/0" does parse, so the host is still cut at the slash, but a port that is not positive
    // leaves the default in place.
    if (ok && port > 0)
        s.port = port;
    s.uzivatel = zRetezce(user);
    s.heslo = zRetezce(password);
    return s;
}

// The backup folder of this computer: the last one used, else the usual one when it is there.
QString pocatecniAdresar(const QString &folder)
{
    // A folder that no longer exists, or a path that names a file, also falls back to the home
    // directory.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// Copies the chosen folder back to the caller; false when it does not fit.
bool vratAdresar(const QString &adresar, char16_t *folder, int capacity)
{
    // The capacity counts UTF-16 units including the terminating zero: a buffer of 10 takes at
    // most 9. A text of exactly the capacity is refused, and the buffer is then left untouched.
    if (adresar.size() >= capacity)
        return false;
    std::memcpy(folder, adresar.utf16(), adresar.size() * sizeof(char16_t));
    folder[adresar.size()] = u'\0';
    return true;
}

// Takes its argument by value, so the caller's string stays as it was; a path that already ends
// with a slash is not given a second one.
QString sLomitkem(QString adresar)
{
    if (!adresar.endsWith(QLatin1Char('/')))
        adresar += QLatin1Char('/');
    return adresar;
}

} // namespace

// `folder` works both ways: on entry it is where the dialog starts, and on success it receives the
// chosen folder with a closing slash. On failure or cancel it is not written. `cancelled` may be
// null; it becomes true only when the user leaves the folder dialog without a choice, which tells
// a cancel from the other reasons for false.
HOSPODAR_DLL_ENTRY bool ZalohujDB(const char16_t *databaseFile, char16_t *folder, int capacity, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!databaseFile || !folder || capacity <= 0 || !lzeZobrazit())
        return false;
    const QString databaze = zRetezce(databaseFile);
    // A missing database is said before a folder is asked for.
    if (!QFileInfo::exists(databaze)) {
        oznam(QStringLiteral("Databáze %1 neexistuje, není co zálohovat.").arg(QDir::toNativeSeparators(databaze)));
        return false;
    }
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
    // Checked before the backup starts, with the slash already added, so that no backup is made
    // whose folder could not be handed back. The copy at the end relies on this check.
    if (adresar.size() >= capacity)
        return false;

    QString soubor;
    QString chyba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Archivace::zalohuj(databaze, adresar, &soubor, &chyba);
    // Restored before the result is looked at, so a notice of failure does not appear under the
    // wait cursor. Each override needs its own restore, because Qt keeps them on a stack.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        oznamChybu(QStringLiteral("Zálohu databáze se nepodařilo vytvořit."), chyba);
        return false;
    }
    std::memcpy(folder, adresar.utf16(), adresar.size() * sizeof(char16_t));
    folder[adresar.size()] = u'\0';
    return true;
}

// `folder` is only the starting point of the dialog and may be null. The user's No to the
// replacement returns false without a notice, just as leaving the file dialog does.
HOSPODAR_DLL_ENTRY bool ObnovDB(const char16_t *baseName, const char16_t *folder, const char16_t *targetFolder)
{
    if (!baseName || !targetFolder || !lzeZobrazit())
        return false;
    QString cilovyAdresar = zRetezce(targetFolder);
    if (!cilovyAdresar.endsWith(QLatin1Char('/')))
        cilovyAdresar += QLatin1Char('/');
    // The target is built from its parts: folder "/data" and name "sklad" give "/data/sklad.fdb".
    const QString cil = cilovyAdresar + zRetezce(baseName) + QStringLiteral(".fdb");
    QString start = zRetezce(folder);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = Archivace::vychoziAdresar(cil);

    const QString zaloha = vyberZalohu(start);
    if (zaloha.isEmpty())
        return false;
    // A file that is no backup is refused before anything is asked.
    if (!Archivace::jeZaloha(zaloha)) {
        oznamChybu(QStringLiteral("Databázi se nepodařilo obnovit ze zálohy %1.").arg(zaloha),
                   QStringLiteral("Vybraný soubor není záloha databáze (nebo je poškozený)."));
        return false;
    }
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

// The database path belongs to the server, so its existence is not tested here as a local file
// would be; a wrong path comes back as an error of the backup. A null user or password is passed
// on as an empty text.
HOSPODAR_DLL_ENTRY bool ZalohujDBServer(const char16_t *serverName, const char16_t *databasePath, const char16_t *user,
                                        const char16_t *password, char16_t *folder, int capacity, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!serverName || !databasePath || !folder || capacity <= 0 || !lzeZobrazit())
        return false;
    const QString adresar = vyberAdresar(pocatecniAdresar(zRetezce(folder)));
    if (adresar.isEmpty()) {
        if (cancelled)
            *cancelled = true;
        return false;
    }
    const ArchivaceNaServeru archivace(server(serverName, user, password), zRetezce(databasePath));
    QString chyba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = archivace.zalohuj(sLomitkem(adresar), nullptr, &chyba);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        oznamChybu(QStringLiteral("Zálohu databáze se nepodařilo vytvořit."), chyba);
        return false;
    }
    return vratAdresar(sLomitkem(adresar), folder, capacity);
}

// Asks the server whether the database exists before restoring, because the question about
// replacing it depends on the answer. The wait cursor is set separately for the two server steps,
// so the question between them has the normal one.
HOSPODAR_DLL_ENTRY bool ObnovDBServer(const char16_t *serverName, const char16_t *databasePath, const char16_t *user,
                                      const char16_t *password, const char16_t *folder)
{
    if (!serverName || !databasePath || !lzeZobrazit())
        return false;
    const QString zaloha = vyberZalohu(pocatecniAdresar(zRetezce(folder)));
    if (zaloha.isEmpty())
        return false;
    const ServerFirebirdu s = server(serverName, user, password);
    const QString cesta = zRetezce(databasePath).trimmed();
    const ArchivaceNaServeru archivace(s, cesta);
    QString chyba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool existuje = archivace.existuje(&chyba);
    QApplication::restoreOverrideCursor();
    // The error text is tested before `existuje`: when the check itself failed, its answer says
    // nothing about the database, and the restore must not go on as if the target were free.
    if (!chyba.isEmpty()) {
        oznamChybu(QStringLiteral("Databázi se nepodařilo obnovit ze zálohy %1.").arg(zaloha), chyba);
        return false;
    }
    if (existuje && !smiPrepsat(QStringLiteral("%1 na serveru %2").arg(cesta, s.popis())))
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = archivace.obnov(zaloha, &chyba);
    QApplication::restoreOverrideCursor();
    if (!ok)
        oznamChybu(QStringLiteral("Databázi se nepodařilo obnovit ze zálohy %1.").arg(zaloha), chyba);
    return ok;
}

// Opens no dialog and needs no QApplication. `result` receives the text from `soubor` on success
// and the error text on failure, so the returned value decides how to read it. When an argument is
// refused at the start, `result` is not written.
HOSPODAR_DLL_ENTRY bool ZalohujDBTicho(const char16_t *databaseFile, const char16_t *folder, const char16_t *tag,
                                       char16_t *result, int capacity)
{
    if (!databaseFile || !folder || !result || capacity <= 0)
        return false;
    QString soubor;
    QString chyba;
    const bool ok
            = Archivace::zalohuj(zRetezce(databaseFile), sLomitkem(zRetezce(folder)), &soubor, &chyba, zRetezce(tag));
    // Cut to leave room for the terminating zero: a capacity of 260 keeps at most 259 units, and a
    // capacity of 1 gives an empty string. The copy therefore fits, and its return value needs no
    // check.
    vratAdresar((ok ? soubor : chyba).left(capacity - 1), result, capacity);
    return ok;
}

// Follows the same contract for `result` as the silent local backup, with the database reached
// through the server's login; `folder` gets its closing slash here.
HOSPODAR_DLL_ENTRY bool ZalohujDBServerTicho(const char16_t *serverName, const char16_t *databasePath,
                                             const char16_t *user, const char16_t *password, const char16_t *folder,
                                             const char16_t *tag, char16_t *result, int capacity)
{
    if (!serverName || !databasePath || !folder || !result || capacity <= 0)
        return false;
    const ArchivaceNaServeru archivace(server(serverName, user, password), zRetezce(databasePath));
    QString soubor;
    QString chyba;
    const bool ok = archivace.zalohuj(sLomitkem(zRetezce(folder)), &soubor, &chyba, zRetezce(tag));
    vratAdresar((ok ? soubor : chyba).left(capacity - 1), result, capacity);
    return ok;
}

HOSPODAR_DLL_ENTRY void NastavVerziProgramu(int verze)
{
    Archivace::nastavVerziProgramu(verze);
}

// Each entry must have exactly the type of its function pointer alias. A changed parameter or
// return type stops the build here, before a caller using the alias could call the entry with the
// wrong arguments.
static_assert(std::is_same_v<decltype(&NastavVerziProgramu), NastavVerziProgramuFn>);
static_assert(std::is_same_v<decltype(&ZalohujDB), ZalohujDBFn>);
static_assert(std::is_same_v<decltype(&ZalohujDBTicho), ZalohujDBTichoFn>);
static_assert(std::is_same_v<decltype(&ZalohujDBServerTicho), ZalohujDBServerTichoFn>);
static_assert(std::is_same_v<decltype(&ZalohujDBServer), ZalohujDBServerFn>);
static_assert(std::is_same_v<decltype(&ObnovDBServer), ObnovDBServerFn>);
static_assert(std::is_same_v<decltype(&ObnovDB), ObnovDBFn>);
