#include "service/ZalozeniDatabaze.h"

#include "data/SpojeniServer.h"
#include "data/VytvoreniDatabaze.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Room a new database needs beside the old one: it is built whole before it replaces it.
constexpr qint64 mistoProDatabazi = 4 * 1024 * 1024;

// On a server the database cannot be built beside the old one and moved into place: the old
// one is dropped (which the server refuses while another program uses it), and a creation
// that fails drops its half-made database, so that the path holds a whole database or none.
void vytvorDatabaziNaServeru(HlavniOkno &hlavni)
{
    Connection &c = hlavni.data().DBConnection;
    const UmisteniDatabaze u = c.umisteni();
    SpojeniServer::Vysledek stav;
    {
        BusyCursor busy;
        stav = SpojeniServer::pripoj(u, c.userName(), c.password());
    }
    if (stav.ok()) {
        if (!Hlasky::Otazka(QStringLiteral("Informace"),
                            QStringLiteral("Opravdu chcete vymazat a vytvořit prázdnou databázi?"), hlavni.okno()))
            return;
        hlavni.ZavriOkna();
        c.close();
        try {
            BusyCursor busy;
            SpojeniServer::smazDatabazi(u, c.userName(), c.password());
        } catch (const DbError &e) {
            Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se vymazat původní databázi."), e, hlavni.okno());
            return;
        }
    } else if (stav.stav != SpojeniServer::Stav::chybiDatabaze) {
        Hlasky::Upozorneni(SpojeniServer::text(stav, u), hlavni.okno());
        return;
    }
    c.close();
    try {
        BusyCursor busy;
        VytvoreniDatabaze::VytvorSoubor(hlavni.data());
    } catch (const DbError &e) {
        c.close();
        Hlasky::ChybaOperace(
                QStringLiteral("Databázi %1 na serveru %2 se nepodařilo vytvořit.").arg(u.cesta, u.popisServeru()), e,
                hlavni.okno());
        return;
    }
    hlavni.data().QInsUpd1.close();
    hlavni.Transakce(Databaze::TTransakce::beh);
    try {
        VytvoreniDatabaze::ProvedKroky(hlavni.data());
    } catch (const KrokError &e) {
        hlavni.Transakce(Databaze::TTransakce::normal);
        hlavni.data().QInsUpd1.close();
        c.close();
        try {
            SpojeniServer::smazDatabazi(u, c.userName(), c.password());
        } catch (const DbError &) { }
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se krok: ") + QString::number(e.krok()), e, hlavni.okno());
        return;
    }
    hlavni.Transakce(Databaze::TTransakce::normal);
    Hlasky::Informace(QStringLiteral("Databáze úspěšně vytvořena."), hlavni.okno());
    hlavni.povolDatoveSkupiny(true);
    hlavni.nastavTextPanelu(1, QString::number(hlavni.VerzeDB()));
}

// Said before anything is changed, so that a failure does not surface later as an engine
// message about something else ("No such file or directory", "CHARACTER SET ... not defined").
bool lzeVytvoritDatabazi(HlavniOkno &hlavni)
{
    const QString slozka = QFileInfo(hlavni.souborDatabaze()).path();
    const QString nativni = QDir::toNativeSeparators(slozka);
    QTemporaryFile zkouska(slozka + QStringLiteral("/zapis-XXXXXX"));
    if (!QFileInfo(slozka).isDir() || !zkouska.open()) {
        Hlasky::Upozorneni(QStringLiteral("Do složky dat %1 nelze zapisovat, databázi v ní nelze vytvořit. "
                                          "Zkontrolujte práva k této složce a zkuste to znovu.")
                                   .arg(nativni),
                           hlavni.okno());
        return false;
    }
    zkouska.close();
    const qint64 volno = QStorageInfo(slozka).bytesAvailable();
    if (volno >= 0 && volno < mistoProDatabazi) {
        Hlasky::Upozorneni(QStringLiteral("Na disku se složkou dat %1 není dost místa pro novou databázi "
                                          "(volných %2 kB, potřeba alespoň %3 MB). Uvolněte místo na disku "
                                          "a zkuste to znovu.")
                                   .arg(nativni)
                                   .arg(volno / 1024)
                                   .arg(mistoProDatabazi / (1024 * 1024)),
                           hlavni.okno());
        return false;
    }
    return true;
}

