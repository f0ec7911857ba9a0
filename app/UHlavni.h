// The main window: the ribbon of commands, the child windows of the overviews, the status bar,
// start-up and shutdown. The services every other window reaches through FormHlavni are those
// of HlavniOkno, which this window implements.
#pragma once

#include "app/KnihovnyVyrobce.h"
#include "frames/HlavniOkno.h"
#include "frames/RegistrPrikazu.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QLockFile;
class Ribbon;

class TFormHlavni : public QMainWindow, public HlavniOkno
{
    Q_OBJECT

public:
    // When the book is opened: within the creation (the whole start-up done when the constructor
    // returns), or once the window's first frame is on the screen, so that the window does not
    // wait for the engine.
    enum class OtevreniKnihy { vKonstruktoru, poZobrazeni };

    // Does the start-up up to the data folders and their lock; with `vKonstruktoru` also the
    // rest. `adresarProgramu` defaults to the folder of the program file.
    explicit TFormHlavni(const QString &adresarProgramu = QString(), QWidget *parent = nullptr,
                         OtevreniKnihy otevreni = OtevreniKnihy::vKonstruktoru);
    ~TFormHlavni() override;

    // False when start-up found a library missing and the program has to end.
    bool smiBytZobrazen() const { return !m_ukoncit; }
    // Shown maximised; without a window manager, which alone maximises, it takes the screen's
    // available area itself.
    void ukazMaximalizovane();

    // True once the whole start-up has run, its messages answered.
    bool startDobehl() const { return !m_startCeka; }

    // The lock file that keeps one program per data folder.
    QString souborZamku() const;

    // The services of HlavniOkno.
    QWidget *okno() override { return this; }
    Databaze &data() override { return m_data; }
    SadaPrikazu &prikazy() override { return *m_prikazy; }
    KnihovnyVyrobce &knihovny() override { return m_knihovny; }
    QMdiArea *mdiArea() const override { return m_mdi; }
    QMdiSubWindow *pridejPodokno(QWidget *okno) override;
    void ZavriOkna() override;
    void povolDatoveSkupiny(bool enabled) override;
    void nastavTextPanelu(int panel, const QString &text) override;
    void ukonciIhned() override;

    Ribbon &ribbon() { return *m_ribbon; }
    // The commands the features registered at start-up.
    const RegistrPrikazu &registr() const { return m_registr; }
    QString panelText(int panel) const;
    void ZobrazHint(const QString &hint);
    void actDatabaze_VytvoreniExecute();

    // The ribbon groups that need a database.
    QStringList datoveSkupiny() const;

    // Shutdown without the closing question: child windows closed, uncommitted work rolled
    // back, the database detached, the libraries released. Runs once.
    void ukonceni();
    // Cancels every open modal dialog, innermost first.
    static void zavriModalniOkna();

signals:
    // The window's first frame is painted (once a run).
    void oknoVykresleno();
    // Once, after the first frame, when the whole start-up has run (the part left for later
    // included, its messages answered).
    void startDokoncen();

protected:
    bool eventFilter(QObject *objekt, QEvent *udalost) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startup();
    // Start-up step by step: the data folders, the lock and the connection's settings (true when
    // the book is to be opened next); then the book opened, or the warning that it is missing.
    bool pripravData();
    void otevriKnihu();
    // The start-up after the data folders: the book and the version in the status bar.
    void dokonciStart();
    // After the window's first frame: what the constructor left for later.
    void poPrvnimSnimku();
    void selhaniStartu(const QString &zprava);
    void naplanujKontroluVerze();
    QString vytvorAdresar(const QString &path, bool required);
    void createStatusBar();
    void createRibbon();
    void connectCommands();
    bool zamkniAdresarDat();
    void otevriDatabazi();
    void otevriDatabaziNaServeru();
    // The schema check and the version in the status bar, after the database was opened.
    void dokonciOtevreni(const QString &popisDatabaze);
    bool kontrolaSchematu(QString &chyba);
    // The start-up state in which the database cannot be used: only creation and restore help.
    void bezDatabaze();

    Databaze m_data;
    KnihovnyVyrobce m_knihovny;
    RegistrPrikazu m_registr;
    SadaPrikazu *m_prikazy = nullptr;
    Ribbon *m_ribbon = nullptr;
    QMdiArea *m_mdi = nullptr;
    QList<QLabel *> m_panely;
    std::unique_ptr<QLockFile> m_zamek;
    bool m_ukoncit = false;
    bool m_ukonceno = false;
    bool m_kontrolaVerzeNaplanovana = false;
    OtevreniKnihy m_otevreni = OtevreniKnihy::vKonstruktoru;
    bool m_startCeka = false; // the book's part of the start-up waits for the first frame
    bool m_otevritKnihu = false;
    bool m_vykresleno = false;
};
