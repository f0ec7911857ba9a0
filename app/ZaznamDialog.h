// The frame of every record dialog: opened for a new or an existing row, loaded, checked on
// "&Uložit", and written after it has closed. A dialog declares its table, its controls,
// its statements and its checks; the frame does the rest.
#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QPushButton;
class Query;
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
    QPushButton *Zpet = nullptr;    // "Zpět"

    virtual QString captionNovy() const = 0;
    virtual QString captionEdit() const = 0;

protected:
    // `tabulka` names the table, its key column "id_" + tabulka and its generator.
    TFormZaznam(const QString &tabulka, const QString &caption, QWidget *parent);

    // The dialog's own part of the load, the check and the write.
    virtual void naplnZeZaznamu(const Query &q) = 0;
    // The uniqueness test of the name: the text of the count query; empty for none.
    virtual QString sqlExistence() const;
    virtual void nastavParametryExistence(Query &q) const;
    virtual QString textExistence() const { return QStringLiteral("Tento název již existuje."); }
    virtual QStringList sqlUpdate() const = 0;
    virtual QStringList sqlInsert() const = 0;
    virtual void nastavParametry(Query &q) const = 0;
    virtual QString textChybyNacteni() const { return QStringLiteral("Nepořadilo se načíst data"); }
    // Dialogs that close a query left open instead of refusing to load.
    virtual bool zavritAktivniDotaz() const { return false; }
    virtual QString textChybyUlozeni() const { return QStringLiteral("Nepořadilo se uložit data"); }
    virtual bool vracetPriChybe() const { return true; }
    // Trims the name, requires it and tests the uniqueness (the plain account check).
    bool kontrolaNazvu();
    // Dialogs whose name is stored exactly as typed.
    virtual bool orezavatNazev() const { return true; }
    // The dialog's checks of its other fields, after the name and before the uniqueness test
    // (which would otherwise fail on text the database cannot store).
    virtual bool kontrolaDalsichPoli() { return true; }
    bool kontrolaExistence();
    // Text that the database's character set cannot store is refused here, before the write.
    bool kontrolaZnakuProDatabazi(TMujEdit *pole, const QString &nazevPole);

    // Building the controls.
    QFormLayout *formular() const { return m_form; }
    TMujEdit *pridejNazev(int maxLength = 40);
    QCheckBox *pridejAktivni();
    void dokonci(); // adds the buttons and fixes the size

    QString tabulka() const { return m_tabulka; }
    QString klic() const { return QStringLiteral("id_") + m_tabulka; }
    // The owner of the dialog's messages: the dialog while it is shown, else its parent.
    virtual QWidget *vlastnikZprav() const;

    void keyPressEvent(QKeyEvent *event) override;

    TMujEdit *nazev = nullptr;
    QCheckBox *Aktivni = nullptr;

private:
    QString m_tabulka;
    QFormLayout *m_form;
};

// The openers every dialog unit offers, as templates over the dialog class.
namespace ZaznamDialog {

QWidget *vlastnik();

template<class T>
bool OtevriNovy(int &id)
{
    T dlg(vlastnik());
    dlg.Operace = QLatin1Char('N');
    dlg.ID = -1;
    dlg.setWindowTitle(dlg.captionNovy());
    if (dlg.exec() != QDialog::Accepted) {
        id = -1;
        return false;
    }
    dlg.UlozZaznam();
    id = dlg.ID;
    return true;
}

template<class T>
bool OtevriEdit(int id)
{
    T dlg(vlastnik());
    dlg.Operace = QLatin1Char('E');
    dlg.ID = id;
    dlg.NactiZaznam();
    dlg.setWindowTitle(dlg.captionEdit());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.UlozZaznam();
    return true;
}

} // namespace ZaznamDialog
