/*
 * Tries out, examines and deletes a database on a server, outside the program's own connection.
 * pripojHandle() does the raw attach and sorts a failure into a Stav; pripoj() only attaches and
 * detaches, zjistiVerzi() goes on to read the version through a temporary Connection, and
 * smazDatabazi() drops the database. The first two report through Vysledek, which text() turns
 * into a message for the user, while smazDatabazi() throws.
 */
#include "data/SpojeniServer.h"

#include "data/Connection.h"
#include "data/Query.h"
#include "data/StavEnginu.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QStringList>

#include <ibase.h>

namespace SpojeniServer {

namespace {

// The first code in the list that is known here decides; unknown ones are passed over, and a list
// without a known code gives Stav::chyba.
Stav druhChyby(const ISC_STATUS *status)
{
    for (ISC_STATUS kod : StavEnginu::kody(status).kody) {
        switch (kod) {
        case isc_login:
            return Stav::spatneHeslo;
        case isc_io_error:
            return Stav::chybiDatabaze;
        case isc_network_error:
        case isc_connect_reject:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_net_connect_err:
        case isc_unavailable:
            return Stav::nedostupny;
        default:
            break;
        }
    }
    return Stav::chyba;
}

// The length has a single byte, so longer values are cut at 255 to keep length and content in
// step.
void pridej(QByteArray &dpb, char polozka, const QByteArray &hodnota)
{
    dpb.append(polozka);
    dpb.append(char(qMin<qsizetype>(hodnota.size(), 255)));
    dpb.append(hodnota.left(255));
}

// The attach parameters: user, password, the time-out and the character set. The password
// lives only in this buffer and in the client library.
QByteArray parametryPripojeni(const QString &uzivatel, const QString &heslo)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    pridej(dpb, isc_dpb_user_name, uzivatel.toUtf8());
    pridej(dpb, isc_dpb_password, heslo.toUtf8());
    dpb.append(char(isc_dpb_connect_timeout));
    // Four bytes follow, lowest first, whatever the byte order of the machine.
    dpb.append(char(4));
    const qint32 limit = CasovyLimit;
    for (int i = 0; i < 4; ++i)
        dpb.append(char((limit >> (8 * i)) & 0xff));
    pridej(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    return dpb;
}

// Returns 0 on failure, with the reason in vysledek. A handle other than 0 belongs to the caller,
// who must detach it or drop the database.
isc_db_handle pripojHandle(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo,
                           Vysledek &vysledek)
{
    const QByteArray nazev = umisteni.nazevProKlienta().toUtf8();
    QByteArray dpb = parametryPripojeni(uzivatel, heslo);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // Length 0 means the name ends with a zero byte.
    isc_attach_database(status, 0, nazev.constData(), &db, short(dpb.size()), dpb.constData());
    // Overwrites the password in the buffer on success and failure alike.
    dpb.fill('\0');
    if (StavEnginu::selhal(status)) {
        vysledek.stav = druhChyby(status);
        vysledek.zpravaServeru = StavEnginu::text(status);
        return 0;
    }
    vysledek.stav = Stav::vPoradku;
    return db;
}

} // namespace

QString text(const Vysledek &vysledek, const UmisteniDatabaze &umisteni)
{
    const QString server = umisteni.popisServeru();
    const QString cesta = umisteni.cesta.trimmed();
    switch (vysledek.stav) {
    case Stav::vPoradku:
        // A negative verze means that no version is known, so the sentence leaves it out.
        return vysledek.verze >= 0 ? QStringLiteral("Spojení je v pořádku. Databáze na serveru %1 má verzi %2.")
                                             .arg(server)
                                             .arg(vysledek.verze)
                                   : QStringLiteral("Spojení se serverem %1 je v pořádku.").arg(server);
    case Stav::nedostupny:
        return QStringLiteral("Server %1 neodpovídá. Zkontrolujte, že počítač se serverem je zapnutý a v síti, "
                              "že na něm běží Firebird a že adresa i port jsou správné.")
                .arg(server);
    case Stav::spatneHeslo:
        return QStringLiteral("Server %1 odmítl přihlášení: jméno uživatele nebo heslo databáze není správné.")
                .arg(server);
    case Stav::chybiDatabaze:
        return QStringLiteral("Na serveru %1 není databáze %2. Vytvořte ji příkazem Vytvoření databáze, "
                              "nebo opravte cestu v okně Umístění databáze.")
                .arg(server, cesta);
    case Stav::nespravnaDatabaze:
        return QStringLiteral("Databáze %2 na serveru %1 není databáze programu Hospodář (nelze z ní přečíst verzi).")
                .arg(server, cesta);
    // Has no sentence of its own: the text below quotes the server's message.
    case Stav::chyba:
        break;
    }
    return QStringLiteral("Spojení se serverem %1 se nezdařilo: %2").arg(server, vysledek.zpravaServeru);
}

Vysledek pripoj(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo)
{
    Vysledek vysledek;
    isc_db_handle db = pripojHandle(umisteni, uzivatel, heslo, vysledek);
    if (db) {
        ISC_STATUS_ARRAY status{};
        isc_detach_database(status, &db);
    }
    return vysledek;
}

// The plain attach comes first, so a wrong password or a silent server is told apart before a
// Connection is set up.
Vysledek zjistiVerzi(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo)
{
    Vysledek vysledek = pripoj(umisteni, uzivatel, heslo);
    if (!vysledek.ok())
        return vysledek;
    static QAtomicInt pocitadlo;
    // Each trial gets a connection name of its own, with an atomic counter so that simultaneous
    // trials do not share one.
    Connection spojeni(QStringLiteral("hospodar-zkouska-%1").arg(pocitadlo.fetchAndAddRelaxed(1)));
    spojeni.setUmisteni(umisteni);
    spojeni.setUserName(uzivatel);
    spojeni.setPassword(heslo);
    try {
        Query q(spojeni);
        q.setText(QStringLiteral("SELECT max(verze) AS verze FROM verze"));
        q.open();
        // An empty table gives NULL from max(), which becomes version 0.
        vysledek.verze = q.field(QStringLiteral("verze")).toInt();
        q.close();
        spojeni.rollback();
    } catch (const SpojeniError &e) {
        // A connection that fails meanwhile keeps its own state; another database error means the
        // version could not be read, so the database is taken for a foreign one.
        vysledek.stav = e.stav();
        vysledek.zpravaServeru = e.message();
    } catch (const DbError &e) {
        vysledek.stav = Stav::nespravnaDatabaze;
        vysledek.zpravaServeru = e.message();
    }
    return vysledek;
}

void smazDatabazi(const UmisteniDatabaze &umisteni, const QString &uzivatel, const QString &heslo)
{
    Vysledek vysledek;
    isc_db_handle db = pripojHandle(umisteni, uzivatel, heslo, vysledek);
    if (!db)
        throw SpojeniError(vysledek.stav, vysledek.zpravaServeru);
    ISC_STATUS_ARRAY status{};
    // A successful drop also ends the attachment, so only the failure below has to detach.
    isc_drop_database(status, &db);
    if (StavEnginu::selhal(status)) {
        const QString zprava = StavEnginu::text(status);
        // The detach gets a status of its own, and the text of the failed drop is taken before it.
        ISC_STATUS_ARRAY detach{};
        isc_detach_database(detach, &db);
        throw DbError(zprava);
    }
}

} // namespace SpojeniServer
