#include "data/PreruseniSpojeni.h"

#include "data/StavEnginu.h"

#include <ibase.h>

PreruseniSpojeni::PreruseniSpojeni(const QString &zpravaServeru, const QString &server, bool neodpovida)
    : DbError(zpravaServeru), m_server(server), m_neodpovida(neodpovida)
{ }

QString PreruseniSpojeni::text(const QString &server)
{
    return QStringLiteral("Spojení se serverem databáze %1 bylo přerušeno. Uložené údaje na serveru zůstaly; "
                          "co bylo právě rozepsané, zůstává v okně. Až bude server opět dostupný, zkuste akci znovu.")
            .arg(server);
}

QString PreruseniSpojeni::textNeodpovida(const QString &server)
{
    return QStringLiteral("Server databáze %1 neodpovídá. Uložené údaje na serveru zůstaly; co bylo právě rozepsané, "
                          "zůstává v okně. Zkontrolujte, že server běží a počítač je v síti, a zkuste akci znovu.")
            .arg(server);
}

bool PreruseniSpojeni::jeVeStavu(const intptr_t *status)
{
    if (!StavEnginu::selhal(status))
        return false;
    for (ISC_STATUS kod : StavEnginu::kody(status).kody) {
        switch (kod) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_lost_db_connection:
        case isc_conn_lost:
        case isc_att_shutdown:
        case isc_net_server_shutdown:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool PreruseniSpojeni::jeOdpojeno(unsigned int handle)
{
    if (!handle)
        return false;
    static const char polozky[] = {isc_info_ods_version, isc_info_end};
    char odpoved[32];
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = handle;
    isc_database_info(status, &db, short(sizeof polozky), polozky, short(sizeof odpoved), odpoved);
    return jeVeStavu(status);
}

HlidacOdpovedi::HlidacOdpovedi(std::chrono::milliseconds limit) : m_limit(limit) { }

HlidacOdpovedi::~HlidacOdpovedi()
{
    {
        std::lock_guard lock(m_zamek);
        m_konec = true;
    }
    m_zmena.notify_all();
    if (m_vlakno.joinable())
        m_vlakno.join();
}

HlidacOdpovedi::Hlidka HlidacOdpovedi::hlidej(unsigned int handle, std::chrono::milliseconds zrusitPo)
{
    if (!handle)
        return Hlidka(nullptr, 0);
    std::lock_guard lock(m_zamek);
    if (!m_vlakno.joinable())
        m_vlakno = std::thread([this] { beh(); });
    m_cislo = ++m_posledni;
    m_handle = handle;
    const auto ted = std::chrono::steady_clock::now();
    m_termin = ted + m_limit;
    m_terminZruseni.reset();
    if (zrusitPo > std::chrono::milliseconds::zero() && zrusitPo < m_limit)
        m_terminZruseni = ted + zrusitPo;
    m_zmena.notify_all();
    return Hlidka(this, m_cislo);
}

HlidacOdpovedi::Hlidka::~Hlidka()
{
    if (m_hlidac)
        m_hlidac->konecHlidky(m_cislo);
}

void HlidacOdpovedi::konecHlidky(quint64)
{
    std::lock_guard lock(m_zamek);
    // Watches do not nest: an inner one that ends leaves the outer call unwatched, which errs
    // on the side of waiting.
    m_cislo = 0;
    m_zmena.notify_all();
}

bool HlidacOdpovedi::zasahl()
{
    std::lock_guard lock(m_zamek);
    const bool zasahl = m_zasahl;
    m_zasahl = false;
    return zasahl;
}

bool HlidacOdpovedi::zasahlo()
{
    std::lock_guard lock(m_zamek);
    return m_zasahl;
}

bool HlidacOdpovedi::zrusil()
{
    std::lock_guard lock(m_zamek);
    const bool zrusil = m_zrusil;
    m_zrusil = false;
    return zrusil;
}

void HlidacOdpovedi::beh()
{
    std::unique_lock lock(m_zamek);
    while (!m_konec) {
        if (m_cislo == 0) {
            m_zmena.wait(lock);
            continue;
        }
        const quint64 cislo = m_cislo;
        if (m_terminZruseni) {
            if (m_zmena.wait_until(lock, *m_terminZruseni, [&] { return m_konec || m_cislo != cislo; }))
                continue;
            // Still waiting: the server is asked to cancel the call, and the watch goes on to
            // the limit in case the server does not answer even that.
            isc_db_handle db = m_handle;
            m_terminZruseni.reset();
            m_zrusil = true;
            lock.unlock();
            ISC_STATUS_ARRAY status{};
            fb_cancel_operation(status, &db, fb_cancel_raise);
            lock.lock();
            continue;
        }
        if (m_zmena.wait_until(lock, m_termin, [&] { return m_konec || m_cislo != cislo; }))
            continue;
        // The call is still running past its limit: its connection is closed under it, and the
        // call returns with a network error.
        isc_db_handle db = m_handle;
        m_cislo = 0;
        m_zasahl = true;
        lock.unlock();
        ISC_STATUS_ARRAY status{};
        fb_cancel_operation(status, &db, fb_cancel_abort);
        lock.lock();
    }
}
