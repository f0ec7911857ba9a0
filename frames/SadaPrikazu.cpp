#include "frames/SadaPrikazu.h"

#include <QAction>
#include <QWidget>

namespace {

enum class Start { enabled, disabled, noHandler };

struct Definice
{
    Prikaz prikaz;
    const char *name;
    const char *caption;
    const char *shortcut;
    Start start;
};

// Captions, short-cuts and start states of every command.
const Definice definice[] = {
        {Prikaz::actPrehled_Plateb, "actPrehled_Plateb", "Přehled plateb", "", Start::enabled},
        {Prikaz::actPlatby_Do_Excelu, "actPlatby_Do_Excelu", "Export do XLS", "", Start::disabled},
        {Prikaz::actFinance_Stavy_uctu, "actFinance_Stavy_uctu", "Stavy účtů", "", Start::enabled},
        {Prikaz::actPlatba_Nova, "actPlatba_Nova", "Nová platba", "Ctrl+N", Start::enabled},
        {Prikaz::actPlatba_Uhradit, "actPlatba_Uhradit", "Uhradit platbu", "Ctrl+U", Start::noHandler},
        {Prikaz::actPlatba_Editovat, "actPlatba_Editovat", "Editovat platbu", "Ctrl+E", Start::noHandler},
        {Prikaz::actPlatba_Opakovat, "actPlatba_Opakovat", "Opakovat platbu", "Ctrl+O", Start::noHandler},
        {Prikaz::actPlatba_Duplikovat, "actPlatba_Duplikovat", "Duplikovat platbu", "Ctrl+D", Start::noHandler},
        {Prikaz::actPlatba_Smazat, "actPlatba_Smazat", "Smazat platbu", "", Start::noHandler},
        {Prikaz::actPlatba_Secist_Oznacene, "actPlatba_Secist_Oznacene", "Uhrazené částky", "", Start::disabled},
        {Prikaz::actSecist_Castky_K_Uhrade, "actSecist_Castky_K_Uhrade", "Částky k úhradě", "", Start::disabled},
        {Prikaz::actImport_Vypisu, "actImport_Vypisu", "Import výpisu", "Ctrl+I", Start::enabled},
        {Prikaz::actPlatby_Vyvoj, "actPlatby_Vyvoj", "Vývoj příjmů a výdajů", "", Start::enabled},
        {Prikaz::actPlatby_Sumarizace, "actPlatby_Sumarizace", "Sumarizace příjmů a výdajů", "", Start::enabled},
        {Prikaz::actPhm_Prehled, "actPhm_Prehled", "Přehled tankování", "", Start::enabled},
        {Prikaz::actTankovani_Nove, "actTankovani_Nove", "Nové tankování", "", Start::enabled},
        {Prikaz::actTankovani_Editovat, "actTankovani_Editovat", "Editovat tankování", "", Start::noHandler},
        {Prikaz::actOdecty_Prehled, "actOdecty_Prehled", "Přehled odečtů", "", Start::enabled},
        {Prikaz::actOdecet_Novy, "actOdecet_Novy", "Nový odečet", "", Start::enabled},
        {Prikaz::actOdecty_Editovat, "actOdecty_Editovat", "Editovat odečet", "", Start::disabled},
        {Prikaz::actUcty_Prehled, "actUcty_Prehled", "Přehled účtů", "", Start::enabled},
        {Prikaz::actUcty_Novy, "actUcty_Novy", "Nový účet", "", Start::enabled},
        {Prikaz::actUcty_editovat, "actUcty_editovat", "Editovat účet", "", Start::disabled},
        {Prikaz::actKategorie_Prehled, "actKategorie_Prehled", "Přehled kategorií", "", Start::enabled},
        {Prikaz::actKategorie_Nova, "actKategorie_Nova", "Nová kategorie", "", Start::enabled},
        {Prikaz::actKategorie_Editovat, "actKategorie_Editovat", "Editovat kategorii", "", Start::disabled},
        {Prikaz::actFirmy_Prehled, "actFirmy_Prehled", "Přehled firem", "", Start::enabled},
        {Prikaz::actFirmy_Nova, "actFirmy_Nova", "Nová firma", "", Start::enabled},
        {Prikaz::actFirmy_Editovat, "actFirmy_Editovat", "Editovat firmu", "", Start::disabled},
        {Prikaz::actAuta_Prehled, "actAuta_Prehled", "Přehled vozidel", "", Start::enabled},
        {Prikaz::actAuta_Nove, "actAuta_Nove", "Vozidlo nové", "", Start::enabled},
        {Prikaz::actAuta_editovat, "actAuta_editovat", "Editovat vozidlo", "", Start::disabled},
        {Prikaz::actMerice_Prehled, "actMerice_Prehled", "Přehled měřičů", "", Start::enabled},
        {Prikaz::actMerice_Novy, "actMerice_Novy", "Nový měřič", "", Start::enabled},
        {Prikaz::actMerice_Editovat, "actMerice_Editovat", "Editovat měřič", "", Start::disabled},
        {Prikaz::actDatabaze_Vytvoreni, "actDatabaze_Vytvoreni", "Vytvoření databáze", "", Start::disabled},
        {Prikaz::actDatabaze_Obnoveni, "actDatabaze_Obnoveni", "Obnovení databáze", "", Start::enabled},
        {Prikaz::actDatabaze_Zaloha, "actDatabaze_Zaloha", "Záloha databáze", "", Start::enabled},
        {Prikaz::actDatabaze_Umisteni, "actDatabaze_Umisteni", "Umístění databáze", "", Start::enabled},
        {Prikaz::actAktualizace_Nastaveni, "actAktualizace_Nastaveni", "Nastavení", "", Start::enabled},
        {Prikaz::actAktualizace_Kontrola_Nove_Verze, "actAktualizace_Kontrola_Nove_Verze", "Kontrola nové verze", "",
         Start::enabled},
        {Prikaz::actAktualizace, "actAktualizace", "Aktualizace", "", Start::enabled},
        {Prikaz::actNapoveda_Help, "actNapoveda_Help", "Nápověda", "", Start::enabled},
        {Prikaz::actNapoveda_About, "actNapoveda_About", "O programu", "", Start::enabled},
};
static_assert(std::size(definice) == static_cast<size_t>(Prikaz::Pocet));

} // namespace

