// The commands of the program as their features declare them at start-up. Each feature registers
// its own commands under identifiers of its own, with their captions, short-cuts, places on the
// ribbon and routines; the main window makes its actions and its ribbon from what was registered.
// Nothing here names a feature or one of its commands.
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>

class HlavniOkno;

// A command's identifier, also the name of its action ("actPlatba_Nova"). A feature keeps its
// identifiers as constants in its commands header; the registry keeps the view, not a copy.
using IdPrikazu = QLatin1StringView;

// The ribbon's tabs, in their order; the main window gives them their captions.
enum class ZalozkaRibbonu { hlavni, nastaveni, servis };

enum class VelikostTlacitka { velke, male };

// When a command is enabled at start: whenever it has a routine, or only once its owner enables
// it (an overview window's rule, or the main window when the database is missing).
enum class Povoleni { sObsluhou, azNaPovoleni };

// A captioned group of the ribbon. Its caption is its identity: the commands name it.
struct SkupinaPrikazu
{
    QString nazev;
    ZalozkaRibbonu zalozka = ZalozkaRibbonu::hlavni;
    // The group's place among the groups of its tab, ascending.
    int poradi = 0;
    // Its commands need the database: disabled, short-cuts included, while there is none.
    bool potrebujeData = false;
};

struct PopisPrikazu
{
    IdPrikazu id;
    // The caption with "&" before its access letter; the action carries it without the "&".
    QString popisek;
    // A key sequence in the portable form ("Ctrl+N"), or empty.
    QString zkratka;
    QString skupina;
    // The command's place among the commands of its group, ascending: a group may hold the
    // commands of several features.
    int poradi = 0;
    VelikostTlacitka velikost = VelikostTlacitka::male;
    // The letter shown over the button when Alt is pressed, or empty for the access letter.
    QString keyTip;
    QStyle::StandardPixmap obrazek = QStyle::SP_CustomBase;
    Povoleni povoleni = Povoleni::sObsluhou;
    // The main window's routine; empty for a command whose routine a window lends while it is
    // open.
    std::function<void(HlavniOkno &)> obsluha;
};

class RegistrPrikazu
{
public:
    // Each refuses a name or an identifier already registered and reports it in chyby().
    bool pridejSkupinu(const SkupinaPrikazu &skupina);
    bool pridej(PopisPrikazu prikaz);

    // The commands in the order they were registered.
    const QList<PopisPrikazu> &prikazy() const { return m_prikazy; }
    // The groups of a tab in their order, and the commands of a group in theirs.
    QList<SkupinaPrikazu> skupiny(ZalozkaRibbonu zalozka) const;
    QList<PopisPrikazu> prikazySkupiny(const QString &skupina) const;

    // What was refused, and a command in a group nobody registered or two commands or groups in
    // one place: the order of the ribbon would be left to chance.
    QStringList chyby() const;

private:
    QList<SkupinaPrikazu> m_skupiny;
    QList<PopisPrikazu> m_prikazy;
    QStringList m_odmitnute;
};
