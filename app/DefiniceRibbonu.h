// What the ribbon holds: its tabs, the groups of each tab in order and their buttons in order,
// each button with its command, caption, size, key tip and picture.
#pragma once

#include "frames/Prikaz.h"

#include <QList>
#include <QStyle>

enum class VelikostTlacitka { velke, male };

struct TlacitkoRibbonu
{
    Prikaz prikaz;
    const char *caption;
    VelikostTlacitka velikost;
    const char *keyTip;
    QStyle::StandardPixmap obrazek;
};

struct SkupinaRibbonu
{
    int tab;
    const char *caption;
    QList<TlacitkoRibbonu> tlacitka;
};

enum ZalozkaRibbonu { Hlavni, Nastaveni, Servis };

const QList<SkupinaRibbonu> &definiceRibbonu();
