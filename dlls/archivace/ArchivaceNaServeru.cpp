/*
 * Backs up and restores a database on a Firebird server while the backup file stays on this
 * computer. A backup is streamed into a newly created local file, which is kept only when the
 * service, the flush and the header check all succeed. A restore runs in stages: a trial restore
 * beside the database, a version check, a server-side copy of the old database, the final restore,
 * and the return of that copy if the final stage fails. The side paths are built from m_cesta, so
 * every restore of the same database reuses the same names. Errors travel as ChybaServeru and
 * become user text in the public methods.
 */
#include "dlls/archivace/ArchivaceNaServeru.h"

#include "dlls/archivace/Archivace.h"
#include "dlls/archivace/DatabazeNaServeru.h"
#include "dlls/archivace/ServiceManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void nastavChybu(QString *chyba, const QString &text)
{
    if (chyba)
        *chyba = text;
}

} // namespace

ArchivaceNaServeru::ArchivaceNaServeru(const ServerFirebirdu &server, const QString &cesta)
    : m_server(server), m_cesta(cesta.trimmed())
{ }

QString ArchivaceNaServeru::text(const ChybaServeru &chyba) const
{
    return chyba.text(m_server.popis(), m_cesta);
}

bool ArchivaceNaServeru::zalohuj(const QString &adresar, QString *soubor, QString *chyba, const QString &znacka) const
{
    if (!QDir().mkpath(adresar)) {
        nastavChybu(chyba, QStringLiteral("Nepodařilo se vytvořit adresář %1.").arg(adresar));
        return false;
    }
    const QString cesta
            = QDir(adresar).absoluteFilePath(Archivace::nazevZalohy(m_cesta, QDateTime::currentDateTime(), znacka));
    QFile file(cesta);
    if (file.exists()) {
        nastavChybu(chyba, QStringLiteral("Záloha %1 již existuje.").arg(cesta));
        return false;
    }
    // NewOnly makes the open fail if the file has appeared since the check above, so an existing
    // backup is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        nastavChybu(chyba, QStringLiteral("Nepodařilo se vytvořit soubor %1: %2").arg(cesta, file.errorString()));
        return false;
    }
    const ChybaServeru vysledek = ServiceManager::backup(m_server, m_cesta, file);
    // Flushing exposes a failed local write, and it puts the buffered bytes where jeZaloha, which
    // opens the path anew, can read them.
    const bool zapsano = file.flush();
    file.close();
    if (vysledek.je() || !zapsano || !Archivace::jeZaloha(cesta)) {
        if (vysledek.je())
            nastavChybu(chyba, text(vysledek));
        else
            nastavChybu(chyba, QStringLiteral("Soubor %1 není platná záloha.").arg(cesta));
        QFile::remove(cesta);
        return false;
    }
    if (soubor)
        *soubor = cesta;
    return true;
}

bool ArchivaceNaServeru::existuje(QString *chyba) const
{
    DatabazeNaServeru databaze(m_server, m_cesta);
    const ChybaServeru vysledek = databaze.pripoj();
    // The caller tells the outcomes apart by chyba: false with an empty text means the database is
    // missing, false with a text means the question could not be answered.
    if (vysledek.druh == ChybaServeru::Druh::chybiDatabaze) {
        nastavChybu(chyba, QString());
        return false;
    }
    nastavChybu(chyba, vysledek.je() ? text(vysledek) : QString());
    return !vysledek.je();
}

