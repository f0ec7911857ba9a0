/*
 * Sorts engine errors into kinds a user can act on and words them in Czech. Errors come in as a
 * status vector through ze or as output lines of the backup tool through zVystupu, and both are
 * sorted by druhChyby. The two text methods turn the kind into a sentence, one naming the server
 * and database and the other for local work. sEnginem then adds the engine's own words behind a
 * fixed separator. No state changes between calls, apart from the separator being created on first
 * use.
 */
#include "dlls/archivace/ChybaServeru.h"

#include "data/StavEnginu.h"

#include <QStringList>

#include <cerrno>

namespace {

using StavEnginu::KodyStavu;

bool jeNektery(const KodyStavu &k, std::initializer_list<ISC_STATUS> kandidati)
{
    for (ISC_STATUS kod : kandidati) {
        if (k.ma(kod))
            return true;
    }
    return false;
}

// The first matching test wins, because one status vector can carry several codes. The order
// therefore runs from telling codes to vague ones: isc_io_error together with ENOSPC gives
// plnyDisk, since the bare isc_io_error test comes near the end. The English phrases are needed
// for errors known only from their text, as those from zVystupu are.
ChybaServeru::Druh druhChyby(const KodyStavu &k, const QString &zprava)
{
    using D = ChybaServeru::Druh;
    if (k.ma(isc_login))
        return D::prihlaseni;
    if (jeNektery(k, {isc_network_error, isc_connect_reject, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                      isc_unavailable}))
        return D::nedostupny;
    // The engine will not drop, replace or back up a database another program holds.
    if (jeNektery(k, {isc_obj_in_use, isc_gbak_db_in_use, isc_lock_timeout, isc_lock_conflict})
        || zprava.contains(QLatin1String("already opened"), Qt::CaseInsensitive))
        return D::pouzivana;
    // An exhausted disk quota (EDQUOT) counts as a full disk, as the user can act on both in the
    // same way.
    if (k.chybySystemu.contains(ENOSPC) || k.chybySystemu.contains(EDQUOT)
        || zprava.contains(QLatin1String("No space left"), Qt::CaseInsensitive))
        return D::plnyDisk;
    if (jeNektery(k, {isc_gbak_unexp_eof, isc_gbak_read_error})
        || zprava.contains(QLatin1String("Backup incomplete"), Qt::CaseInsensitive)
        || zprava.contains(QLatin1String("unexpected end of file"), Qt::CaseInsensitive))
        return D::neuplnaZaloha;
    if (jeNektery(k, {isc_gbak_missing_bkup_desc, isc_gbak_invalid_metadata, isc_gbak_invalid_data})
        || zprava.contains(QLatin1String("expected backup description"), Qt::CaseInsensitive))
        return D::neniZaloha;
    if (k.ma(isc_gbak_open_bkup_error))
        return D::chybiSoubor;
    // An I/O error that no earlier test explained is taken as a database that cannot be opened. It
    // may exist but be inaccessible, which is why the local wording in text() mentions both.
    if (k.ma(isc_io_error))
        return D::chybiDatabaze;
    return D::jina;
}

} // namespace

ChybaServeru ChybaServeru::ze(const ISC_STATUS *status)
{
    // A vector without an error gives the default object, whose kind is zadna, so je() is false.
    if (!StavEnginu::selhal(status))
        return {};
    const QString zprava = StavEnginu::text(status);
    return {druhChyby(StavEnginu::kody(status), zprava), zprava};
}

ChybaServeru ChybaServeru::zVystupu(const QStringList &radky)
{
    // The backup tool marks its errors so; what follows them in the output belongs to them
    // (a truncated backup asks for the next volume after "Backup incomplete").
    QStringList chyby;
    for (const QString &radek : radky) {
        // Text before the marker is cut and runs of white space shrink to one blank: "gbak: ERROR:
        // Backup incomplete" becomes "ERROR: Backup incomplete".
        if (radek.contains(QLatin1String("ERROR:")))
            chyby.append(radek.mid(radek.indexOf(QLatin1String("ERROR:"))).simplified());
    }
    if (chyby.isEmpty())
        return {};
    const QString zprava = chyby.join(QLatin1Char(' '));
    // There is no status vector here, so the phrases alone decide: "ERROR: Backup incomplete"
    // gives neuplnaZaloha, and an error with no known phrase gives jina.
    const Druh druh = druhChyby({}, zprava);
    return {druh, zprava};
}

