#include "service/Zalohovani.h"

#include "data/DbError.h"
#include "data/UpgradeSchematu.h"
#include "dlls/include/archivace_api.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/KnihovnaPrikazu.h"
#include "service/PrevodPriOtevreni.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString nastaveniAdresar = QStringLiteral("adresar_zalohy");
const QString nastaveniDatum = QStringLiteral("datum_zalohy");
const QString jmenoKnihovny = QStringLiteral("archivace.so");

const char16_t *utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

void pripojZnovu(HlavniOkno &hlavni)
{
    if (!hlavni.data().DBConnection.naServeru() && !QFileInfo::exists(hlavni.souborDatabaze()))
        return;
    try {
        hlavni.data().DBConnection.open();
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se znovu připojit databázi."), e, hlavni.okno());
    }
}

// A second name (hard link) of the old database under ".tmp" while the library restores: the
// library asks before it replaces the database (so it must still see it) and puts the restored
// one in its place only after reading it; the old one comes back from here when the program's
// own check of the restored one fails, and the second name goes once that check passed.
class OdlozenaDatabaze
{
public:
    explicit OdlozenaDatabaze(HlavniOkno &hlavni)
        : m_hlavni(hlavni),
          m_databaze(hlavni.souborDatabaze()),
          m_docasna(hlavni.AdresarDat + QStringLiteral("Data/hospodar.tmp"))
    { }

    // A missing database is normal here; one that exists but cannot be kept aside stops the restore.
    void odloz()
    {
        if (!QFileInfo::exists(m_databaze))
            return;
        const QByteArray databaze = QFile::encodeName(m_databaze);
        const QByteArray docasna = QFile::encodeName(m_docasna);
        if (::link(databaze.constData(), docasna.constData()) != 0) {
            // A file system without hard links gets a copy; a leftover ".tmp" is never overwritten.
            const int chyba = errno;
            if (chyba == EEXIST || !QFile::copy(m_databaze, m_docasna))
                throw std::runtime_error(std::strerror(chyba));
        }
        m_odlozena = true;
    }

    void vrat()
    {
        if (!m_odlozena)
            return;
        m_hlavni.data().DBConnection.close();
        if (QFileInfo::exists(m_databaze))
            QFile::remove(m_databaze);
        if (QFile::rename(m_docasna, m_databaze))
            m_odlozena = false;
    }

    void smaz()
    {
        if (m_odlozena)
            QFile::remove(m_docasna);
        m_odlozena = false;
    }

private:
    HlavniOkno &m_hlavni;
    QString m_databaze;
    QString m_docasna;
    bool m_odlozena = false;
};

// Opens the restored database and reads its schema version; an older one is upgraded as at
// start-up (backup first, one transaction). Throws when it cannot be read or upgraded.
void overObnovenou(HlavniOkno &hlavni)
{
    Connection &c = hlavni.data().DBConnection;
    if (!c.naServeru())
        c.setDatabase(hlavni.souborDatabaze());
    try {
        c.open();
        const int verze = hlavni.data().VerzeDB();
        if (verze < UpgradeSchematu::ZnamaVerze) {
            if (c.inTransaction())
                c.commit();
            if (!PrevodPriOtevreni::Proved(hlavni, verze))
                throw std::runtime_error("Obnovenou databázi se nepodařilo převést na verzi tohoto programu.");
        }
    } catch (...) {
        hlavni.data().QPom1.close();
        c.close();
        throw;
    }
    c.close();
}

// The library refuses a backup of a newer program before it replaces the book.
void nastavVerzi(KnihovnaPrikazu &knihovna)
{
    if (const auto nastav = knihovna.funkce<NastavVerziProgramuFn>("NastavVerziProgramu"))
        nastav(UpgradeSchematu::ZnamaVerze);
}

// A database on a server is backed up and restored through the server's services manager:
// the library gets the server, the path on it and the login of the connection.
struct PrihlaseniServeru
{
    explicit PrihlaseniServeru(const Connection &c)
        : server(QStringLiteral("%1/%2").arg(c.umisteni().server.trimmed()).arg(c.umisteni().port)),
          cesta(c.umisteni().cesta.trimmed()),
          uzivatel(c.userName()),
          heslo(c.password())
    { }
    QString server;
    QString cesta;
    QString uzivatel;
    QString heslo;
};

