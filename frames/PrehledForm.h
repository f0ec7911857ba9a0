// The frame of every overview window: a panel of filters with the buttons "Filtrov&at",
// "Zruš filtr" and "&Zavřít" at its right edge, and a read-only grid over the result of the
// window's own query. A window declares its filters, columns, SQL, colours and the commands it
// lends to the main window; the frame does the rest.
#pragma once

#include "data/Query.h"
#include "frames/NaplnCombo.h"
#include "frames/PrehledModel.h"

#include <QAbstractItemView>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class Databaze;
class QCheckBox;
class FlowLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;
class SadaPrikazu;
class TDatumEdit;
class THtmlCombo;
class TKEdit;
class TMujEdit;

// What an overview works with: the data services and the command set it lends its routines
// to (none: it lends nothing). The main window's by default; a test hands in its own.
struct PrehledKontext
{
    Databaze *data = nullptr;
    SadaPrikazu *prikazy = nullptr;

    static PrehledKontext zHlavnihoOkna();
};

class TFormPrehled : public QWidget
{
    Q_OBJECT

public:
    ~TFormPrehled() override;

    // Rebuilds and reopens the query and places the cursor on the row with that key (if > 0).
    void SQL_Refresh(int PKtereID);
    void EditujVybrany();

    QTableView *dbgrdPrehled = nullptr;
    QPushButton *btnFiltrovat = nullptr;
    QPushButton *btnZrusFiltr = nullptr;
    QPushButton *btnBtnZavrit = nullptr;
    THtmlCombo *hcAktivni = nullptr;

    PrehledModel *model() const { return m_model; }
    Query &QPrehled() { return m_query; }
    // The key of the row under the cursor, 0 when the grid is empty.
    int aktualniKlic() const;
    // The row under the cursor: the first row when none is current, -1 when the grid is empty.
    int aktualniRadek() const;
    // The marked rows in ascending order (several with an extended selection).
    QList<int> vybraneRadky() const;
    bool maRadky() const;
    // The raw value of a field of the current row (invalid when the grid is empty).
    QVariant hodnotaAktualni(const QString &pole) const;
    // The filter controls in their tab order.
    const QList<QWidget *> &filtry() const { return m_filtryPoradi; }

protected:
    TFormPrehled(const QString &caption, const QString &klicovySloupec, const PrehledKontext &kontext,
                 QWidget *parent = nullptr);

    // The window's statement: SestavSQL writes it anew before every opening, by default from the
    // fixed lines, then the conditions of the filters, then the order. A window whose conditions
    // repeat in several blocks writes the statement whole in its own SestavSQL.
    virtual QStringList pevneRadky() const { return {}; }
    virtual void PridejPodminky();
    virtual void PridejRazeni() { }
    virtual void SestavSQL();
    virtual void NaplnFiltry();
    // "Zruš filtr": every filter back to its registered start value.
    virtual void zrusFiltry();
    // Runs when "Filtrov&at" is pressed, before the refresh; false stops it (the check shows
    // its own message and puts the focus into the field at fault).
    virtual bool kontrolaPredObnovou() { return true; }
    // Runs after the refresh that "Filtrov&at" started (the focus to the grid).
    virtual void poFiltrovani() { }
    // Runs at the end of every refresh (a chart refilled, the focus to the grid).
    virtual void poObnoveni() { }
    // Opens the edit dialog of the row; true when it was saved.
    virtual bool otevriEdit(int id);

    // Columns. A field that the statement does not return is reported at each refresh.
    void pridejSloupec(const QString &pole, const QString &titulek,
                       Qt::Alignment zarovnani = Qt::AlignLeft | Qt::AlignVCenter,
                       PrehledModel::Formatter formatovani = {});
    void pridejSloupec(const PrehledModel::Sloupec &sloupec);
    // The narrowest width of a name column.
    static constexpr int sirkaNazvu = 220;
    // Puts another model in place of the copying one (a list that fetches on demand); the
    // frame owns it and moves the columns declared so far over to it. A model that keeps its
    // rows in a form of its own may bring its columns and colours with it.
    void nastavModel(PrehledModel *model);
    void nastavBarvy(PrehledModel::Barvy barvy);
    // Puts a widget (a chart) to the right of the grid, taking the rest of the width; the grid
    // then keeps to the width of its columns.
    void pridejVedleTabulky(QWidget *widget);
    void nastavVyber(QAbstractItemView::SelectionMode mode);

