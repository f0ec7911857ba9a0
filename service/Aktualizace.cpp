/*
 * Checks for a newer version, starts the update and opens the settings of the check, each through
 * functions found by name in a library loaded for that one command. The steps go in a fixed order:
 * the file exists, it loads, the function is found, and only then is it called. The check also
 * keeps the day of its last unattended run in the settings, which decides when the next one is
 * due.
 */
#include "service/Aktualizace.h"

#include "dlls/include/novinky_api.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/KnihovnaPrikazu.h"

#include <QDate>

namespace {

const QString jmenoKnihovny = QStringLiteral("novinky.so");
const QString produkt = QStringLiteral("Hospodar");
const QString nastaveniInterval = QStringLiteral("kontrola_nove_verze");
const QString nastaveniDatum = QStringLiteral("kontrola_nove_verze_datum");

// No copy is made: the pointer holds only while the string lives unchanged, as the constants above
// do.
const char16_t *utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// Any other number, such as the -1 read when nothing is set, means switched off.
bool jeKontrolaZapnuta(int interval)
{
    return interval == 0 || interval == 1 || interval == 2;
}

// The unattended check: 0 at every start, 1 after more than 6 days, 2 after 30 days or more.
bool jeCasKontroly(int interval, const QDate &posledni)
{
    // After a check on 1 March, interval 1 lets the next through on 8 March (7 days) and interval
    // 2 on 31 March (30 days).
    const qint64 dni = posledni.daysTo(QDate::currentDate());
    switch (interval) {
    case 0:
        return true;
    case 1:
        return dni > 6;
    case 2:
        return dni >= 30;
    default:
        return false;
    }
}

} // namespace

// Version 2.5 gives 2 * 65536 + 5 = 131077, so two versions compare as plain numbers as long as
// the minor one stays below 65536.
int Aktualizace::CisloVerze()
{
    return HOSPODAR_VERSION_MAJOR * 65536 + HOSPODAR_VERSION_MINOR;
}

void Aktualizace::KontrolaNoveVerze(HlavniOkno &hlavni, bool rucne)
{
    // An unattended check its setting leaves off (the default) touches neither the settings
    // nor the library, so a start without the setting costs nothing.
    if (!rucne && !jeKontrolaZapnuta(hlavni.knihovny().ctiInteger(nastaveniInterval, -1)))
        return;
    // Handed to the library by address. It starts as the program's own number, so if it is left
    // untouched the comparison below finds nothing newer.
    int verze = CisloVerze();
    QDate posledni = hlavni.knihovny().ctiDatum(nastaveniDatum);
    // With no day stored, the count begins today: intervals 1 and 2 wait their full time, interval
    // 0 checks at once.
    if (!posledni.isValid()) {
        posledni = QDate::currentDate();
        hlavni.knihovny().zapisDatum(nastaveniDatum, posledni);
    }
    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje() || !knihovna.nacti())
        return;
    const auto vratVerzi = knihovna.funkce<VratVerziFn>("VratVerzi");
    if (!vratVerzi) {
        Hlasky::Informace(QStringLiteral("Nepodařilo se načíst knihovnu novinky.so."), hlavni.okno());
        return;
    }
    const int interval = hlavni.knihovny().ctiInteger(nastaveniInterval, -1);
    if (!rucne) {
        if (!jeCasKontroly(interval, posledni))
            return;
        // Stored before the library is asked, so an attempt that fails counts too and the next one
        // waits the whole interval.
        hlavni.knihovny().zapisDatum(nastaveniDatum, QDate::currentDate());
    }
    // After a failure `verze` says nothing reliable, so no message is drawn from it.
    if (!vratVerzi(utf16(produkt), &verze))
        return;
    if (CisloVerze() < verze)
        Hlasky::Informace(QStringLiteral("Na webu je nová verze programu."), hlavni.okno());
    else if (rucne)
        Hlasky::Informace(QStringLiteral("Používáte poslední verzi programu."), hlavni.okno());
}

void Aktualizace::actAktualizaceExecute(HlavniOkno &hlavni)
{
    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje())
        return;
    const int verze = CisloVerze();
    if (!knihovna.nacti())
        return;
    const auto zobraz = knihovna.funkce<ZobrazUpdateFormOdVerzeFn>("ZobrazUpdateFormOdVerze");
    if (!zobraz)
        return;
    // True means the program has to end. The library is released first, and `zobraz` must not be
    // called after that.
    if (zobraz(utf16(produkt), verze)) {
        knihovna.uvolni();
        hlavni.ukonciIhned();
    }
}

void Aktualizace::actAktualizace_NastaveniExecute(HlavniOkno &hlavni)
{
    KnihovnaPrikazu knihovna(hlavni.AdresarProgramu, jmenoKnihovny);
    if (!knihovna.existuje() || !knihovna.nacti())
        return;
    const auto nastaveni = knihovna.funkce<NastaveniKontrolyFn>("NastaveniKontroly");
    if (!nastaveni) {
        Hlasky::Informace(QStringLiteral("Nepodařilo se načíst funkci Nastavení kontroly."), hlavni.okno());
        return;
    }
    // Unlike the update command, this one reports both a missing function and a failed call.
    if (!nastaveni(hlavni.okno(), utf16(produkt)))
        Hlasky::Informace(QStringLiteral("Nepodařilo se zobrazit nastavení kontroly nové verze."), hlavni.okno());
}
