#include "UHlavni.h"

#include "Aktualizace.h"
#include "Hlasky.h"
#include "Kurzor.h"
#include "NastaveniDatabaze.h"
#include "PrikazySubsystemu.h"
#include "Ribbon.h"
#include "RibbonGroup.h"
#include "SadaPrikazu.h"
#include "SpojeniServer.h"
#include "UUmisteniDatabaze.h"
#include "VytvoreniDatabaze.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef HOSPODAR_VERSION_MAJOR
#define HOSPODAR_VERSION_MAJOR 0
#define HOSPODAR_VERSION_MINOR 0
#define HOSPODAR_VERSION_PATCH 0
#define HOSPODAR_VERSION_TWEAK 0
#endif

TFormHlavni *FormHlavni = nullptr;

namespace {

const QString titulek = QStringLiteral("Hospodar - Rodinný rozpočet přehledně");
const QString coDelatBezDatabaze = QStringLiteral("Proveďte vytvoření nové nebo obnovu DB ze zálohy (Menu Servis).");
// Room a new database needs beside the old one: it is built whole before it replaces it.
constexpr qint64 mistoProDatabazi = 4 * 1024 * 1024;
constexpr int pocetPanelu = 5;

enum class Velikost { velke, male };

struct Tlacitko
{
    Prikaz prikaz;
    const char *caption;
    Velikost velikost;
    const char *keyTip;
    QStyle::StandardPixmap obrazek;
};

struct Skupina
{
    int tab;
    const char *caption;
    QList<Tlacitko> tlacitka;
};

enum Tab { Hlavni, Nastaveni, Servis };

// The ribbon: tabs, groups in order and their buttons in order.
const QList<Skupina> &ribbonDefinice()
{
    using P = Prikaz;
    using S = QStyle;
    static const QList<Skupina> skupiny = {
            {Hlavni,
             "Finance",
             {{P::actPrehled_Plateb, "&Přehled plateb", Velikost::velke, "F", S::SP_FileDialogDetailedView},
              {P::actPlatby_Do_Excelu, "&Export do XLS", Velikost::male, "", S::SP_DialogSaveButton},
              {P::actFinance_Stavy_uctu, "S&tavy účtů", Velikost::male, "", S::SP_FileDialogListView}}},
            {Hlavni,
             "Platby",
             {{P::actPlatba_Nova, "&Nová platba", Velikost::velke, "N", S::SP_FileIcon},
              {P::actPlatba_Uhradit, "&Uhradit platbu", Velikost::velke, "", S::SP_DialogApplyButton},
              {P::actPlatba_Editovat, "&Editovat platbu", Velikost::male, "E", S::SP_FileDialogContentsView},
              {P::actPlatba_Opakovat, "&Opakovat platbu", Velikost::male, "", S::SP_BrowserReload},
              {P::actPlatba_Duplikovat, "&Duplikovat platbu", Velikost::male, "", S::SP_FileLinkIcon},
              {P::actPlatba_Smazat, "&Smazat platbu", Velikost::male, "", S::SP_TrashIcon}}},
            {Hlavni,
             "Součty plateb",
             {{P::actPlatba_Secist_Oznacene, "&Uhrazené částky", Velikost::male, "", S::SP_DialogYesButton},
              {P::actSecist_Castky_K_Uhrade, "Čá&stky k úhradě", Velikost::male, "", S::SP_DialogNoButton}}},
            {Hlavni,
             "Auta",
             {{P::actPhm_Prehled, "&Přehled tankování", Velikost::velke, "", S::SP_FileDialogDetailedView},
              {P::actTankovani_Nove, "&Nové tankování", Velikost::male, "", S::SP_FileIcon},
              {P::actTankovani_Editovat, "&Editovat tankování", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Hlavni,
             "Odečty",
             {{P::actOdecty_Prehled, "&Přehled odečtů", Velikost::velke, "", S::SP_FileDialogDetailedView},
              {P::actOdecet_Novy, "&Nový odečet", Velikost::male, "", S::SP_FileIcon},
              {P::actOdecty_Editovat, "&Editovat odečet", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Hlavni,
             "Sumarizace financí",
             {{P::actPlatby_Vyvoj, "&Vývoj příjmů a výdajů", Velikost::male, "", S::SP_ArrowUp},
              {P::actPlatby_Sumarizace, "&Sumarizace příjmů a výdajů", Velikost::male, "", S::SP_FileDialogInfoView}}},
            {Nastaveni,
             "Účty",
             {{P::actUcty_Prehled, "&Přehled účtů", Velikost::male, "", S::SP_FileDialogDetailedView},
              {P::actUcty_Novy, "&Nový účet", Velikost::male, "", S::SP_FileIcon},
              {P::actUcty_editovat, "&Editovat účet", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Nastaveni,
             "Kategorie",
             {{P::actKategorie_Prehled, "&Přehled kategorií", Velikost::male, "", S::SP_FileDialogDetailedView},
              {P::actKategorie_Nova, "&Nová kategorie", Velikost::male, "", S::SP_FileIcon},
              {P::actKategorie_Editovat, "&Editovat kategorii", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Nastaveni,
             "Firmy",
             {{P::actFirmy_Prehled, "&Přehled firem", Velikost::male, "", S::SP_FileDialogDetailedView},
              {P::actFirmy_Nova, "&Nová firma", Velikost::male, "", S::SP_FileIcon},
              {P::actFirmy_Editovat, "&Editovat firmu", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Nastaveni,
             "Auto / Moto",
             {{P::actAuta_Prehled, "&Přehled vozidel", Velikost::male, "", S::SP_FileDialogDetailedView},
              {P::actAuta_Nove, "&Vozidlo nové", Velikost::male, "", S::SP_FileIcon},
              {P::actAuta_editovat, "&Editovat vozidlo", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Nastaveni,
             "Měřiče energií",
             {{P::actMerice_Prehled, "&Přehled měřičů", Velikost::male, "", S::SP_FileDialogDetailedView},
              {P::actMerice_Novy, "&Nový měřič", Velikost::male, "", S::SP_FileIcon},
              {P::actMerice_Editovat, "&Editovat měřič", Velikost::male, "", S::SP_FileDialogContentsView}}},
            {Servis,
             "Správa databáze",
             {{P::actDatabaze_Vytvoreni, "&Vytvoření databáze", Velikost::male, "", S::SP_DriveHDIcon},
              {P::actDatabaze_Obnoveni, "&Obnovení databáze", Velikost::male, "", S::SP_DialogOpenButton},
              {P::actDatabaze_Zaloha, "&Záloha databáze", Velikost::male, "", S::SP_DialogSaveButton},
              {P::actDatabaze_Umisteni, "&Umístění databáze", Velikost::male, "", S::SP_DriveNetIcon}}},
            {Servis,
             "Aktualizace",
             {{P::actAktualizace_Nastaveni, "&Nastavení", Velikost::male, "", S::SP_FileDialogListView},
              {P::actAktualizace_Kontrola_Nove_Verze, "&Kontrola nové verze", Velikost::male, "", S::SP_BrowserReload},
              {P::actAktualizace, "&Aktualizace", Velikost::male, "", S::SP_ArrowDown}}},
            {Servis,
             "Nápověda",
             {{P::actNapoveda_Help, "&Nápověda", Velikost::male, "", S::SP_DialogHelpButton},
              {P::actNapoveda_About, "&O programu", Velikost::male, "", S::SP_MessageBoxInformation}}},
    };
    return skupiny;
}

} // namespace

TFormHlavni::TFormHlavni(const QString &adresarProgramu, QWidget *parent) : QMainWindow(parent)
{
    FormHlavni = this;
    Databaze::setInstance(&m_data);
    Hlasky::setOwner(this);
    AdresarProgramu = adresarProgramu;

    m_prikazy = new SadaPrikazu(this);
    m_ribbon = new Ribbon(this);
    setMenuWidget(m_ribbon);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    createStatusBar();
    createRibbon();
    connectCommands();
    resize(1200, 800);

    startup();
}

TFormHlavni::~TFormHlavni()
{
    ukonceni();
    if (Databaze::instance() == &m_data)
        Databaze::setInstance(nullptr);
    if (FormHlavni == this)
        FormHlavni = nullptr;
}

void TFormHlavni::createStatusBar()
{
    for (int i = 0; i < pocetPanelu; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setMinimumWidth(i == 2 ? 300 : 110);
        panel->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(panel, i == 2 ? 1 : 0);
        m_panely.append(panel);
    }
}

void TFormHlavni::createRibbon()
{
    m_ribbon->addTab(QStringLiteral("Hlavní"), QStringLiteral("D"));
    m_ribbon->addTab(QStringLiteral("Nastavení"), QStringLiteral("A"));
    m_ribbon->addTab(QStringLiteral("Servis"), QStringLiteral("S"));
    for (const Skupina &s : ribbonDefinice()) {
        RibbonGroup *group = m_ribbon->addGroup(s.tab, QString::fromUtf8(s.caption));
        for (const Tlacitko &t : s.tlacitka) {
            QAction *action = m_prikazy->akce(t.prikaz);
            action->setIcon(style()->standardIcon(t.obrazek));
            const QString caption = QString::fromUtf8(t.caption);
            const QString keyTip = QString::fromLatin1(t.keyTip);
            if (t.velikost == Velikost::velke)
                group->addLargeButton(action, caption, keyTip);
            else
                group->addSmallButton(action, caption, keyTip);
        }
    }
    m_ribbon->setCurrentTab(Servis);
}

void TFormHlavni::connectCommands()
{
    SadaPrikazu &p = *m_prikazy;
    p.nastavObsluhu(Prikaz::actDatabaze_Vytvoreni, [this] { actDatabaze_VytvoreniExecute(); });
    p.nastavObsluhu(Prikaz::actDatabaze_Umisteni, [this] { UUmisteniDatabaze::Otevri(m_knihovny, this); });
    pripojPrikazyCiselniku(*this);
    pripojPrikazyAut(*this);
    pripojPrikazyMericu(*this);
    pripojPrikazyPlateb(*this);
    pripojPrikazyServisu(*this);
    pripojPrikazyReportu(*this);

    connect(m_ribbon->helpButton(), &QToolButton::clicked, this,
            [this] { m_prikazy->spust(Prikaz::actNapoveda_Help); });

    // Commands whose windows are not part of the program yet: they exist and do nothing.
    const Prikaz zatimBezOkna[] = {
            Prikaz::actPrehled_Plateb, Prikaz::actFinance_Stavy_uctu, Prikaz::actPlatba_Nova,
            Prikaz::actPlatby_Vyvoj,   Prikaz::actPlatby_Sumarizace,  Prikaz::actPhm_Prehled,
            Prikaz::actTankovani_Nove, Prikaz::actOdecty_Prehled,     Prikaz::actOdecet_Novy,
    };
    for (Prikaz prikaz : zatimBezOkna) {
        if (!p.maObsluhu(prikaz))
            p.nastavObsluhu(prikaz, [] {});
    }
}

const QStringList &TFormHlavni::datoveSkupiny()
{
    static const QStringList skupiny
            = {QStringLiteral("Finance"), QStringLiteral("Platby"),      QStringLiteral("Auta"),
               QStringLiteral("Odečty"),  QStringLiteral("Účty"),        QStringLiteral("Kategorie"),
               QStringLiteral("Firmy"),   QStringLiteral("Auto / Moto"), QStringLiteral("Měřiče energií")};
    return skupiny;
}

void TFormHlavni::povolDatoveSkupiny(bool enabled)
{
    for (const Skupina &s : ribbonDefinice()) {
        const QString caption = QString::fromUtf8(s.caption);
        if (!datoveSkupiny().contains(caption))
            continue;
        m_ribbon->group(caption)->setEnabled(enabled);
        for (const Tlacitko &t : s.tlacitka)
            m_prikazy->zablokuj(t.prikaz, !enabled);
    }
}

void TFormHlavni::startup()
{
    setWindowTitle(titulek);
    m_ribbon->setWindowTitle(titulek);

    if (AdresarProgramu.isEmpty())
        AdresarProgramu = QCoreApplication::applicationDirPath();
    if (!AdresarProgramu.endsWith(QLatin1Char('/')))
        AdresarProgramu += QLatin1Char('/');

    if (!m_knihovny.nactiHlasky(AdresarProgramu))
        m_ukoncit = true;
    if (!m_knihovny.nactiUloziste(AdresarProgramu))
        m_ukoncit = true;

    if (m_knihovny.hlaskyNacteny() && m_knihovny.ulozisteNacteno()) {
        // Separators of numbers follow the user; dates are always day.month.year with ".".
        QLocale::setDefault(QLocale::system());
        try {
            pripravDataAOtevriDatabazi();
        } catch (const DbError &e) {
            bezDatabaze();
            Hlasky::Systemova(e.message()
                                      + QStringLiteral("\nZkontrolujte, že do nadřazené složky lze zapisovat, "
                                                       "a spusťte program znovu."),
                              true);
            return;
        }
    }
    m_panely.at(0)->setText(TextVerze());
}

QString TFormHlavni::vytvorAdresar(const QString &path, bool required)
{
    if (!QFileInfo::exists(path) && !QDir().mkpath(path) && required)
        throw DbError(QStringLiteral("Nepodařilo se vytvořit adresář: ") + path);
    return path;
}

void TFormHlavni::pripravDataAOtevriDatabazi()
{
    QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!appData.endsWith(QLatin1Char('/')))
        appData += QLatin1Char('/');

    // A database on a server needs no local folder; backups and temporary files still use them.
    const NastaveniDatabaze nastaveni = NastaveniDatabaze::cti(m_knihovny);
    const bool naServeru = nastaveni.umisteni.naServeru();
    AdresarDat = vytvorAdresar(appData + QStringLiteral("Hospodar"), !naServeru) + QLatin1Char('/');
    vytvorAdresar(AdresarDat + QStringLiteral("Data"), !naServeru);
    vytvorAdresar(AdresarDat + QStringLiteral("Zalohy"), false);
    vytvorAdresar(AdresarDat + QStringLiteral("Temp"), false);

    Connection &c = m_data.DBConnection;
    if (naServeru) {
        // Several programs on one server database are the point: no lock of the data folder.
        c.setUserName(nastaveni.uzivatel);
        c.setPassword(nastaveni.heslo);
        c.setUmisteni(nastaveni.umisteni);
        otevriDatabaziNaServeru();
        return;
    }

    if (!zamkniAdresarDat())
        return;
    // What an interrupted creation left behind; no other program can be building it now.
    if (QFileInfo::exists(souborNoveDatabaze()))
        QFile::remove(souborNoveDatabaze());

    c.setUserName(nastaveni.uzivatel);
    c.setPassword(nastaveni.heslo);
    c.setDatabase(souborDatabaze());

    if (QFileInfo::exists(souborDatabaze())) {
        otevriDatabazi();
    } else {
        bezDatabaze();
        Hlasky::Oznameni(QStringLiteral("W"), QStringLiteral("Upozornění"),
                         QStringLiteral("Nebyla nalezena databáze. ") + coDelatBezDatabaze, this);
    }
}

bool TFormHlavni::zamkniAdresarDat()
{
    m_zamek = std::make_unique<QLockFile>(souborZamku());
    // Held for the whole run: never taken as stale while its program lives, however old.
    m_zamek->setStaleLockTime(0);
    if (m_zamek->tryLock(0))
        return true;
    const QLockFile::LockError chyba = m_zamek->error();
    m_zamek.reset();
    if (chyba == QLockFile::LockFailedError) {
        Hlasky::Upozorneni(QStringLiteral("Hospodář už běží s těmito daty (%1). Přepněte se do spuštěného "
                                          "programu; tento program bude ukončen.")
                                   .arg(QDir::toNativeSeparators(AdresarDat)),
                           this);
        m_ukoncit = true;
        return false;
    }
    // Without the lock another program could open the same data: the database stays closed.
    bezDatabaze();
    Hlasky::Upozorneni(QStringLiteral("Do složky dat %1 nelze zapisovat. Zkontrolujte práva k této složce "
                                      "a místo na disku a spusťte program znovu.")
                               .arg(QDir::toNativeSeparators(AdresarDat)),
                       this);
    return false;
}

void TFormHlavni::otevriDatabazi()
{
    const QString soubor = QDir::toNativeSeparators(souborDatabaze());
    try {
        m_data.DBConnection.open();
    } catch (const DbError &e) {
        bezDatabaze();
        Hlasky::ChybaOperace(QStringLiteral("Databázi %1 se nepodařilo otevřít: soubor je poškozený, není to "
                                            "databáze programu, nebo ho používá jiný program. ")
                                             .arg(soubor)
                                     + coDelatBezDatabaze,
                             e, this);
        return;
    }
    dokonciOtevreni(soubor);
}

void TFormHlavni::otevriDatabaziNaServeru()
{
    const UmisteniDatabaze &u = m_data.DBConnection.umisteni();
    try {
        BusyCursor busy;
        m_data.DBConnection.open();
    } catch (const SpojeniError &e) {
        bezDatabaze();
        QString text = e.message();
        if (e.stav() != SpojeniServer::Stav::chybiDatabaze)
            text += QStringLiteral("\nDo té doby jsou příkazy pro práci s daty vypnuté. Umístění databáze "
                                   "změníte v menu Servis, Umístění databáze; platí od příštího spuštění.");
        Hlasky::Upozorneni(text, this);
        return;
    } catch (const DbError &e) {
        bezDatabaze();
        Hlasky::ChybaOperace(
                QStringLiteral("Databázi %1 na serveru %2 se nepodařilo otevřít.").arg(u.cesta, u.popisServeru()), e,
                this);
        return;
    }
    dokonciOtevreni(u.cesta + QStringLiteral(" (server ") + u.popisServeru() + QLatin1Char(')'));
}

void TFormHlavni::dokonciOtevreni(const QString &soubor)
{
    QString chyba;
    if (!kontrolaSchematu(chyba)) {
        m_data.DBConnection.close();
        bezDatabaze();
        const QString text = QStringLiteral("Databáze %1 není úplná: chybí v ní tabulky programu (její vytvoření "
                                            "zřejmě nebylo dokončeno). ")
                                     .arg(soubor)
                             + coDelatBezDatabaze;
        if (chyba.isEmpty())
            Hlasky::Upozorneni(text, this);
        else
            Hlasky::ChybaOperace(text, chyba, 0, this);
        return;
    }
    int verze = -1;
    try {
        verze = m_data.VerzeDB();
    } catch (const DbError &e) {
        m_data.QPom1.close();
        Transakce(Databaze::TTransakce::normal);
        bezDatabaze();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit verzi databáze. ") + coDelatBezDatabaze, e, this);
    }
    m_panely.at(1)->setText(QStringLiteral("v. DB: ") + QString::number(verze));
}

bool TFormHlavni::kontrolaSchematu(QString &chyba)
{
    try {
        const int chybi = VytvoreniDatabaze::ChybejiciTabulky(m_data).size();
        m_data.DBConnection.commit();
        return chybi == 0;
    } catch (const DbError &e) {
        m_data.QPom1.close();
        chyba = e.message();
        return false;
    }
}

void TFormHlavni::bezDatabaze()
{
    povolDatoveSkupiny(false);
    m_prikazy->povol(Prikaz::actDatabaze_Vytvoreni, true);
    m_prikazy->povol(Prikaz::actDatabaze_Obnoveni, true);
}

QString TFormHlavni::souborDatabaze() const
{
    return AdresarDat + QStringLiteral("Data/hospodar.fdb");
}

QString TFormHlavni::souborNoveDatabaze() const
{
    return AdresarDat + QStringLiteral("Data/hospodar.fdb.nova");
}

QString TFormHlavni::souborZamku() const
{
    return AdresarDat + QStringLiteral("hospodar.lock");
}

QString TFormHlavni::TextVerze()
{
    return QStringLiteral("v. %1.%2 build %3.%4")
            .arg(HOSPODAR_VERSION_MAJOR)
            .arg(HOSPODAR_VERSION_MINOR)
            .arg(HOSPODAR_VERSION_PATCH)
            .arg(HOSPODAR_VERSION_TWEAK);
}

QString TFormHlavni::panelText(int panel) const
{
    return m_panely.at(panel)->text();
}

void TFormHlavni::ZobrazHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    m_panely.at(2)->setText(bar >= 0 ? hint.mid(bar + 1) : hint);
}

bool TFormHlavni::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ZobrazHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TFormHlavni::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The unattended check for a new version runs once a start, from the event loop after the
    // window is on the screen, so that its network wait never holds the window back.
    if (m_kontrolaVerzeNaplanovana)
        return;
    m_kontrolaVerzeNaplanovana = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_ukonceno)
            Aktualizace::KontrolaNoveVerze(*this, false);
    });
}

void TFormHlavni::Transakce(Databaze::TTransakce jaka)
{
    using T = Databaze::TTransakce;
    const bool busy = jaka == T::start || jaka == T::beh;
    if (busy && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy)
        obnovVychoziKurzor();
    m_data.Transakce(jaka);
}

int TFormHlavni::VerzeDB()
{
    try {
        return m_data.VerzeDB();
    } catch (const DbError &e) {
        m_data.QPom1.close();
        Transakce(Databaze::TTransakce::normal);
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit verzi databáze."), e, this);
        return -1;
    }
}

void TFormHlavni::ZavriOkna()
{
    const QList<QMdiSubWindow *> okna = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = okna.crbegin(); it != okna.crend(); ++it) {
        QMdiSubWindow *okno = *it;
        okno->close();
        // A child window is destroyed at once, so nothing of it outlives the connection.
        delete okno;
    }
}

void TFormHlavni::zavriModalniOkna()
{
    // A dialog that refuses to close must not hold the shutdown: a bounded number of rounds.
    for (int i = 0; i < 32; ++i) {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(okno))
            dialog->reject();
        else
            okno->close();
    }
}

QMdiSubWindow *TFormHlavni::pridejPodokno(QWidget *okno)
{
    okno->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(okno);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    return sub;
}

// The new database is built whole under its own name beside the old one and takes the old
// one's place only after its last step: an interrupted or failed creation leaves the old
// database, or none, under the database's name.
void TFormHlavni::actDatabaze_VytvoreniExecute()
{
    if (m_data.DBConnection.naServeru()) {
        vytvorDatabaziNaServeru();
        return;
    }
    if (!lzeVytvoritDatabazi())
        return;
    const QString soubor = souborDatabaze();
    const QString nova = souborNoveDatabaze();
    const bool existuje = QFileInfo::exists(soubor);
    if (existuje) {
        if (!Hlasky::OtazkaNevratna(QStringLiteral("Informace"),
                                    QStringLiteral("Opravdu chcete vymazat a vytvořit prázdnou databázi?"), this))
            return;
        ZavriOkna();
    }
    m_data.DBConnection.close();
    QFile::remove(nova);
    m_data.DBConnection.setDatabase(nova);
    try {
        VytvoreniDatabaze::VytvorSoubor(m_data);
    } catch (const DbError &) {
        // Not examined here: without a database the first creation step fails and is reported.
    }

    m_data.QInsUpd1.close();
    Transakce(Databaze::TTransakce::beh);
    try {
        VytvoreniDatabaze::ProvedKroky(m_data);
    } catch (const KrokError &e) {
        Transakce(Databaze::TTransakce::normal);
        zahodNovouDatabazi();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se krok: ") + QString::number(e.krok()), e, this);
        return;
    }
    Transakce(Databaze::TTransakce::normal);
    m_data.DBConnection.close();

    if (existuje && VytvoreniDatabaze::SouborPouzivan(soubor)) {
        zahodNovouDatabazi();
        Hlasky::ChybaOperace(
                QStringLiteral("Nepodařilo se vymazat původní databázi."),
                QStringLiteral("Databázi %1 právě používá jiný program.").arg(QDir::toNativeSeparators(soubor)), 0,
                this);
        return;
    }
    // rename() replaces the old file in one step; it is never deleted first.
    if (std::rename(QFile::encodeName(nova).constData(), QFile::encodeName(soubor).constData()) != 0) {
        const QString duvod = QString::fromLocal8Bit(std::strerror(errno));
        zahodNovouDatabazi();
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se vymazat původní databázi."), duvod, 0, this);
        return;
    }
    m_data.DBConnection.setDatabase(soubor);
    Hlasky::Informace(QStringLiteral("Databáze úspěšně vytvořena."), this);
    povolDatoveSkupiny(true);
    m_panely.at(1)->setText(QString::number(VerzeDB()));
}

// On a server the database cannot be built beside the old one and moved into place: the old
// one is dropped (which the server refuses while another program uses it), and a creation
// that fails drops its half-made database, so that the path holds a whole database or none.
void TFormHlavni::vytvorDatabaziNaServeru()
{
    Connection &c = m_data.DBConnection;
    const UmisteniDatabaze u = c.umisteni();
    SpojeniServer::Vysledek stav;
    {
        BusyCursor busy;
        stav = SpojeniServer::pripoj(u, c.userName(), c.password());
    }
    if (stav.ok()) {
        if (!Hlasky::Otazka(QStringLiteral("Informace"),
                            QStringLiteral("Opravdu chcete vymazat a vytvořit prázdnou databázi?"), this))
            return;
        ZavriOkna();
        c.close();
        try {
            BusyCursor busy;
            SpojeniServer::smazDatabazi(u, c.userName(), c.password());
        } catch (const DbError &e) {
            Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se vymazat původní databázi."), e, this);
            return;
        }
    } else if (stav.stav != SpojeniServer::Stav::chybiDatabaze) {
        Hlasky::Upozorneni(SpojeniServer::text(stav, u), this);
        return;
    }
    c.close();
    try {
        BusyCursor busy;
        VytvoreniDatabaze::VytvorSoubor(m_data);
    } catch (const DbError &e) {
        c.close();
        Hlasky::ChybaOperace(
                QStringLiteral("Databázi %1 na serveru %2 se nepodařilo vytvořit.").arg(u.cesta, u.popisServeru()), e,
                this);
        return;
    }
    m_data.QInsUpd1.close();
    Transakce(Databaze::TTransakce::beh);
    try {
        VytvoreniDatabaze::ProvedKroky(m_data);
    } catch (const KrokError &e) {
        Transakce(Databaze::TTransakce::normal);
        m_data.QInsUpd1.close();
        c.close();
        try {
            SpojeniServer::smazDatabazi(u, c.userName(), c.password());
        } catch (const DbError &) { }
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se krok: ") + QString::number(e.krok()), e, this);
        return;
    }
    Transakce(Databaze::TTransakce::normal);
    Hlasky::Informace(QStringLiteral("Databáze úspěšně vytvořena."), this);
    povolDatoveSkupiny(true);
    m_panely.at(1)->setText(QString::number(VerzeDB()));
}

// Said before anything is changed, so that a failure does not surface later as an engine
// message about something else ("No such file or directory", "CHARACTER SET ... not defined").
bool TFormHlavni::lzeVytvoritDatabazi()
{
    const QString slozka = QFileInfo(souborDatabaze()).path();
    const QString nativni = QDir::toNativeSeparators(slozka);
    QTemporaryFile zkouska(slozka + QStringLiteral("/zapis-XXXXXX"));
    if (!QFileInfo(slozka).isDir() || !zkouska.open()) {
        Hlasky::Upozorneni(QStringLiteral("Do složky dat %1 nelze zapisovat, databázi v ní nelze vytvořit. "
                                          "Zkontrolujte práva k této složce a zkuste to znovu.")
                                   .arg(nativni),
                           this);
        return false;
    }
    zkouska.close();
    const qint64 volno = QStorageInfo(slozka).bytesAvailable();
    if (volno >= 0 && volno < mistoProDatabazi) {
        Hlasky::Upozorneni(QStringLiteral("Na disku se složkou dat %1 není dost místa pro novou databázi "
                                          "(volných %2 kB, potřeba alespoň %3 MB). Uvolněte místo na disku "
                                          "a zkuste to znovu.")
                                   .arg(nativni)
                                   .arg(volno / 1024)
                                   .arg(mistoProDatabazi / (1024 * 1024)),
                           this);
        return false;
    }
    return true;
}

// After a failed creation: the half-made file goes, the old database (if any) stays in use.
void TFormHlavni::zahodNovouDatabazi()
{
    m_data.QInsUpd1.close();
    m_data.DBConnection.close();
    QFile::remove(souborNoveDatabaze());
    m_data.DBConnection.setDatabase(souborDatabaze());
}

void TFormHlavni::closeEvent(QCloseEvent *event)
{
    if (m_knihovny.hlaskyNacteny()
        && !Hlasky::Otazka(QStringLiteral("Informace"), QStringLiteral("Opravdu chcete ukončit program?"), this)) {
        event->ignore();
        return;
    }
    ukonceni();
    event->accept();
}

void TFormHlavni::ukonciIhned()
{
    ukonceni();
    hide();
    QCoreApplication::exit(0);
}

void TFormHlavni::ukonceni()
{
    if (m_ukonceno)
        return;
    m_ukonceno = true;
    ZavriOkna();
    m_data.DBConnection.close();
    m_zamek.reset();
    m_knihovny.uvolniUloziste();
    QCoreApplication::processEvents();
    m_knihovny.uvolniHlasky();
    QCoreApplication::processEvents();
}
