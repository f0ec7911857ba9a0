// The window "Import výpisu": a bank statement read from a file, its movements matched to the
// book and shown with a proposal each, which the user changes or leaves out by keys; nothing
// is written before "&Importovat", and then everything in one transaction.
#pragma once

#include "statements/CteniVypisu.h"
#include "statements/KnihaProImport.h"
#include "statements/MapovaniCsv.h"
#include "statements/ParovaniPohybu.h"
#include "statements/UcetVypisu.h"
#include "statements/ZapisVypisu.h"

#include <QWidget>
#include <functional>

class ImportModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Databaze;
class HlavniOkno;
class THtmlCombo;

class TFormImportVypisu : public QWidget
{
    Q_OBJECT

public:
    // Reads the statement from a file loaded with its format (a CSV file needs the account's
    // column mapping); `nazev` names the file in messages. The program's readers by default; a
    // test puts its own in place.
    using Cteni = std::function<Vypis(const QString &nazev, const SouborVypisuNacteny &soubor,
                                      const std::optional<MapovaniCsv> &mapovani)>;
    static Cteni &cteni();

    // `data`: the book the statement is imported into.
    explicit TFormImportVypisu(Databaze &data, QWidget *parent = nullptr);

    // Reads the file, chooses its account and shows the proposals; false after a message.
    bool NactiSoubor(const QString &cesta);
    // Writes the rows as chosen; the grid then shows them as imported.
    void Importuj();

    QLineEdit *edSoubor = nullptr;
    QPushButton *btnVybrat = nullptr;
    QPushButton *btnMapovani = nullptr;
    THtmlCombo *hcUcet = nullptr;
    // Whose the statement is (when no account has its number) and its balances beside the book's.
    QLabel *lblVypis = nullptr;
    QTableView *tabulka = nullptr;
    QPushButton *btnImportovat = nullptr;
    QPushButton *btnHistorie = nullptr;
    QPushButton *btnPravidla = nullptr;
    QPushButton *btnZavrit = nullptr;
    // The current row: the planned payment it settles chosen from all the unpaid ones (F3), a new
    // payment's category, company and note (F4).
    QPushButton *btnPlatba = nullptr;
    QPushButton *btnUpravit = nullptr;
    ImportModel *model() const { return m_model; }

    // Runs after a successful import with the first and last day written (the payments
    // overview refreshes on them).
    std::function<void(const QDate &od, const QDate &doDne)> poImportu;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zahodVypis();
    void vyberSoubor();
    void naplnUcty();
    // Matches the movements read to the book of the chosen account.
    void navrhni();
    void zmenaUctu();
    void aktualizujStav();
    // The columns' widths: the day, the amount and the proposal in view in a narrow window.
    void rozvrhniSloupce();
    // One message on loading a file imported before: when, into which account, and what of it
    // can still be imported.
    void oznamDrivejsiImport();
    // Where the file dialog opens: the folder of the statement loaded last (kept in the settings).
    QString slozkaVypisu() const;
    int idUctu() const;
    // The account whose bank number the statement gives; -1 when none has it.
    int uctemVypisu() const;
    // The CSV column mapping remembered for the chosen account.
    std::optional<MapovaniCsv> mapovaniUctu() const;
    // The column mapping set by the user for a CSV file and remembered for the chosen account;
    // nullopt when the user goes back or it cannot be stored.
    std::optional<MapovaniCsv> nastavMapovani(const QString &cesta, const QByteArray &obsah);
    bool ulozMapovaniUctu(const MapovaniCsv &mapovani);
    // The button "Mapování CSV": the mapping of the last CSV file chosen, then the file read again.
    void zmenMapovani();
    // The history of the chosen account's imports, where an import is taken back.
    void otevriHistorii();
    // The current row's choices by hand, and the remembered rules.
    void zvolPlatbu();
    void upravNovouPlatbu();
    void otevriPravidla();
    // A rule just made proposes the other rows of the statement that it fits and the user left as
    // they were proposed.
    void pouzijPravidlo(int id_pravidla, int krome);
    // The current row, when it is one that can be imported; -1 after a message.
    int radekKImportu();
    // The message after "&Importovat" (written, nothing to write, failed).
    void oznamVysledek(const Vypisy::VysledekImportu &v);
    // The file through the statements' loader; nullopt after a message.
    std::optional<SouborVypisuNacteny> nactiSoubor(const QString &cesta);

    // The statement's account and balances: the line above the grid, the question before
    // importing into an account with another number, and the number kept after the import.
    void popisVypisu();
    // A CSV file that names its account above the columns: that account, with its mapping.
    void vyberUcetCsv(const QByteArray &obsah);
    bool potvrdUcet();
    void zapamatujCisloUctu();
    QString porovnaniZustatku();

    KnihaProImport m_knihaProImport;
    UcetVypisu m_ucetVypisu;
    ImportModel *m_model;
    QLabel *m_stav;
    QString m_cesta;
    QString m_cestaCsv; // the last CSV file chosen, read or not
    QString m_otisk;
    Vypis m_vypis;
    Vypisy::KnihaUctu m_kniha;
    bool m_nacteno = false;
};

namespace UImportVypisu {
// The command "Import výpisu": the window, brought to the front if it is open.
TFormImportVypisu *Otevri(HlavniOkno &hlavni);
} // namespace UImportVypisu
