// The frame of every record dialog: opened for a new or an existing row, loaded, checked on
// "&Uložit", and written while it is still open, so that a refused write keeps what was typed. A dialog declares its
// table, its controls, its statements and its checks; the frame does the rest.
#pragma once

#include "data/QueryResult.h"
#include "data/TokenZapisu.h"
#include "frames/NaplnCombo.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <functional>

class Databaze;
class QCheckBox;
class QFormLayout;
class QPushButton;
class Query;
class THtmlCombo;
class TMujEdit;

class TFormZaznam : public QDialog
{
    Q_OBJECT

public:
    // " " after creation, "N" for a new row, "E" for an edit.
    QChar Operace = QLatin1Char(' ');
    // The key of the row; -1 until a row exists.
    int ID = -1;

    virtual void NactiZaznam();
    virtual bool KontrolaZadani();
    virtual void UlozZaznam();

    QPushButton *BitBtn1 = nullptr; // "&Uložit"
    QPushButton *Zpet = nullptr; // "Zpět"

    virtual QString captionNovy() const = 0;
    virtual QString captionEdit() const = 0;

    // Whether the last UlozZaznam wrote the row.
    bool ulozeno() const { return m_ulozeno; }

protected:
    // `tabulka` names the table, its key column "id_" + tabulka and its generator.
    TFormZaznam(const QString &tabulka, const QString &caption, QWidget *parent);

    // The dialog's own part of the load, the check and the write.
    virtual void naplnZeZaznamu(const Query &q) = 0;
    // The uniqueness test: the text of the count query; empty for none (the default without a
    // name field).
    virtual QString sqlExistence() const;
    virtual void nastavParametryExistence(Query &q) const;
    virtual QString textExistence() const { return QStringLiteral("Tento název již existuje."); }
    virtual QStringList sqlUpdate() const = 0;
    virtual QStringList sqlInsert() const = 0;
    virtual void nastavParametry(Query &q) const = 0;
    // Further rows of the record written in the same transaction, after the row itself (ID set).
    virtual void ulozDalsi() { }
    virtual QString textChybyNacteni() const { return QStringLiteral("Nepořadilo se načíst data"); }
    // Dialogs that close a query left open instead of refusing to load.
    virtual bool zavritAktivniDotaz() const { return false; }
    virtual QString textChybyUlozeni() const { return QStringLiteral("Nepořadilo se uložit data"); }
    virtual bool vracetPriChybe() const { return true; }
    // Trims the name, requires it and tests the uniqueness (the plain account check). A dialog
    // asks for it by adding its name field with pridejNazev(); without one KontrolaZadani runs
    // kontrolaDalsichPoli() and the uniqueness test (if the dialog has one) only.
    bool kontrolaNazvu();
    // Dialogs whose name is stored exactly as typed.
    virtual bool orezavatNazev() const { return true; }
    // The dialog's checks of its other fields, after the name and before the uniqueness test
    // (which would otherwise fail on text the database cannot store).
    virtual bool kontrolaDalsichPoli() { return true; }
    bool kontrolaExistence();
    // An edit saves only over the row as it was loaded: a row that another user changed or
    // deleted meanwhile keeps the dialog open with what was typed. A row that passes stays
    // locked until the write that follows commits.
    bool kontrolaSoubehu();
    // After kontrolaSoubehu found the row changed by another user: a dialog that shows values
    // of the stored row besides what the user types (a paid total) takes them from `aktualni`.
    virtual void poZmeneJinymUzivatelem(const Query &) { }
    // Runs the insert in `q` with "RETURNING" its key and gives the new row's key.
    int vlozAVratKlic(Query &q);
    // "&Uložit": the checks, then the write while the dialog is open; only a written row
    // closes it, a failed one is reported and leaves every field as it was typed. After a save
    // whose commit went unanswered, the token of that save is looked up first: found, the
    // dialog closes as saved; not found, it writes again.
    void ulozit();
    // Every write of a dialog: its token goes into the write's transaction before the commit,
    // and a failed write tells the token whether its outcome is unknown.
    void zapisToken(int idZaznamu);
    void poSelhaniZapisu(const std::exception &e);
    // Text that the database's character set cannot store is refused here, before the write.
    bool kontrolaZnakuProDatabazi(TMujEdit *pole, const QString &nazevPole);

