// A link to a server with a delay on every packet: a forwarder on a port of 127.0.0.1 that
// holds each piece of data for a moment in each direction, so that every round trip to the
// server costs what a local network adds.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ZpozdenaLinka
{
public:
    // Forwards to 127.0.0.1:`cilovyPort`, each direction delayed by `zpozdeniUs` microseconds.
    ZpozdenaLinka(int cilovyPort, int zpozdeniUs);
    ~ZpozdenaLinka();

    // The port clients connect to; 0 when the link could not listen.
    int port() const { return m_port; }

private:
    void prijimej();
    void predavej(int z, int kam);

    int m_cilovyPort;
    int m_zpozdeniUs;
    int m_naslouchani = -1;
    int m_port = 0;
    std::atomic<bool> m_konec{false};
    std::mutex m_zamek;
    std::vector<int> m_sockety;
    std::vector<std::thread> m_vlakna;
    std::thread m_prijem;
};
