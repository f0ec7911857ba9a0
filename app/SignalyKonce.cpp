#include "app/SignalyKonce.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t signalyKonce()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void SignalyKonce::zablokujSignaly()
{
    const sigset_t set = signalyKonce();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalyKonce::SignalyKonce(QObject *parent) : QObject(parent)
{
    const sigset_t set = signalyKonce();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalyKonce::precti);
}

SignalyKonce::~SignalyKonce()
{
    delete m_notifier;
    if (m_fd >= 0)
        close(m_fd);
}

void SignalyKonce::precti()
{
    signalfd_siginfo info;
    int signal = 0;
    while (read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        signal = int(info.ssi_signo);
    if (signal == 0 || m_prijat)
        return;
    m_prijat = true;
    emit konecPozadovan(signal);
}
