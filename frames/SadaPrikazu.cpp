/*
 * Turns the registered commands into actions and decides when each can run. Every command has one
 * `Stav` holding its action, routine and flags. A change of the routine or of a flag ends in
 * `update`, which carries the result over to the action. A triggered action goes through `spust`,
 * which checks the state again before calling the routine.
 */
#include "frames/SadaPrikazu.h"

#include "frames/RegistrPrikazu.h"

#include <QAction>
#include <QWidget>

SadaPrikazu::SadaPrikazu(QWidget *window, const RegistrPrikazu &registr) : QObject(window)
{
    for (const PopisPrikazu &p : registr.prikazy()) {
        const QString id = p.id;
        // "&Nová" becomes "Nová", used for both the action's text and its status tip.
        const QString caption = QString(p.popisek).remove(QLatin1Char('&'));
        auto *action = new QAction(caption, window);
        action->setObjectName(id);
        action->setStatusTip(caption);
        if (!p.zkratka.isEmpty())
            action->setShortcut(QKeySequence(p.zkratka));
        window->addAction(action);
        connect(action, &QAction::triggered, this, [this, id] { spust(id); });
        // The reference serves this pass only: a later insertion may move the entries of the hash.
        Stav &s = m_stavy[id];
        s.action = action;
        s.enabled = p.povoleni == Povoleni::sObsluhou;
        m_poradi.append(id);
        update(s);
    }
}

SadaPrikazu::Stav *SadaPrikazu::stav(const QString &id)
{
    const auto it = m_stavy.find(id);
    if (it == m_stavy.end()) {
        qWarning("SadaPrikazu: no command %s", qUtf8Printable(id));
        return nullptr;
    }
    return &it.value();
}

const SadaPrikazu::Stav *SadaPrikazu::stav(const QString &id) const
{
    return const_cast<SadaPrikazu *>(this)->stav(id);
}

QAction *SadaPrikazu::akce(const QString &id) const
{
    const Stav *s = stav(id);
    return s ? s->action : nullptr;
}

// Ends any loan as well, so a former lender's `vratObsluhu` no longer has an effect.
void SadaPrikazu::nastavObsluhu(const QString &id, std::function<void()> routine)
{
    Stav *s = stav(id);
    if (!s)
        return;
    s->routine = std::move(routine);
    s->lent = false;
    s->lender = nullptr;
    update(*s);
}

// Leaves `enabled` as it was: a command waiting for permission still needs `povol`.
void SadaPrikazu::pujcObsluhu(const QString &id, QObject *lender, std::function<void()> routine)
{
    Stav *s = stav(id);
    if (!s)
        return;
    s->routine = std::move(routine);
    s->lent = true;
    s->lender = lender;
    connect(lender, &QObject::destroyed, this, [this, id, lender] { vratObsluhu(id, lender); });
    update(*s);
}

void SadaPrikazu::vratObsluhu(const QString &id, QObject *lender)
{
    Stav *s = stav(id);
    // When `destroyed` arrives the QPointer is already null, hence the separate `lent` flag. If
    // another window has borrowed the command since, its live lender differs and its routine
    // stays.
    if (!s || !s->lent || (s->lender && s->lender != lender))
        return;
    s->routine = nullptr;
    s->lent = false;
    s->lender = nullptr;
    s->enabled = false;
    update(*s);
}

bool SadaPrikazu::maObsluhu(const QString &id) const
{
    const Stav *s = stav(id);
    return s && s->routine;
}

void SadaPrikazu::povol(const QString &id, bool enabled)
{
    if (Stav *s = stav(id)) {
        s->enabled = enabled;
        update(*s);
    }
}

bool SadaPrikazu::povoleno(const QString &id) const
{
    const Stav *s = stav(id);
    return s && s->enabled && !s->blocked && s->routine;
}

void SadaPrikazu::zablokuj(const QString &id, bool blocked)
{
    if (Stav *s = stav(id)) {
        s->blocked = blocked;
        update(*s);
    }
}

void SadaPrikazu::spust(const QString &id)
{
    // Also covers an unknown identifier, for which `stav` below would give null.
    if (!povoleno(id))
        return;
    // A copy, because the routine may take itself back (an overview window closing).
    const std::function<void()> routine = stav(id)->routine;
    routine();
}

void SadaPrikazu::update(Stav &s)
{
    // The same condition as in `povoleno`; the two must change together.
    s.action->setEnabled(s.enabled && !s.blocked && s.routine);
}
