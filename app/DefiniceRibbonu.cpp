#include "app/DefiniceRibbonu.h"

#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "frames/RegistrPrikazu.h"
#include "frames/SadaPrikazu.h"

#include <QAction>

void postavRibbon(Ribbon &ribbon, const RegistrPrikazu &registr, const SadaPrikazu &prikazy)
{
    struct Zalozka
    {
        ZalozkaRibbonu zalozka;
        QString caption;
        QString keyTip;
    };
    const Zalozka zalozky[] = {
            {ZalozkaRibbonu::hlavni, QStringLiteral("Hlavní"), QStringLiteral("D")},
            {ZalozkaRibbonu::nastaveni, QStringLiteral("Nastavení"), QStringLiteral("A")},
            {ZalozkaRibbonu::servis, QStringLiteral("Servis"), QStringLiteral("S")},
    };
    for (const Zalozka &z : zalozky) {
        const int tab = ribbon.addTab(z.caption, z.keyTip);
        for (const SkupinaPrikazu &s : registr.skupiny(z.zalozka)) {
            RibbonGroup *group = ribbon.addGroup(tab, s.nazev);
            for (const PopisPrikazu &p : registr.prikazySkupiny(s.nazev)) {
                QAction *action = prikazy.akce(p.id);
                action->setIcon(ribbon.style()->standardIcon(p.obrazek));
                if (p.velikost == VelikostTlacitka::velke)
                    group->addLargeButton(action, p.popisek, p.keyTip);
                else
                    group->addSmallButton(action, p.popisek, p.keyTip);
            }
        }
    }
}