// The backup folder the picker starts in: the last one used, else the program's own.
QString adresarZaloh(HlavniOkno &hlavni)
{
    const QString adresar = hlavni.knihovny().ctiRetezec(nastaveniAdresar);
    if (adresar.isEmpty() && hlavni.data().DBConnection.naServeru())
        return hlavni.AdresarDat + QStringLiteral("Zalohy/");
    return adresar;
}

// Empty when the library lacks the entry (already reported).
std::optional<bool> zalohuj(HlavniOkno &hlavni, KnihovnaPrikazu &knihovna, char16_t *slozka, int kapacita,
                            bool *zruseno)
{
    const Connection &c = hlavni.data().DBConnection;
    if (c.naServeru()) {
        const auto zalohujDBServer = knihovna.funkce<ZalohujDBServerFn>("ZalohujDBServer");
        if (!zalohujDBServer) {
            Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ZalohujDBServer."), hlavni.okno());
            return std::nullopt;
        }
        const PrihlaseniServeru p(c);
        return zalohujDBServer(utf16(p.server), utf16(p.cesta), utf16(p.uzivatel), utf16(p.heslo), slozka, kapacita,
                               zruseno);
    }
    const auto zalohujDB = knihovna.funkce<ZalohujDBFn>("ZalohujDB");
    if (!zalohujDB) {
        Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ZalohaDB."), hlavni.okno());
        return std::nullopt;
    }
    return zalohujDB(utf16(hlavni.souborDatabaze()), slozka, kapacita, zruseno);
}

// The library restores the database on the server and reads it before the old one goes;
// the program then opens it as it does after start-up. False as obnovSoubor's.
bool obnovNaServeru(HlavniOkno &hlavni, KnihovnaPrikazu &knihovna, const QString &adresar)
{
    const auto obnovDBServer = knihovna.funkce<ObnovDBServerFn>("ObnovDBServer");
    if (!obnovDBServer) {
        Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ObnovDBServer."), hlavni.okno());
        return false;
    }
    const PrihlaseniServeru p(hlavni.data().DBConnection);
    nastavVerzi(knihovna);
    if (!obnovDBServer(utf16(p.server), utf16(p.cesta), utf16(p.uzivatel), utf16(p.heslo), utf16(adresar))) {
        Hlasky::Informace(QStringLiteral("Obnova nebyla provedena."), hlavni.okno());
        pripojZnovu(hlavni);
        return false;
    }
    try {
        overObnovenou(hlavni);
        Hlasky::Informace(QStringLiteral("Databáze byla úspěšně obnovena."), hlavni.okno());
        hlavni.povolDatoveSkupiny(true);
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Obnovenou databázi se nepodařilo otevřít."), e, hlavni.okno());
    }
    return true;
}

// The embedded database: the old file is set aside while the library restores.
// False when the restore was not done and nothing more is to be asked.
bool obnovSoubor(HlavniOkno &hlavni, KnihovnaPrikazu &knihovna, const QString &adresar)
{
    const auto obnovDB = knihovna.funkce<ObnovDBFn>("ObnovDB");
    if (!obnovDB) {
        Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ObnovDB."), hlavni.okno());
        return false;
    }
    OdlozenaDatabaze puvodni(hlavni);
    try {
        puvodni.odloz();
    } catch (const std::exception &e) {
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se přejmenovat DB na dočasnou."), e, hlavni.okno());
        return true;
    }
    // The library asks before it replaces the database and leaves it as it was on any failure.
    const QString cil = hlavni.AdresarDat + QStringLiteral("Data/");
    nastavVerzi(knihovna);
    if (!obnovDB(u"hospodar", utf16(adresar), utf16(cil))) {
        puvodni.smaz();
        Hlasky::Informace(QStringLiteral("Obnova nebyla provedena."), hlavni.okno());
        pripojZnovu(hlavni);
        return false;
    }
    try {
        overObnovenou(hlavni);
    } catch (const std::exception &e) {
        puvodni.vrat();
        Hlasky::ChybaOperace(QStringLiteral("Obnovenou databázi se nepodařilo otevřít a přečíst. Původní databáze "
                                            "zůstala beze změny."),
                             e, hlavni.okno());
        pripojZnovu(hlavni);
        return false;
    }
    puvodni.smaz();
    Hlasky::Informace(QStringLiteral("Databáze byla úspěšně obnovena."), hlavni.okno());
    hlavni.povolDatoveSkupiny(true);
    return true;
}

} // namespace

