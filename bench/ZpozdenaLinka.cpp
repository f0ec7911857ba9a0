/*
 * Relays TCP connections on the loopback interface, adding a pause to each piece of data. One
 * thread accepts clients and opens a connection to the target port for each; two more threads per
 * pair copy the bytes, one in each direction. Sockets stay open until the destructor, which stops
 * the accepting thread before it ends the copying ones.
 */
#include "bench/ZpozdenaLinka.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in adresa(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Without this, small writes could wait for earlier data to be acknowledged, adding delay beyond
// the chosen one.
void bezZdrzeni(int s)
{
    const int ano = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &ano, sizeof ano);
}

} // namespace

ZpozdenaLinka::ZpozdenaLinka(int cilovyPort, int zpozdeniUs) : m_cilovyPort(cilovyPort), m_zpozdeniUs(zpozdeniUs)
{
    m_naslouchani = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    sockaddr_in a = adresa(0);
    if (m_naslouchani < 0 || bind(m_naslouchani, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || listen(m_naslouchani, 16) != 0)
        return;
    socklen_t delka = sizeof a;
    getsockname(m_naslouchani, reinterpret_cast<sockaddr *>(&a), &delka);
    m_port = ntohs(a.sin_port);
    m_prijem = std::thread([this] { prijimej(); });
}

ZpozdenaLinka::~ZpozdenaLinka()
{
    m_konec = true;
    if (m_naslouchani >= 0) {
        shutdown(m_naslouchani, SHUT_RDWR);
        close(m_naslouchani);
    }
    // Once this thread has ended, nothing more is added to the two lists.
    if (m_prijem.joinable())
        m_prijem.join();
    {
        std::lock_guard<std::mutex> zamek(m_zamek);
        // Wakes threads blocked in read or write; closing waits for the joins, so no thread uses a
        // reused descriptor.
        for (int s : m_sockety)
            shutdown(s, SHUT_RDWR);
    }
    for (std::thread &t : m_vlakna)
        t.join();
    for (int s : m_sockety)
        close(s);
}

void ZpozdenaLinka::prijimej()
{
    while (!m_konec) {
        const int klient = accept(m_naslouchani, nullptr, nullptr);
        if (klient < 0)
            return;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = adresa(m_cilovyPort);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
            close(klient);
            if (server >= 0)
                close(server);
            continue;
        }
        bezZdrzeni(klient);
        bezZdrzeni(server);
        std::lock_guard<std::mutex> zamek(m_zamek);
        m_sockety.push_back(klient);
        m_sockety.push_back(server);
        m_vlakna.emplace_back([this, klient, server] { predavej(klient, server); });
        m_vlakna.emplace_back([this, klient, server] { predavej(server, klient); });
    }
}

void ZpozdenaLinka::predavej(int z, int kam)
{
    char buffer[65536];
    for (;;) {
        // One pause per read, whatever its size: 150 us each way adds 0.3 ms to a round trip.
        const ssize_t precteno = read(z, buffer, sizeof buffer);
        if (precteno <= 0)
            break;
        // A sleep, not a busy wait: the server shares the machine's cores with the link.
        std::this_thread::sleep_for(std::chrono::microseconds(m_zpozdeniUs));
        for (ssize_t zapsano = 0; zapsano < precteno;) {
            const ssize_t n = write(kam, buffer + zapsano, size_t(precteno - zapsano));
            if (n <= 0)
                return;
            zapsano += n;
        }
    }
    // Passes on the end of data while the opposite direction can still run.
    shutdown(kam, SHUT_WR);
}
