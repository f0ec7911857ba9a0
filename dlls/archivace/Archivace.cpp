/*
 * Backs up and restores a database file reached by its path, using ServiceManager for the
 * transfer. A backup gets a time-stamped name and is kept only when its header passes jeZaloha. A
 * restore checks the header, restores into a side file, reads the schema version over a Qt SQL
 * connection, compares it with the program's version and only then renames the side file over the
 * target. The version limit is shared by the whole process, so nastavVerziProgramu has to run
 * before a restore if newer backups are to be refused. Failures return false and put the reason
 * into chyba when the caller passed one.
 */
#include "dlls/archivace/Archivace.h"

#include "dlls/archivace/ChybaServeru.h"
#include "dlls/archivace/ServiceManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// A logical backup opens with the backup record (0) and its format attribute (2, four bytes).
constexpr char recordBackup = 0;
constexpr char attributeFormat = 2;
// One record byte, one attribute byte, one length byte and the four bytes of the value.
constexpr int headerSize = 7;

int verzeProgramu = 0;

void nastavChybu(QString *chyba, const QString &text)
{
    if (chyba)
        *chyba = text;
}

} // namespace

QString Archivace::nazevZalohy(const QString &databaseFile, const QDateTime &kdy, const QString &znacka)
{
    // completeBaseName drops just the last suffix, so "firma.2024.fdb" keeps "firma.2024" in the
    // name.
    return QFileInfo(databaseFile).completeBaseName() + QLatin1Char('_')
           + (znacka.isEmpty() ? QString() : znacka + QLatin1Char('_'))
           + kdy.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QStringLiteral(".fbk");
}

QString Archivace::vychoziAdresar(const QString &databaseFile)
{
    // For /ucty/data/hospodar.fdb this gives /ucty/Zalohy/, with the slash at the end.
    QDir data = QFileInfo(databaseFile).absoluteDir();
    data.cdUp();
    return data.absoluteFilePath(QStringLiteral("Zalohy")) + QLatin1Char('/');
}

bool Archivace::zalohuj(const QString &databaseFile, const QString &adresar, QString *soubor, QString *chyba,
                        const QString &znacka)
{
    if (!QFileInfo(databaseFile).isFile()) {
        nastavChybu(chyba, QStringLiteral("Databáze %1 neexistuje.").arg(databaseFile));
        return false;
    }
    if (!QDir().mkpath(adresar)) {
        nastavChybu(chyba, QStringLiteral("Nepodařilo se vytvořit adresář %1.").arg(adresar));
        return false;
    }
    const QString cesta
            = QDir(adresar).absoluteFilePath(nazevZalohy(databaseFile, QDateTime::currentDateTime(), znacka));
    // Names differ by the second, so a second backup within the same second stops here. This also
    // keeps the removal below from deleting an earlier backup.
    if (QFileInfo::exists(cesta)) {
        nastavChybu(chyba, QStringLiteral("Záloha %1 již existuje.").arg(cesta));
        return false;
    }
    if (!ServiceManager::backup(databaseFile, cesta, chyba) || !jeZaloha(cesta)) {
        // A failed header check brings no text of its own, so the reason is filled in here; a text
        // already present from the service is kept.
        if (chyba && chyba->isEmpty())
            *chyba = QStringLiteral("Soubor %1 není platná záloha.").arg(cesta);
        QFile::remove(cesta);
        return false;
    }
    if (soubor)
        *soubor = cesta;
    return true;
}

bool Archivace::jeZaloha(const QString &soubor)
{
    QFile file(soubor);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize || header.at(0) != recordBackup || header.at(1) != attributeFormat
        || header.at(2) != 4)
        return false;
    // The value is stored with its low byte first: 10, 0, 0, 0 reads as format 10. The casts to
    // quint8 keep bytes above 127 from turning negative. The two high bytes must be zero, so
    // formats 1 to 65535 pass, and a file that ends right after the header is refused.
    const int format = quint8(header.at(3)) | quint8(header.at(4)) << 8;
    return format > 0 && header.at(5) == 0 && header.at(6) == 0 && file.size() > headerSize;
}

bool Archivace::obnov(const QString &zaloha, const QString &cil, QString *chyba)
{
    if (!jeZaloha(zaloha)) {
        // The notice names the file already; the reason need not name it again.
        nastavChybu(chyba, QStringLiteral("Vybraný soubor není záloha databáze (nebo je poškozený)."));
        return false;
    }
    // The side file lies in the target's own directory, so the final rename stays within one file
    // system.
    const QString novy = cil + QStringLiteral(".obnova");
    QFile::remove(novy); // a leftover of an interrupted restore
    int verze = 0;
    if (!ServiceManager::restore(zaloha, novy, chyba) || !ctiVerzi(novy, &verze, chyba)) {
        QFile::remove(novy);
        return false;
    }
    if (const QString novejsi = chybaVerze(verze); !novejsi.isEmpty()) {
        nastavChybu(chyba, novejsi);
        QFile::remove(novy);
        return false;
    }
    // One step that puts the checked copy in place of the database, whether one exists or not.
    if (std::rename(QFile::encodeName(novy).constData(), QFile::encodeName(cil).constData()) != 0) {
        nastavChybu(chyba, QStringLiteral("Nepodařilo se přejmenovat %1 na %2.").arg(novy, cil));
        QFile::remove(novy);
        return false;
    }
    return true;
}

bool Archivace::ctiVerzi(const QString &databaseFile, int *verze, QString *chyba)
{
    const QString jmeno = QStringLiteral("archivace-kontrola");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), jmeno);
        db.setDatabaseName(databaseFile);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (db.open()) {
            QSqlQuery query(db);
            // max() returns a row even from an empty table, with NULL in it, so the null test is
            // what detects a missing version.
            if (query.exec(QStringLiteral("SELECT max(verze) FROM verze")) && query.next()
                && !query.value(0).isNull()) {
                *verze = query.value(0).toInt();
                ok = true;
            } else {
                nastavChybu(chyba, ChybaServeru::sEnginem(QStringLiteral("V obnovené databázi chybí údaj o verzi: "
                                                                         "záloha není zálohou tohoto programu "
                                                                         "nebo je poškozená."),
                                                          query.lastError().text()));
            }
        } else {
            nastavChybu(chyba, ChybaServeru::sEnginem(QStringLiteral("Obnovenou databázi se nepodařilo otevřít."),
                                                      db.lastError().text()));
        }
        db.close();
    }
    // The block above has ended, so its QSqlDatabase and QSqlQuery objects are gone. Qt requires
    // that before a connection is removed; otherwise it warns that the connection is still in use.
    QSqlDatabase::removeDatabase(jmeno);
    return ok;
}

void Archivace::nastavVerziProgramu(int verze)
{
    verzeProgramu = verze;
}

QString Archivace::chybaVerze(int verze)
{
    // With the limit set to 5, versions up to 5 return an empty text and 6 returns the refusal.
    if (verzeProgramu <= 0 || verze <= verzeProgramu)
        return {};
    return QStringLiteral("Záloha je z novější verze programu (databáze verze %1, tento program zná nejvýše verzi "
                          "%2). Databáze nebyla nahrazena; zálohu obnovte novější verzí programu.")
            .arg(verze)
            .arg(verzeProgramu);
}
