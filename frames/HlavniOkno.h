// What the windows and commands of the program ask of the main window without knowing it: the
// data services, the command set, the child-window area, the folders, the settings store and
// the state of the data groups. The main window is its one implementation, reached through
// FormHlavni; the feature folders and the frames see only this.
#pragma once

#include "data/Databaze.h"
#include "frames/SluzbyKnihoven.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

class SadaPrikazu;
class QWidget;

class HlavniOkno
{
public:
    virtual ~HlavniOkno() = default;

    // The program's folder and the per-user data folder, each ending with "/".
    QString AdresarProgramu;
    QString AdresarDat;
    QString souborDatabaze() const { return AdresarDat + QStringLiteral("Data/hospodar.fdb"); }
    // Where creation builds a new database before it moves it into place.
    QString souborNoveDatabaze() const { return AdresarDat + QStringLiteral("Data/hospodar.fdb.nova"); }
    static QString TextVerze();

    // The window that owns messages and dialogs.
    virtual QWidget *okno() = 0;
    virtual Databaze &data() = 0;
    // Shared services over data(): the transaction with the busy cursor, the key of a new row,
    // the schema version (-1 after the failure report).
    void Transakce(Databaze::TTransakce jaka);
    int LastID(const QString &generator) { return data().LastID(generator); }
    int VerzeDB();
    virtual SadaPrikazu &prikazy() = 0;
    virtual SluzbyKnihoven &knihovny() = 0;
    virtual QMdiArea *mdiArea() const = 0;
    // Puts a widget into the child-window area as a maximised child window.
    virtual QMdiSubWindow *pridejPodokno(QWidget *okno) = 0;
    // Closes every child window, newest first.
    virtual void ZavriOkna() = 0;
    // The ribbon groups that need a database, with the short-cuts of their commands.
    virtual void povolDatoveSkupiny(bool enabled) = 0;
    // The text of a panel of the status bar (1: the schema version).
    virtual void nastavTextPanelu(int panel, const QString &text) = 0;
    // Ends the program now, without the closing question (restart after a restore, update).
    virtual void ukonciIhned() = 0;

    template<class T>
    T *JizVytvorenoMDIOkno(int *pCisloChildOkna = nullptr) const;
    // An overview command: the open window of the kind unchanged, or a new one refreshed.
    template<class T>
    T *otevriPrehled();
    // A new-record command: the dialog's opener, then the overview placed on the new row.
    template<class T>
    void novyZaznam(bool (*otevriNovy)(int &));

private:
    template<class T>
    void ukazPodokno(T *okno);
};

extern HlavniOkno *FormHlavni;

// The owner of a message: the main window, or none in a test without it.
inline QWidget *oknoHlavni()
{
    return FormHlavni ? FormHlavni->okno() : nullptr;
}

template<class T>
T *HlavniOkno::JizVytvorenoMDIOkno(int *pCisloChildOkna) const
{
    const QList<QMdiSubWindow *> okna = mdiArea()->subWindowList(QMdiArea::CreationOrder);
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
T *HlavniOkno::otevriPrehled()
{
    T *okno = JizVytvorenoMDIOkno<T>();
    if (!okno) {
        okno = new T;
        pridejPodokno(okno);
        okno->SQL_Refresh(-1);
    }
    ukazPodokno(okno);
    return okno;
}

template<class T>
void HlavniOkno::novyZaznam(bool (*otevriNovy)(int &))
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
    ukazPodokno(okno);
}

template<class T>
void HlavniOkno::ukazPodokno(T *okno)
{
    okno->parentWidget()->show();
    mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(okno->parentWidget()));
}
