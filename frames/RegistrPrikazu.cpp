/*
 * Keeps the commands and ribbon groups that features register, and answers which belong where and
 * in what order. Registration refuses a duplicate at once and notes it in `m_odmitnute`. Faults
 * that can be judged only when everything is registered, such as an unknown group or a shared
 * place, are found by `chyby`, so it is meaningful only after the last registration.
 */
#include "frames/RegistrPrikazu.h"

#include <QSet>

#include <algorithm>

// The caption is compared exactly, letter case included; the first registration stays and the
// later one is dropped.
bool RegistrPrikazu::pridejSkupinu(const SkupinaPrikazu &skupina)
{
    const bool uzJe = std::any_of(m_skupiny.cbegin(), m_skupiny.cend(),
                                  [&](const SkupinaPrikazu &s) { return s.nazev == skupina.nazev; });
    if (uzJe) {
        m_odmitnute << QStringLiteral("Skupina „%1“ je zaregistrována dvakrát.").arg(skupina.nazev);
        qWarning("RegistrPrikazu: group %s registered twice", qUtf8Printable(skupina.nazev));
        return false;
    }
    m_skupiny.append(skupina);
    return true;
}

bool RegistrPrikazu::pridej(PopisPrikazu prikaz)
{
    const bool uzJe = std::any_of(m_prikazy.cbegin(), m_prikazy.cend(),
                                  [&](const PopisPrikazu &p) { return p.id == prikaz.id; });
    if (uzJe) {
        m_odmitnute << QStringLiteral("Příkaz %1 je zaregistrován dvakrát.").arg(prikaz.id);
        qWarning("RegistrPrikazu: command %s registered twice", prikaz.id.data());
        return false;
    }
    m_prikazy.append(std::move(prikaz));
    return true;
}

// Returns copies, so sorting them leaves the registration order in `m_skupiny` untouched.
QList<SkupinaPrikazu> RegistrPrikazu::skupiny(ZalozkaRibbonu zalozka) const
{
    QList<SkupinaPrikazu> vysledek;
    for (const SkupinaPrikazu &s : m_skupiny) {
        if (s.zalozka == zalozka)
            vysledek.append(s);
    }
    std::stable_sort(vysledek.begin(), vysledek.end(),
                     [](const SkupinaPrikazu &a, const SkupinaPrikazu &b) { return a.poradi < b.poradi; });
    return vysledek;
}

QList<PopisPrikazu> RegistrPrikazu::prikazySkupiny(const QString &skupina) const
{
    QList<PopisPrikazu> vysledek;
    for (const PopisPrikazu &p : m_prikazy) {
        if (p.skupina == skupina)
            vysledek.append(p);
    }
    // A stable sort keeps equal places in registration order: places 2, 1, 2 come out as 1, first
    // 2, second 2.
    std::stable_sort(vysledek.begin(), vysledek.end(),
                     [](const PopisPrikazu &a, const PopisPrikazu &b) { return a.poradi < b.poradi; });
    return vysledek;
}

QStringList RegistrPrikazu::chyby() const
{
    QStringList chyby = m_odmitnute;
    QSet<QString> skupiny;
    QSet<QPair<int, int>> mistaSkupin;
    for (const SkupinaPrikazu &s : m_skupiny) {
        skupiny.insert(s.nazev);
        // A place counts within its tab: two groups at 1 clash on the same tab but not on
        // different tabs.
        const QPair<int, int> misto(int(s.zalozka), s.poradi);
        if (mistaSkupin.contains(misto))
            chyby << QStringLiteral("Skupina „%1“ má místo jiné skupiny.").arg(s.nazev);
        mistaSkupin.insert(misto);
    }
    QSet<QPair<QString, int>> mistaPrikazu;
    for (const PopisPrikazu &p : m_prikazy) {
        // All groups were collected by the loop above, so a command may be registered before its
        // group.
        if (!skupiny.contains(p.skupina))
            chyby << QStringLiteral("Příkaz %1 je ve skupině „%2“, kterou nikdo nezaregistroval.").arg(p.id, p.skupina);
        const QPair<QString, int> misto(p.skupina, p.poradi);
        if (mistaPrikazu.contains(misto))
            chyby << QStringLiteral("Příkaz %1 má místo jiného příkazu.").arg(p.id);
        mistaPrikazu.insert(misto);
    }
    return chyby;
}