    // Filters, in tab order as they are added; each label is the buddy of its control.
    // "Zruš filtr" puts each back to its start value. They stand in a row, label by control, and
    // wrap into further rows (the buttons after them) when the window is narrower.
    enum class Enter { dalsi, nic }; // Enter moves to the next control, or is left to the control
    THtmlCombo *pridejFiltrCombo(const QString &popisek, const QString &jmeno, Enter enter = Enter::dalsi);
    THtmlCombo *pridejFiltrAktivni();
    // A date field with its start value, set now and by "Zruš filtr".
    TDatumEdit *pridejFiltrDatum(const QString &popisek, const QString &jmeno, std::function<QDate()> start);
    // A typed edit (money by default), empty at the start.
    TKEdit *pridejFiltrCislo(const QString &popisek, const QString &jmeno);
    // A text field, empty at the start.
    TMujEdit *pridejFiltrText(const QString &popisek, const QString &jmeno);
    QCheckBox *pridejFiltrZaskrtnuti(const QString &text, const QString &jmeno, bool start, Enter enter = Enter::dalsi);
    // Any other control: its label (may be empty) and what "Zruš filtr" does to it.
    void pridejFiltr(const QString &popisek, QWidget *control, std::function<void()> naStart,
                     Enter enter = Enter::dalsi);
    // Changes what "Zruš filtr" does to a filter; an empty function keeps its value.
    void nastavZruseni(QWidget *filtr, std::function<void()> naStart);
    // Fills a filter combo through the shared QPom1, reporting over this window.
    bool naplnFiltr(THtmlCombo *combo, const SeznamZDotazu &seznam);
    // "AND <sloupec> = '<A|N>' " by the position of hcAktivni.
    void pridejPodminkuAktivni(const QString &sloupec = QStringLiteral("aktivni"));

    // Commands lent to the main window while the window exists, each with its rule of when it
    // is enabled, evaluated on every change of the data, the cursor or the selection and after
    // each refresh. They are taken back and disabled when the window closes.
    using Pravidlo = std::function<bool()>;
    void pujcPrikaz(const QString &prikaz, std::function<void()> routine, Pravidlo kdyPovolen);
    // The group's edit command: EditujVybrany, enabled while there are rows unless told otherwise.
    void pujcEditaci(const QString &prikaz, Pravidlo kdyPovolen = {});
    void vyhodnotPrikazy();

    Databaze &data() const { return *m_kontext.data; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Filtr
    {
        QWidget *control;
        std::function<void()> naStart;
    };
    struct Pujceny
    {
        QString prikaz;
        Pravidlo kdyPovolen;
    };

    void umistiFiltr(const QString &popisek, QWidget *control);
    void odlozFiltr(THtmlCombo *combo, const SeznamZDotazu &seznam);
    void doplnFiltry();
    void seradTabulator();
    void pripojModel();
    void overSloupce();
    void umistiKurzor(int PKtereID);
    void prizpusobSloupce();
    void vratPrikazy();

    PrehledKontext m_kontext;
    QPointer<SadaPrikazu> m_prikazy;
    QString m_klic;
    // The filters, then the buttons, in rows as wide as the window allows.
    FlowLayout *m_panel;
    PrehledModel *m_model;
    Query m_query;
    QList<Filtr> m_filtrySeznam;
    QList<QWidget *> m_filtryPoradi;
    // Filter lists not read because the server was away; read again before the next refresh.
    QList<std::pair<QPointer<THtmlCombo>, SeznamZDotazu>> m_cekajiciFiltry;
    // The server's absence has just been told for the filter lists: the refresh that follows
    // at once does not tell it a second time.
    bool m_serverHlasen = false;
    QList<Pujceny> m_pujcene;
    QWidget *m_vedleTabulky = nullptr;
};