// After a failed creation: the half-made file goes, the old database (if any) stays in use.
void zahodNovouDatabazi(HlavniOkno &hlavni)
{
    hlavni.data().QInsUpd1.close();
    hlavni.data().DBConnection.close();
    QFile::remove(hlavni.souborNoveDatabaze());
    hlavni.data().DBConnection.setDatabase(hlavni.souborDatabaze());
}

} // namespace

// The new database is built whole under its own name beside the old one and takes the old
// one's place only after its last step: an interrupted or failed creation leaves the old
// database, or none, under the database's name.
void ZalozeniDatabaze::actDatabaze_VytvoreniExecute(HlavniOkno &hlavni)
{
    if (hlavni.data().DBConnection.naServeru()) {
        vytvorDatabaziNaServeru(hlavni);
        return;
    }
    if (!lzeVytvoritDatabazi(hlavni))
        return;
    const QString soubor = hlavni.souborDatabaze();
    const QString nova = hlavni.souborNoveDatabaze();
    const bool existuje = QFileInfo::exists(soubor);
    if (existuje) {
        if (!Hlasky::OtazkaNevratna(QStringLiteral("Informace"),
                                    QStringLiteral("Opravdu chcete vymazat a vytvořit prázdnou databázi?"),
                                    hlavni.okno()))
            return;
        hlavni.ZavriOkna();
    }
    hlavni.data().DBConnection.close();
    QFile::remove(nova);
    hlavni.data().DBConnection.setDatabase(nova);
    try {
        VytvoreniDatabaze::VytvorSoubor(hlavni.data());
    } catch (const DbError &) {
        // Not examined here: without a database the first creation step fails and is reported.
    }

    hlavni.data().QInsUpd1.close();
    hlavni.Transakce(Databaze::TTransakce::beh);
    try {
        VytvoreniDatabaze::ProvedKroky(hlavni.data());
    } catch (const KrokError &e) {
        hlavni.Transakce(Databaze::TTransakce::normal);
        zahodNovouDatabazi(hlavni);
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se krok: ") + QString::number(e.krok()), e, hlavni.okno());
        return;
    }
    hlavni.Transakce(Databaze::TTransakce::normal);
    hlavni.data().DBConnection.close();

    if (existuje && VytvoreniDatabaze::SouborPouzivan(soubor)) {
        zahodNovouDatabazi(hlavni);
        // The reason is the user's to read, not a detail: it is said in Czech with what to do.
        Hlasky::Upozorneni(QStringLiteral("Nepodařilo se vymazat původní databázi.\nDatabázi %1 právě používá jiný "
                                          "program. Zavřete ho a zkuste to znovu.")
                                   .arg(QDir::toNativeSeparators(soubor)),
                           hlavni.okno());
        return;
    }
    // rename() replaces the old file in one step; it is never deleted first.
    if (std::rename(QFile::encodeName(nova).constData(), QFile::encodeName(soubor).constData()) != 0) {
        const QString duvod = QString::fromLocal8Bit(std::strerror(errno));
        zahodNovouDatabazi(hlavni);
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se vymazat původní databázi."), duvod, 0, hlavni.okno());
        return;
    }
    hlavni.data().DBConnection.setDatabase(soubor);
    Hlasky::Informace(QStringLiteral("Databáze úspěšně vytvořena."), hlavni.okno());
    hlavni.povolDatoveSkupiny(true);
    hlavni.nastavTextPanelu(1, QString::number(hlavni.VerzeDB()));
}
