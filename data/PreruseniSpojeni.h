// A connection to the database server that went away under the running program (the server
// stopped, the network dropped): recognised from the engine's codes in this one place and told
// in plain Czech, and a watch that turns a server that stopped answering into such a failure
// instead of a wait without end.
#pragma once

#include "data/DbError.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

class PreruseniSpojeni : public DbError
{
public:
    // `zpravaServeru`: the engine's own text; `server`: "host:port"; `neodpovida`: the server
    // stopped answering (cut by the watch, or not reachable again) rather than closing the line.
    PreruseniSpojeni(const QString &zpravaServeru, const QString &server, bool neodpovida = false);

    // The plain Czech words for the user.
    QString vysvetleni() const { return neodpovida() ? textNeodpovida(m_server) : text(m_server); }
    static QString text(const QString &server);
    static QString textNeodpovida(const QString &server);
    QString server() const { return m_server; }
    bool neodpovida() const { return m_neodpovida; }

    // Whether the codes of a status vector (ISC_STATUS *) say that the connection is gone.
    static bool jeVeStavu(const intptr_t *status);
    // Whether an attachment (isc_db_handle) no longer reaches its server: asks it for a trifle.
    static bool jeOdpojeno(unsigned int handle);

private:
    QString m_server;
    bool m_neodpovida;
};

// Watches the calls to a server: a call that has not returned within the limit has its
// attachment's connection aborted, so that it fails at once as a lost connection. A thread of
// its own waits for the limit; it starts with the first watched call.
class HlidacOdpovedi
{
public:
    // Longer than any statement of a household book needs, short enough for a user to wait.
    static constexpr std::chrono::seconds Limit{10};

    explicit HlidacOdpovedi(std::chrono::milliseconds limit = Limit);
    ~HlidacOdpovedi();
    HlidacOdpovedi(const HlidacOdpovedi &) = delete;
    HlidacOdpovedi &operator=(const HlidacOdpovedi &) = delete;

    // One watched call: the watch ends with the object.
    class Hlidka
    {
    public:
        ~Hlidka();
        Hlidka(Hlidka &&other) noexcept : m_hlidac(other.m_hlidac), m_cislo(other.m_cislo) { other.m_hlidac = nullptr; }
        Hlidka(const Hlidka &) = delete;
        Hlidka &operator=(const Hlidka &) = delete;

    private:
        friend class HlidacOdpovedi;
        Hlidka(HlidacOdpovedi *hlidac, quint64 cislo) : m_hlidac(hlidac), m_cislo(cislo) { }
        HlidacOdpovedi *m_hlidac;
        quint64 m_cislo;
    };

    // Watches the calls on the attachment `handle` until the returned object goes; a zero
    // handle (an embedded database, nothing attached) is not watched. With `zrusitPo` a call
    // that may wait for another transaction's row locks is cancelled after that time: a server
    // that is alive answers a cancel at once, and the call fails as cancelled (its transaction
    // goes on), while a server that answers nothing is still cut off at the limit.
    [[nodiscard]] Hlidka hlidej(unsigned int handle,
                                std::chrono::milliseconds zrusitPo = std::chrono::milliseconds::zero());
    // Whether a watch has aborted the attachment since the last call of this function.
    bool zasahl();
    // Whether it has, without forgetting it.
    bool zasahlo();
    // Whether a watch has cancelled a call since the last call of this function.
    bool zrusil();

private:
    void konecHlidky(quint64 cislo);
    void beh();

    std::chrono::milliseconds m_limit;
    std::mutex m_zamek;
    std::condition_variable m_zmena;
    std::thread m_vlakno;
    bool m_konec = false;
    quint64 m_cislo = 0; // the current watch; 0 when none runs
    quint64 m_posledni = 0;
    unsigned int m_handle = 0;
    std::chrono::steady_clock::time_point m_termin;
    std::optional<std::chrono::steady_clock::time_point> m_terminZruseni; // while the cancel is due
    bool m_zasahl = false;
    bool m_zrusil = false;
};
