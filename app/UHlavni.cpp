#include "app/UHlavni.h"

#include "app/CeskeProstredi.h"
#include "app/DefiniceRibbonu.h"
#include "app/Oblasti.h"
#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "data/SpojeniServer.h"
#include "data/UpgradeSchematu.h"
#include "data/VytvoreniDatabaze.h"
#include "frames/Hlasky.h"
#include "frames/IkonaProgramu.h"
#include "frames/Kurzor.h"
#include "frames/SadaPrikazu.h"
#include "payments/ZapisPlatby.h"
#include "reports/VarovaniZustatku.h"
#include "service/Aktualizace.h"
#include "service/NastaveniDatabaze.h"
#include "service/PrevodPriOtevreni.h"
#include "service/PrikazyServisu.h"
#include "service/ZalozeniDatabaze.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

const QString titulek = QStringLiteral("Hospodar - Rodinný rozpočet přehledně");
const QString coDelatBezDatabaze = QStringLiteral("Proveďte vytvoření nové nebo obnovu DB ze zálohy (Menu Servis).");
constexpr int pocetPanelu = 5;

} // namespace

TFormHlavni::TFormHlavni(const QString &adresarProgramu, QWidget *parent, OtevreniKnihy otevreni)
    : QMainWindow(parent), m_otevreni(otevreni)
{
    FormHlavni = this;
    Hlasky::setOwner(this);
    AdresarProgramu = adresarProgramu;
    // Every window of the program, its dialogs included, shows the program's own icon.
    QApplication::setWindowIcon(IkonaProgramu::ikona());
    setWindowIcon(IkonaProgramu::ikona());

    registrujOblasti(m_registr);
    for (const QString &chyba : m_registr.chyby())
        qWarning("%s", qUtf8Printable(chyba));
    m_prikazy = new SadaPrikazu(this, m_registr);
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
    // The warning of an account running short: once the start-up is over, and after each saved payment.
    // It takes the room of the two panels nothing writes into.
    auto *varovani = new VarovaniZustatku(*this, {m_panely.at(3), m_panely.at(4)}, this);
    statusBar()->addPermanentWidget(varovani);
    connect(this, &TFormHlavni::startDokoncen, varovani, &VarovaniZustatku::naplanuj);
    Platby::nastavPoZapisu([varovani = QPointer(varovani)] {
        if (varovani)
            varovani->naplanuj();
    });
}

void TFormHlavni::createRibbon()
{
    postavRibbon(*m_ribbon, m_registr, *m_prikazy);
    m_ribbon->setCurrentTab(int(ZalozkaRibbonu::servis));
}

void TFormHlavni::connectCommands()
{
    for (const PopisPrikazu &p : m_registr.prikazy()) {
        if (p.obsluha)
            m_prikazy->nastavObsluhu(p.id, [this, obsluha = p.obsluha] { obsluha(*this); });
    }
    connect(m_ribbon->helpButton(), &QToolButton::clicked, this,
            [this] { m_prikazy->spust(PrikazyServisu::actNapoveda_Help); });
}

QStringList TFormHlavni::datoveSkupiny() const
{
    QStringList skupiny;
    for (ZalozkaRibbonu zalozka : {ZalozkaRibbonu::hlavni, ZalozkaRibbonu::nastaveni, ZalozkaRibbonu::servis}) {
        for (const SkupinaPrikazu &s : m_registr.skupiny(zalozka)) {
            if (s.potrebujeData)
                skupiny.append(s.nazev);
        }
    }
    return skupiny;
}

void TFormHlavni::povolDatoveSkupiny(bool enabled)
{
    for (const QString &skupina : datoveSkupiny()) {
        m_ribbon->group(skupina)->setEnabled(enabled);
        for (const PopisPrikazu &p : m_registr.prikazySkupiny(skupina))
            m_prikazy->zablokuj(p.id, !enabled);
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
        // The program's formats and Qt's own words are Czech whatever the system's locale.
        CeskeProstredi::nastav();
        try {
            m_otevritKnihu = pripravData();
        } catch (const DbError &e) {
            selhaniStartu(e.message());
            return;
        }
        // Attaching the book loads the engine: the window is painted first, the messages of
        // the book then come over it, in the same order.
        if (m_otevritKnihu && m_otevreni == OtevreniKnihy::poZobrazeni) {
            // Until the book is attached, no key that reaches the first frame runs a command
            // of the data.
            povolDatoveSkupiny(false);
            m_startCeka = true;
            return;
        }
    }
    dokonciStart();
}