bool ArchivaceNaServeru::obnov(const QString &zaloha, QString *chyba) const
{
    if (!Archivace::jeZaloha(zaloha)) {
        nastavChybu(chyba, QStringLiteral("Vybraný soubor není záloha databáze (nebo je poškozený)."));
        return false;
    }
    // Whether the database is there, and whether someone else works in it right now.
    bool existujici = true;
    {
        DatabazeNaServeru databaze(m_server, m_cesta);
        int ostatni = 0;
        const ChybaServeru vysledek = databaze.ostatniPripojeni(&ostatni);
        if (vysledek.druh == ChybaServeru::Druh::chybiDatabaze) {
            // A missing database is no failure here. The flag skips the copy and its return, and
            // tells the final restore that there is nothing to replace.
            existujici = false;
        } else if (vysledek.je()) {
            nastavChybu(chyba, text(vysledek));
            return false;
        } else if (ostatni > 0) {
            nastavChybu(chyba, text({ChybaServeru::Druh::pouzivana, QString()}));
            return false;
        }
    }

    // The backup restored and read beside the database, which is not touched yet.
    const ChybaServeru docasnaObnova = obnovZeSouboru(zaloha, docasna(), true);
    // Only a failed restore needs its reason set here, since over() writes its own. In both cases
    // the trial database is dropped and the original has not been touched.
    if (docasnaObnova.je())
        nastavChybu(chyba, docasnaObnova.text(m_server.popis(), m_cesta));
    if (docasnaObnova.je() || !over(docasna(), chyba)) {
        DatabazeNaServeru(m_server, docasna()).smaz();
        return false;
    }

    // A copy of the database as it is, on the server, for the case the last step fails.
    if (existujici) {
        // Made only after the trial restore has proved readable. From the final restore on, this
        // copy is the way back to the old data.
        const ChybaServeru kopie = ServiceManager::backupOnServer(m_server, m_cesta, puvodni());
        if (kopie.je()) {
            nastavChybu(chyba,
                        QStringLiteral("Nepodařilo se zazálohovat původní databázi na serveru. %1").arg(text(kopie)));
            DatabazeNaServeru(m_server, docasna()).smaz();
            return false;
        }
    }

    // The server drops the old database only when nobody is attached to it; refused, the
    // old database has not been touched.
    const ChybaServeru obnova = obnovZeSouboru(zaloha, m_cesta, existujici);
    QString chybaObnovy = obnova.je() ? text(obnova) : QString();
    // The new database is read only after a successful restore; if that reading fails, over() puts
    // its reason into chybaObnovy.
    const bool ok = !obnova.je() && over(m_cesta, &chybaObnovy);
    DatabazeNaServeru(m_server, docasna()).smaz();
    if (ok)
        return true;
    nastavChybu(chyba, chybaObnovy);
    // With pouzivana the server refused to drop the old database, so it is still in place and
    // nothing has to be returned. Any other failure may have come after the drop. That includes a
    // restore that succeeded but failed over(), where obnova.druh is zadna.
    if (existujici && obnova.druh != ChybaServeru::Druh::pouzivana) {
        QString chybaVraceni;
        // When the old database comes back, chyba still tells why the restore failed. When it does
        // not, the location of the copy is added so that the data can be found.
        if (!vratPuvodni(&chybaVraceni))
            nastavChybu(chyba,
                        chybaObnovy
                                + QStringLiteral("\n\nPůvodní databázi se nepodařilo vrátit (%1). Její kopie je na "
                                                 "serveru v souboru %2.")
                                          .arg(chybaVraceni, puvodni()));
    }
    return false;
}

ChybaServeru ArchivaceNaServeru::obnovZeSouboru(const QString &zaloha, const QString &cil, bool nahradit) const
{
    QFile file(zaloha);
    // An unreadable local file is reported as Druh::vlastni, so its text reaches the user without
    // any server wording around it.
    if (!file.open(QIODevice::ReadOnly))
        return ChybaServeru::jina(
                QStringLiteral("Nepodařilo se otevřít zálohu %1: %2").arg(zaloha, file.errorString()));
    return ServiceManager::restore(m_server, file, cil, nahradit);
}

bool ArchivaceNaServeru::over(const QString &cesta, QString *chyba) const
{
    DatabazeNaServeru databaze(m_server, cesta);
    int verze = 0;
    const ChybaServeru vysledek = databaze.ctiVerzi(&verze);
    if (vysledek.je()) {
        nastavChybu(chyba, QStringLiteral("Obnovenou databázi %1 se nepodařilo přečíst: %2")
                                   .arg(cesta, vysledek.text(m_server.popis(), cesta)));
        return false;
    }
    // A database that reads well is still refused when its schema is newer than the program knows.
    const QString novejsi = Archivace::chybaVerze(verze);
    if (!novejsi.isEmpty())
        nastavChybu(chyba, novejsi);
    return novejsi.isEmpty();
}

// The old database back from the copy the server keeps of it.
bool ArchivaceNaServeru::vratPuvodni(QString *chyba) const
{
    const ChybaServeru vysledek = ServiceManager::restoreOnServer(m_server, puvodni(), m_cesta);
    if (vysledek.je()) {
        nastavChybu(chyba, text(vysledek));
        return false;
    }
    // The returned database must also be readable before the return counts as done.
    return over(m_cesta, chyba);
}