    // Building the controls.
    QFormLayout *formular() const { return m_form; }
    TMujEdit *pridejNazev(int maxLength = 40);
    QCheckBox *pridejAktivni();
    // A row with a label that is the buddy of its field; the field's accessible name follows it.
    template<class W>
    W *pridejRadek(const QString &popisek, W *pole)
    {
        pridejRadekPole(popisek, pole);
        return pole;
    }
    // A value combo filled through the shared filler (QPom1), reporting over this dialog. When
    // the server is away, the first list says so once and every list waits: they fill themselves
    // on a later focus change or key, or at the latest on "&Uložit".
    bool naplnCombo(THtmlCombo *combo, const SeznamZDotazu &seznam);
    // What "Zpět" is: a plain button, or a cancel button that Esc presses as well ("&Zpět").
    enum class DruhZpet { obycejne, storno };
    // Adds the buttons, names the fields after their labels and fixes the size.
    void dokonci(DruhZpet zpet = DruhZpet::obycejne);

    // The main window's data services, which the dialog loads from and writes through.
    Databaze &data() const { return m_data; }
    QString tabulka() const { return m_tabulka; }
    QString klic() const { return QStringLiteral("id_") + m_tabulka; }
    // The owner of the dialog's messages: the dialog while it is shown, else its parent.
    virtual QWidget *vlastnikZprav() const;

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMujEdit *nazev = nullptr;
    QCheckBox *Aktivni = nullptr;
    bool m_ulozeno = false;
    TokenZapisu m_token;

private:
    void pridejRadekPole(const QString &popisek, QWidget *pole);
    void pojmenujPole();
    // A list left empty because the server did not answer.
    struct CekajiciSeznam
    {
        QPointer<THtmlCombo> combo;
        SeznamZDotazu seznam;
    };
    void odlozSeznam(THtmlCombo *combo, const SeznamZDotazu &seznam);
    // Fills the waiting lists; `hlasit`: a failure is reported (on "&Uložit"), otherwise the
    // lists just wait for the next try. True when no list waits any more.
    bool doplnSeznamy(bool hlasit);
    // The save whose commit went unanswered, looked up; true when it had landed (the dialog
    // then closes) or when the server is still away (the dialog stays, told so).
    bool vyridNejistyZapis();

    QList<CekajiciSeznam> m_cekajiciSeznamy;
    QElapsedTimer m_posledniPokus;
    bool m_doplnovani = false;

    Databaze &m_data;
    QString m_tabulka;
    QFormLayout *m_form;
    // The row as NactiZaznam loaded it (no columns when nothing was loaded).
    QueryResult m_nactenyRadek;
    bool m_escZavira = false;
};

// The openers every dialog unit offers, as templates over the dialog class. Each takes the
// dialog's own steps: after loading (or creating) and before showing, and after a successful save.
namespace ZaznamDialog {

QWidget *vlastnik();

template<class T>
struct Kroky
{
    // Between loading and showing: re-select a combo, change the caption, move the focus.
    std::function<void(T &)> poNacteni;
    // After the row was written (not after a failed write): a follow-up action.
    std::function<void(T &)> poUlozeni;
};

namespace detail {

template<class T>
bool ukazAUloz(T &dlg, const Kroky<T> &kroky)
{
    if (kroky.poNacteni)
        kroky.poNacteni(dlg);
    // The dialog has written its row before it accepts.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (kroky.poUlozeni && dlg.ulozeno())
        kroky.poUlozeni(dlg);
    return true;
}

} // namespace detail

// A new row; `id` is its key, or -1 when the user left or the write failed.
template<class T>
bool OtevriNovy(int &id, const Kroky<T> &kroky = {})
{
    T dlg(vlastnik());
    dlg.Operace = QLatin1Char('N');
    dlg.ID = -1;
    dlg.setWindowTitle(dlg.captionNovy());
    const bool ok = detail::ukazAUloz(dlg, kroky);
    id = ok ? dlg.ID : -1;
    return ok;
}

// A new row filled from the row `zdroj` (a duplicate, the other half of a transfer): the row is
// loaded, then the dialog becomes new (ID -1), so that saving inserts. `caption` empty: the
// caption for a new row.
template<class T>
bool OtevriZeZaznamu(int zdroj, int &id, const QString &caption = QString(), const Kroky<T> &kroky = {})
{
    T dlg(vlastnik());
    dlg.Operace = QLatin1Char('N');
    dlg.ID = zdroj;
    dlg.NactiZaznam();
    dlg.ID = -1;
    dlg.setWindowTitle(caption.isEmpty() ? dlg.captionNovy() : caption);
    const bool ok = detail::ukazAUloz(dlg, kroky);
    id = ok ? dlg.ID : -1;
    return ok;
}

template<class T>
bool OtevriEdit(int id, const Kroky<T> &kroky = {})
{
    T dlg(vlastnik());
    dlg.Operace = QLatin1Char('E');
    dlg.ID = id;
    dlg.NactiZaznam();
    dlg.setWindowTitle(dlg.captionEdit());
    return detail::ukazAUloz(dlg, kroky);
}

} // namespace ZaznamDialog
