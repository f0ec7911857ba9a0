// The commands of the main window as actions. A command runs the routine it has been given:
// the main window's own, or one lent by an overview window and taken back when it closes.
// A command without a routine is shown disabled and does nothing.
#pragma once

#include "frames/Prikaz.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QWidget;

class SadaPrikazu : public QObject
{
    Q_OBJECT

public:
    // Creates every action with its caption, short-cut and start state and adds it to `window`.
    explicit SadaPrikazu(QWidget *window);

    QAction *akce(Prikaz prikaz) const;
    QString nazevAkce(Prikaz prikaz) const;

    // The main window's own routine for a command.
    void nastavObsluhu(Prikaz prikaz, std::function<void()> routine);
    // A routine lent by an overview window; it goes away with the window at the latest.
    void pujcObsluhu(Prikaz prikaz, QObject *lender, std::function<void()> routine);
    // Takes a lent routine back and disables the command.
    void vratObsluhu(Prikaz prikaz, QObject *lender);
    bool maObsluhu(Prikaz prikaz) const;

    void povol(Prikaz prikaz, bool enabled);
    // Whether the command can be run now (enabled, with a routine, not blocked).
    bool povoleno(Prikaz prikaz) const;
    // Blocks a command while its ribbon group is disabled, so that its short-cut is dead too.
    void zablokuj(Prikaz prikaz, bool blocked);

    // Runs the command as its button or short-cut would.
    void spust(Prikaz prikaz);

private:
    struct Stav
    {
        QAction *action = nullptr;
        std::function<void()> routine;
        QPointer<QObject> lender;
        bool lent = false;
        bool enabled = true;
        bool blocked = false;
    };

    void update(Prikaz prikaz);
    Stav &stav(Prikaz prikaz) { return m_stavy[static_cast<size_t>(prikaz)]; }
    const Stav &stav(Prikaz prikaz) const { return m_stavy[static_cast<size_t>(prikaz)]; }

    std::array<Stav, static_cast<size_t>(Prikaz::Pocet)> m_stavy;
};