bool Zalohovani::ZalohaPredPrevodem(HlavniOkno &hlavni, QString *zaloha, QString *chyba)
{
    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje() || !knihovna.nacti()) {
        *chyba = QStringLiteral("Nebyla nalezena knihovna archivace.so.");
        return false;
    }
    const QString adresar = hlavni.AdresarDat + QStringLiteral("Zalohy/");
    const QString znacka = QStringLiteral("pred-prevodem");
    char16_t vysledek[4096] = {};
    const Connection &c = hlavni.data().DBConnection;
    bool ok = false;
    if (c.naServeru()) {
        const auto zalohujTicho = knihovna.funkce<ZalohujDBServerTichoFn>("ZalohujDBServerTicho");
        if (!zalohujTicho) {
            *chyba = QStringLiteral("Nepodařilo se načíst funkci ZalohujDBServerTicho.");
            return false;
        }
        const PrihlaseniServeru p(c);
        ok = zalohujTicho(utf16(p.server), utf16(p.cesta), utf16(p.uzivatel), utf16(p.heslo), utf16(adresar),
                          utf16(znacka), vysledek, int(std::size(vysledek)));
    } else {
        const auto zalohujTicho = knihovna.funkce<ZalohujDBTichoFn>("ZalohujDBTicho");
        if (!zalohujTicho) {
            *chyba = QStringLiteral("Nepodařilo se načíst funkci ZalohujDBTicho.");
            return false;
        }
        ok = zalohujTicho(utf16(hlavni.souborDatabaze()), utf16(adresar), utf16(znacka), vysledek,
                          int(std::size(vysledek)));
    }
    (ok ? *zaloha : *chyba) = QString::fromUtf16(vysledek);
    return ok;
}

void Zalohovani::actDatabaze_ZalohaExecute(HlavniOkno &hlavni)
{
    // Nothing to back up is said before a folder is asked for, not after.
    if (!hlavni.data().DBConnection.naServeru() && !QFileInfo::exists(hlavni.souborDatabaze())) {
        Hlasky::Informace(QStringLiteral("Databáze %1 neexistuje, není co zálohovat. Vytvořte ji příkazem "
                                         "„Vytvoření databáze“ nebo nastavte její umístění.")
                                  .arg(QDir::toNativeSeparators(hlavni.souborDatabaze())),
                          hlavni.okno());
        return;
    }
    const QString adresar = adresarZaloh(hlavni);
    hlavni.ZavriOkna();
    hlavni.data().DBConnection.close();

    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje()) {
        Hlasky::Systemova(QStringLiteral("Nebyla nalezena knihovna archivace.so. Záloha DB nemůže být provedena."));
        return;
    }
    if (knihovna.nacti()) {
        char16_t slozka[4096] = {};
        const qsizetype delka = std::min<qsizetype>(adresar.size(), std::size(slozka) - 1);
        std::copy_n(utf16(adresar), delka, slozka);
        bool zruseno = false;
        const std::optional<bool> ok = zalohuj(hlavni, knihovna, slozka, int(std::size(slozka)), &zruseno);
        if (!ok)
            return;
        if (*ok) {
            Hlasky::Informace(QStringLiteral("Záloha úspěšně provedena"), hlavni.okno());
            hlavni.knihovny().zapisRetezec(nastaveniAdresar, QString::fromUtf16(slozka));
            hlavni.knihovny().zapisDatum(nastaveniDatum, QDate::currentDate());
        } else {
            Hlasky::Informace(QStringLiteral("Záloha nebyla provedena."), hlavni.okno());
        }
        knihovna.uvolni();
    }
    pripojZnovu(hlavni);
}

void Zalohovani::actDatabaze_ObnoveniExecute(HlavniOkno &hlavni)
{
    const QString adresar = adresarZaloh(hlavni);
    hlavni.ZavriOkna();
    hlavni.data().DBConnection.close();

    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje()) {
        Hlasky::Systemova(QStringLiteral("Nebyla nalezena knihovna archivace.so. Obnova DB nemůže být provedena."));
        return;
    }
    if (knihovna.nacti()) {
        const bool hotovo = hlavni.data().DBConnection.naServeru() ? obnovNaServeru(hlavni, knihovna, adresar)
                                                                   : obnovSoubor(hlavni, knihovna, adresar);
        knihovna.uvolni();
        if (!hotovo)
            return;
    }
    if (Hlasky::Otazka(QStringLiteral("Informace"),
                       QStringLiteral("Po obnově DB je doporučen restart programu. Přejete si ukončít program"),
                       hlavni.okno()))
        hlavni.ukonciIhned();
}