const QString &ChybaServeru::oddelovacEnginu()
{
    // Static because callers receive a reference that must stay valid after the return.
    static const QString oddelovac = QStringLiteral("\n\nHlášení databázového stroje: ");
    return oddelovac;
}

QString ChybaServeru::sEnginem(const QString &duvod, const QString &zpravaEnginu)
{
    // Without engine words, or when they merely repeat the reason, the separator is left out so
    // that no empty or doubled notice follows it.
    if (zpravaEnginu.isEmpty() || zpravaEnginu == duvod)
        return duvod;
    return duvod + oddelovacEnginu() + zpravaEnginu;
}

QString ChybaServeru::text(const QString &server, const QString &databaze) const
{
    switch (druh) {
    case Druh::zadna:
        return QString();
    case Druh::prihlaseni:
        return sEnginem(QStringLiteral("Server %1 odmítl přihlášení: jméno uživatele nebo heslo databáze není "
                                       "správné.")
                                .arg(server),
                        zprava);
    case Druh::nedostupny:
        return sEnginem(QStringLiteral("Server %1 neodpovídá. Zkontrolujte, že počítač se serverem je zapnutý a v "
                                       "síti a že na něm běží Firebird.")
                                .arg(server),
                        zprava);
    case Druh::chybiDatabaze:
        return sEnginem(QStringLiteral("Na serveru %1 není databáze %2.").arg(server, databaze), zprava);
    case Druh::pouzivana:
        // The placeholders are filled by number, not by position, so the server still goes to %1
        // although %2 comes first in the sentence.
        return sEnginem(QStringLiteral("Databázi %2 na serveru %1 právě používá jiný program. Zavřete ho (i na "
                                       "ostatních počítačích) a zkuste to znovu.")
                                .arg(server, databaze),
                        zprava);
    case Druh::jina:
        return sEnginem(QStringLiteral("Server %1 ohlásil chybu.").arg(server), zprava);
    // The program's own message is already complete, so neither a reason nor the engine heading is
    // added.
    case Druh::vlastni:
        return zprava;
    // The remaining kinds, such as plnyDisk and neniZaloha, have wording that names neither server
    // nor database. text() already appends the engine's words for them.
    default:
        return text();
    }
}

QString ChybaServeru::text() const
{
    QString duvod;
    // Each kind has its case and there is no default, so a new Druh needs a case here; without
    // one, duvod would stay empty and the user would see only the separator and the engine's
    // words.
    switch (druh) {
    case Druh::zadna:
        return QString();
    case Druh::prihlaseni:
        duvod = QStringLiteral("Jméno uživatele nebo heslo databáze není správné.");
        break;
    case Druh::nedostupny:
        duvod = QStringLiteral("Databázový server neodpovídá.");
        break;
    case Druh::chybiDatabaze:
        duvod = QStringLiteral("Databázový soubor se nepodařilo otevřít: neexistuje, nebo k němu nemáte přístup.");
        break;
    case Druh::pouzivana:
        duvod = QStringLiteral("Databázi právě používá jiný program. Zavřete ho a zkuste to znovu.");
        break;
    case Druh::plnyDisk:
        duvod = QStringLiteral("Na disku není dost volného místa. Uvolněte místo nebo zvolte jiný disk a zkuste "
                               "to znovu.");
        break;
    case Druh::neniZaloha:
        duvod = QStringLiteral("Vybraný soubor není záloha databáze (nebo je poškozený).");
        break;
    case Druh::neuplnaZaloha:
        duvod = QStringLiteral("Záloha je neúplná: soubor je zkrácený, nejspíš se nedokončilo jeho kopírování "
                               "nebo ukládání. Použijte jinou zálohu.");
        break;
    case Druh::chybiSoubor:
        duvod = QStringLiteral("Soubor zálohy se nepodařilo otevřít: neexistuje, nebo k němu nemáte přístup.");
        break;
    case Druh::jina:
        duvod = QStringLiteral("Databázový stroj ohlásil chybu.");
        break;
    case Druh::vlastni:
        return zprava;
    }
    return sEnginem(duvod, zprava);
}
