// The main window: the ribbon of commands, the child windows of the overviews, the status bar,
// start-up and shutdown, and the shared services every other window reaches through FormHlavni.
#pragma once

#include "Databaze.h"
#include "KnihovnyVyrobce.h"
#include "Prikaz.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

class QLabel;
class QLockFile;
class Ribbon;
class SadaPrikazu;

class TFormHlavni : public QMainWindow
{
    Q_OBJECT

public:
    // Does the whole start-up. `adresarProgramu` defaults to the folder of the program file.
    explicit TFormHlavni(const QString &adresarProgramu = QString(), QWidget *parent = nullptr);
    ~TFormHlavni() override;

    // False when start-up found a library missing and the program has to end.
    bool smiBytZobrazen() const { return !m_ukoncit; }

    QString AdresarProgramu;
    QString AdresarDat;
    QString souborDatabaze() const;
    // Where creation builds a new database before it moves it into place.
    QString souborNoveDatabaze() const;
    // The lock file that keeps one program per data folder.
    QString souborZamku() const;

    // Shared services.
    Databaze &data() { return m_data; }
    void Transakce(Databaze::TTransakce jaka);
    int LastID(const QString &generator) { return m_data.LastID(generator); }
    int VerzeDB();
    void ZavriOkna();
    template<class T>
    T *JizVytvorenoMDIOkno(int *pCisloChildOkna = nullptr) const;
    // Puts a widget into the MDI area as a maximised child window.
    QMdiSubWindow *pridejPodokno(QWidget *okno);
    // An overview command: the open window of the kind unchanged, or a new one refreshed.
    template<class T>
    T *otevriPrehled();
    // A new-record command: the dialog's opener, then the overview placed on the new row.
    template<class T>
    void novyZaznam(bool (*otevriNovy)(int &));

    SadaPrikazu &prikazy() { return *m_prikazy; }
    Ribbon &ribbon() { return *m_ribbon; }
    QMdiArea *mdiArea() const { return m_mdi; }
    KnihovnyVyrobce &knihovny() { return m_knihovny; }
    QString panelText(int panel) const;

    static QString TextVerze();
    void ZobrazHint(const QString &hint);
    void actDatabaze_VytvoreniExecute();
    // Ends the program now, without the closing question (restart after a restore, update).
    void ukonciIhned();

    // The ribbon groups that need a database.
    static const QStringList &datoveSkupiny();
    void povolDatoveSkupiny(bool enabled);

    // Shutdown without the closing question: child windows closed, uncommitted work rolled
    // back, the database detached, the libraries released. Runs once.
    void ukonceni();
    // Cancels every open modal dialog, innermost first.
    static void zavriModalniOkna();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startup();
    void pripravDataAOtevriDatabazi();
    QString vytvorAdresar(const QString &path, bool required);
    void createStatusBar();
    void createRibbon();
    void connectCommands();
    bool zamkniAdresarDat();
    void otevriDatabazi();
    void otevriDatabaziNaServeru();
    // The schema check and the version in the status bar, after the database was opened.
    void dokonciOtevreni(const QString &popisDatabaze);
    void vytvorDatabaziNaServeru();
    bool kontrolaSchematu(QString &chyba);
    // The start-up state in which the database cannot be used: only creation and restore help.
    void bezDatabaze();
    bool lzeVytvoritDatabazi();
    void zahodNovouDatabazi();

    Databaze m_data;
    KnihovnyVyrobce m_knihovny;
    SadaPrikazu *m_prikazy = nullptr;
    Ribbon *m_ribbon = nullptr;
    QMdiArea *m_mdi = nullptr;
    QList<QLabel *> m_panely;
    std::unique_ptr<QLockFile> m_zamek;
    bool m_ukoncit = false;
    bool m_ukonceno = false;
    bool m_kontrolaVerzeNaplanovana = false;
};

extern TFormHlavni *FormHlavni;

template<class T>
T *TFormHlavni::JizVytvorenoMDIOkno(int *pCisloChildOkna) const
{
    const QList<QMdiSubWindow *> okna = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < okna.size(); ++i) {
        if (T *okno = qobject_cast<T *>(okna.at(i)->widget())) {
            if (pCisloChildOkna)
                *pCisloChildOkna = i;
            return okno;
        }
    }
    return nullptr;
}

template<class T>
T *TFormHlavni::otevriPrehled()
{
    T *okno = JizVytvorenoMDIOkno<T>();
    if (!okno) {
        okno = new T;
        pridejPodokno(okno);
        okno->SQL_Refresh(-1);
    }
    okno->parentWidget()->show();
    m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(okno->parentWidget()));
    return okno;
}

template<class T>
void TFormHlavni::novyZaznam(bool (*otevriNovy)(int &))
{
    int id = -1;
    if (!otevriNovy(id))
        return;
    T *okno = JizVytvorenoMDIOkno<T>();
    if (!okno) {
        okno = new T;
        pridejPodokno(okno);
    }
    okno->SQL_Refresh(id);
    okno->parentWidget()->show();
    m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(okno->parentWidget()));
}
