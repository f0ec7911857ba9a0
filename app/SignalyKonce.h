// Ends the program cleanly when the session ends it (SIGTERM, SIGINT, SIGHUP): the signals are
// blocked in every thread and read through a signalfd on the event loop, so the database
// engine's own handlers never see them.
#pragma once

#include <QObject>

class QSocketNotifier;

class SignalyKonce : public QObject
{
    Q_OBJECT

public:
    // Must run at the very top of main, before any thread exists, so every later thread
    // (the engine's included) inherits the blocked signals.
    static void zablokujSignaly();

    explicit SignalyKonce(QObject *parent = nullptr);
    ~SignalyKonce() override;

    bool prijat() const { return m_prijat; }

signals:
    // Emitted once, on the first of the signals.
    void konecPozadovan(int signal);

private:
    void precti();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_prijat = false;
};
