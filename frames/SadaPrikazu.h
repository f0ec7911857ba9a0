// The commands of the main window as actions, made from what the features registered and found
// by their identifiers. A command runs the routine it has been given: the main window's own, or
// one lent by an overview window and taken back when it closes. A command without a routine is
// shown disabled and does nothing.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QWidget;
class RegistrPrikazu;

class SadaPrikazu : public QObject
{
    Q_OBJECT

public:
    // Creates an action for every registered command with its caption, short-cut and start state
    // and adds it to `window`; the routines are given afterwards.
    SadaPrikazu(QWidget *window, const RegistrPrikazu &registr);

    // The identifiers in the order of registration.
    QStringList idy() const { return m_poradi; }
    // The action of a command, or null for an identifier nobody registered.
    QAction *akce(const QString &id) const;

    // The main window's own routine for a command.
    void nastavObsluhu(const QString &id, std::function<void()> routine);
    // A routine lent by an overview window; it goes away with the window at the latest.
    void pujcObsluhu(const QString &id, QObject *lender, std::function<void()> routine);
    // Takes a lent routine back and disables the command.
    void vratObsluhu(const QString &id, QObject *lender);
    bool maObsluhu(const QString &id) const;

    void povol(const QString &id, bool enabled);
    // Whether the command can be run now (enabled, with a routine, not blocked).
    bool povoleno(const QString &id) const;
    // Blocks a command while its ribbon group is disabled, so that its short-cut is dead too.
    void zablokuj(const QString &id, bool blocked);

    // Runs the command as its button or short-cut would.
    void spust(const QString &id);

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

    void update(Stav &s);
    // The state of a registered command; an unknown identifier is reported and gets null.
    Stav *stav(const QString &id);
    const Stav *stav(const QString &id) const;

    QHash<QString, Stav> m_stavy;
    QStringList m_poradi;
};
