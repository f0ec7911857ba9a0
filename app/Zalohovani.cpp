#include "Zalohovani.h"

#include "DbError.h"
#include "Hlasky.h"
#include "KnihovnaPrikazu.h"
#include "UHlavni.h"
#include "archivace_api.h"

#include <QDate>
#include <QFile>
#include <stdexcept>

namespace {

const QString nastaveniAdresar = QStringLiteral("adresar_zalohy");
const QString nastaveniDatum = QStringLiteral("datum_zalohy");
const QString jmenoKnihovny = QStringLiteral("archivace.so");

const char16_t *utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

void pripojZnovu(TFormHlavni &hlavni)
{
    if (!QFileInfo::exists(hlavni.souborDatabaze()))
        return;
    try {
        hlavni.data().DBConnection.open();
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se znovu připojit databázi."), e, &hlavni);
    }
}

// The old database set aside under ".tmp" while the library restores; it goes back under its
// own name on every failure, and is deleted only once the restored database has been read.
class OdlozenaDatabaze
{
public:
    explicit OdlozenaDatabaze(TFormHlavni &hlavni)
        : m_hlavni(hlavni), m_databaze(hlavni.souborDatabaze()),
          m_docasna(hlavni.AdresarDat + QStringLiteral("Data/hospodar.tmp"))
    {
    }

    // A missing database is normal here; one that exists but cannot be moved stops the restore.
    void odloz()
    {
        if (!QFileInfo::exists(m_databaze))
            return;
        QFile file(m_databaze);
        if (!file.rename(m_docasna))
            throw std::runtime_error(file.errorString().toStdString());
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
    TFormHlavni &m_hlavni;
    QString m_databaze;
    QString m_docasna;
    bool m_odlozena = false;
};

// Opens the restored database and reads its schema version; throws when it cannot.
void overObnovenou(TFormHlavni &hlavni)
{
    Connection &c = hlavni.data().DBConnection;
    c.setDatabase(hlavni.souborDatabaze());
    try {
        c.open();
        hlavni.data().VerzeDB();
    } catch (...) {
        hlavni.data().QPom1.close();
        c.close();
        throw;
    }
    c.close();
}

// The library backs up and restores a file of this computer: a database on a server is not
// one, and must not be replaced by a local file under the server's path.
bool naServeru(TFormHlavni &hlavni)
{
    const Connection &c = hlavni.data().DBConnection;
    if (!c.naServeru())
        return false;
    Hlasky::Informace(QStringLiteral("Databáze je na serveru %1. Zálohu a obnovu databáze na serveru dělá "
                                     "správce serveru (například nástrojem gbak); tento příkaz pracuje jen "
                                     "s databází v tomto počítači.")
                          .arg(c.umisteni().popisServeru()),
                      &hlavni);
    return true;
}

} // namespace

void Zalohovani::actDatabaze_ZalohaExecute(TFormHlavni &hlavni)
{
    if (naServeru(hlavni))
        return;
    const QString adresar = hlavni.knihovny().ctiRetezec(nastaveniAdresar);
    hlavni.ZavriOkna();
    hlavni.data().DBConnection.close();

    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje()) {
        Hlasky::Systemova(QStringLiteral("Nebyla nalezena knihovna archivace.so. Záloha DB nemůže být provedena."));
        return;
    }
    if (knihovna.nacti()) {
        const auto zalohujDB = knihovna.funkce<ZalohujDBFn>("ZalohujDB");
        if (!zalohujDB) {
            Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ZalohaDB."), &hlavni);
            return;
        }
        char16_t slozka[4096] = {};
        const qsizetype delka = std::min<qsizetype>(adresar.size(), std::size(slozka) - 1);
        std::copy_n(utf16(adresar), delka, slozka);
        bool zruseno = false;
        if (zalohujDB(utf16(hlavni.souborDatabaze()), slozka, int(std::size(slozka)), &zruseno)) {
            Hlasky::Informace(QStringLiteral("Záloha úspěšně provedena"), &hlavni);
            hlavni.knihovny().zapisRetezec(nastaveniAdresar, QString::fromUtf16(slozka));
            hlavni.knihovny().zapisDatum(nastaveniDatum, QDate::currentDate());
        } else {
            Hlasky::Informace(QStringLiteral("Záloha nebyla provedena."), &hlavni);
        }
        knihovna.uvolni();
    }
    pripojZnovu(hlavni);
}

void Zalohovani::actDatabaze_ObnoveniExecute(TFormHlavni &hlavni)
{
    if (naServeru(hlavni))
        return;
    const QString adresar = hlavni.knihovny().ctiRetezec(nastaveniAdresar);
    hlavni.ZavriOkna();
    hlavni.data().DBConnection.close();

    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje()) {
        Hlasky::Systemova(QStringLiteral("Nebyla nalezena knihovna archivace.so. Obnova DB nemůže být provedena."));
        return;
    }
    if (knihovna.nacti()) {
        const auto obnovDB = knihovna.funkce<ObnovDBFn>("ObnovDB");
        if (!obnovDB) {
            Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci ObnovDB."), &hlavni);
            return;
        }
        OdlozenaDatabaze puvodni(hlavni);
        try {
            puvodni.odloz();
            const QString cil = hlavni.AdresarDat + QStringLiteral("Data/");
            if (!obnovDB(u"hospodar", utf16(adresar), utf16(cil))) {
                puvodni.vrat();
                Hlasky::Informace(QStringLiteral("Obnova nebyla provedena."), &hlavni);
                return;
            }
            overObnovenou(hlavni);
            puvodni.smaz();
            Hlasky::Informace(QStringLiteral("Databáze byla úspěšně obnovena."), &hlavni);
            hlavni.povolDatoveSkupiny(true);
        } catch (const std::exception &e) {
            puvodni.vrat();
            Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se přejmenovat DB na dočasnou."), e, &hlavni);
        }
        knihovna.uvolni();
    }
    if (Hlasky::Otazka(QStringLiteral("Informace"),
                       QStringLiteral("Po obnově DB je doporučen restart programu. Přejete si ukončít program"), &hlavni))
        hlavni.ukonciIhned();
}