void TFormHlavni::dokonciStart()
{
    if (m_otevritKnihu) {
        m_otevritKnihu = false;
        povolDatoveSkupiny(true);
        try {
            otevriKnihu();
        } catch (const DbError &e) {
            selhaniStartu(e.message());
            return;
        }
    }
    m_panely.at(0)->setText(TextVerze());
}

void TFormHlavni::selhaniStartu(const QString &zprava)
{
    bezDatabaze();
    Hlasky::Systemova(zprava
                              + QStringLiteral("\nZkontrolujte, že do nadřazené složky lze zapisovat, "
                                               "a spusťte program znovu."),
                      true);
}

QString TFormHlavni::vytvorAdresar(const QString &path, bool required)
{
    if (!QFileInfo::exists(path) && !QDir().mkpath(path) && required)
        throw DbError(QStringLiteral("Nepodařilo se vytvořit adresář: ") + path);
    return path;
}

bool TFormHlavni::pripravData()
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
        return true;
    }

    if (!zamkniAdresarDat())
        return false;
    Connection::useEngineLocksOf(AdresarDat);
    // What an interrupted creation left behind; no other program can be building it now.
    if (QFileInfo::exists(souborNoveDatabaze()))
        QFile::remove(souborNoveDatabaze());

    c.setUserName(nastaveni.uzivatel);
    c.setPassword(nastaveni.heslo);
    c.setDatabase(souborDatabaze());
    return true;
}

void TFormHlavni::otevriKnihu()
{
    if (m_data.DBConnection.naServeru()) {
        otevriDatabaziNaServeru();
    } else if (QFileInfo::exists(souborDatabaze())) {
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
    // An older book is upgraded after a backup, a newer one refused: either way told in Czech.
    if (verze >= 0 && !PrevodPriOtevreni::Proved(*this, verze)) {
        m_data.DBConnection.close();
        bezDatabaze();
    } else if (verze >= 0) {
        verze = std::max(verze, UpgradeSchematu::ZnamaVerze);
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
    m_prikazy->povol(PrikazyServisu::actDatabaze_Vytvoreni, true);
    m_prikazy->povol(PrikazyServisu::actDatabaze_Obnoveni, true);
}

void TFormHlavni::ukazMaximalizovane()
{
    if (QScreen *obrazovka = screen())
        setGeometry(obrazovka->availableGeometry());
    showMaximized();
}

QString TFormHlavni::souborZamku() const
{
    return AdresarDat + QStringLiteral("hospodar.lock");
}

void TFormHlavni::nastavTextPanelu(int panel, const QString &text)
{
    m_panely.at(panel)->setText(text);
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
    if (!m_vykresleno && windowHandle()) {
        windowHandle()->installEventFilter(this);
        // A window the system never exposes (hidden under another without a compositor) must
        // not keep the book closed: the start-up goes on after a second anyway.
        QTimer::singleShot(1000, this, [this] { poPrvnimSnimku(); });
    }
    if (!m_startCeka)
        naplanujKontroluVerze();
}

bool TFormHlavni::eventFilter(QObject *objekt, QEvent *udalost)
{
    if (objekt == windowHandle() && udalost->type() == QEvent::Expose && windowHandle()->isExposed()) {
        objekt->removeEventFilter(this);
        // Handling the expose paints and flushes the frame; the timer runs after that.
        QTimer::singleShot(0, this, [this] { poPrvnimSnimku(); });
    }
    return QMainWindow::eventFilter(objekt, udalost);
}

void TFormHlavni::poPrvnimSnimku()
{
    if (m_vykresleno)
        return;
    m_vykresleno = true;
    emit oknoVykresleno();
    if (m_startCeka) {
        m_startCeka = false;
        if (!m_ukonceno)
            dokonciStart();
    }
    emit startDokoncen();
    naplanujKontroluVerze();
}

void TFormHlavni::naplanujKontroluVerze()
{
    // The unattended check for a new version runs once a start, from the event loop after the
    // window is on the screen and the start-up is over, so that its network wait never holds
    // the window back.
    if (m_kontrolaVerzeNaplanovana || !isVisible())
        return;
    m_kontrolaVerzeNaplanovana = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_ukonceno)
            Aktualizace::KontrolaNoveVerze(*this, false);
    });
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
    // Without an icon of its own, a window inside the main window shows Qt's logo.
    sub->setWindowIcon(IkonaProgramu::ikona());
    sub->showMaximized();
    return sub;
}

void TFormHlavni::actDatabaze_VytvoreniExecute()
{
    ZalozeniDatabaze::actDatabaze_VytvoreniExecute(*this);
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