SadaPrikazu::SadaPrikazu(QWidget *window) : QObject(window)
{
    for (const Definice &d : definice) {
        auto *action = new QAction(QString::fromUtf8(d.caption), window);
        action->setObjectName(QString::fromLatin1(d.name));
        action->setStatusTip(QString::fromUtf8(d.caption));
        if (*d.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
        window->addAction(action);
        const Prikaz prikaz = d.prikaz;
        connect(action, &QAction::triggered, this, [this, prikaz] { spust(prikaz); });
        Stav &s = stav(prikaz);
        s.action = action;
        s.enabled = d.start != Start::disabled;
        update(prikaz);
    }
}

QAction *SadaPrikazu::akce(Prikaz prikaz) const
{
    return stav(prikaz).action;
}

QString SadaPrikazu::nazevAkce(Prikaz prikaz) const
{
    return stav(prikaz).action->objectName();
}

void SadaPrikazu::nastavObsluhu(Prikaz prikaz, std::function<void()> routine)
{
    Stav &s = stav(prikaz);
    s.routine = std::move(routine);
    s.lent = false;
    s.lender = nullptr;
    update(prikaz);
}

void SadaPrikazu::pujcObsluhu(Prikaz prikaz, QObject *lender, std::function<void()> routine)
{
    Stav &s = stav(prikaz);
    s.routine = std::move(routine);
    s.lent = true;
    s.lender = lender;
    connect(lender, &QObject::destroyed, this, [this, prikaz, lender] { vratObsluhu(prikaz, lender); });
    update(prikaz);
}

void SadaPrikazu::vratObsluhu(Prikaz prikaz, QObject *lender)
{
    Stav &s = stav(prikaz);
    if (!s.lent || (s.lender && s.lender != lender))
        return;
    s.routine = nullptr;
    s.lent = false;
    s.lender = nullptr;
    s.enabled = false;
    update(prikaz);
}

bool SadaPrikazu::maObsluhu(Prikaz prikaz) const
{
    return bool(stav(prikaz).routine);
}

void SadaPrikazu::povol(Prikaz prikaz, bool enabled)
{
    stav(prikaz).enabled = enabled;
    update(prikaz);
}

bool SadaPrikazu::povoleno(Prikaz prikaz) const
{
    const Stav &s = stav(prikaz);
    return s.enabled && !s.blocked && s.routine;
}

void SadaPrikazu::zablokuj(Prikaz prikaz, bool blocked)
{
    stav(prikaz).blocked = blocked;
    update(prikaz);
}

void SadaPrikazu::spust(Prikaz prikaz)
{
    if (!povoleno(prikaz))
        return;
    // A copy, because the routine may take itself back (an overview window closing).
    const std::function<void()> routine = stav(prikaz).routine;
    routine();
}

void SadaPrikazu::update(Prikaz prikaz)
{
    Stav &s = stav(prikaz);
    s.action->setEnabled(povoleno(prikaz));
}
