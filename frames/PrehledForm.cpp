/*
 * Runs an overview window: a wrapping panel of filters and buttons above a grid that shows the
 * result of the window's own query. A derived window declares columns, filters and lent commands;
 * SQL_Refresh then has SestavSQL write the statement, loads the model, sizes the columns, places
 * the cursor and evaluates the commands again. Filter lists that could not be read because the
 * server was away wait in m_cekajiciFiltry and are retried at a later refresh. Lent commands are
 * returned on closing or, at the latest, in the destructor.
 */
#include "frames/PrehledForm.h"

#include "controls/FlowLayout.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "data/ChybaDatabaze.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "frames/SadaPrikazu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int vychoziMinSirka = 80;
constexpr int maxSirka = 360;

bool jeEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the keypad carries KeypadModifier, so that bit is masked out before the comparison.
    // Enter with Shift, Ctrl or Alt does not count and goes on to the control.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The space between a filter and the label of the next one, besides the layout's spacing.
constexpr int mezeraFiltru = 12;

} // namespace

// Without a main window both pointers are null. Such a context cannot build a TFormPrehled, whose
// constructor dereferences data to set up its query.
PrehledKontext PrehledKontext::zHlavnihoOkna()
{
    if (!FormHlavni)
        return {};
    return {&FormHlavni->data(), &FormHlavni->prikazy()};
}

TFormPrehled::TFormPrehled(const QString &caption, const QString &klicovySloupec, const PrehledKontext &kontext,
                           QWidget *parent)
    : QWidget(parent),
      m_kontext(kontext),
      m_prikazy(kontext.prikazy),
      m_klic(klicovySloupec),
      m_model(new PrehledModelKopie(this)),
      m_query(kontext.data->DBConnection)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *pnl1 = new QWidget(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    // The panel wraps into further rows on a narrow window, so that "&Zavřít" is never cut off.
    m_panel = new FlowLayout(pnl1, 6 + mezeraFiltru, 4);
    m_panel->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(pnl1);

    dbgrdPrehled = new QTableView(this);
    dbgrdPrehled->setObjectName(QStringLiteral("dbgrdPrehled"));
    dbgrdPrehled->setModel(m_model);
    dbgrdPrehled->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdPrehled->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdPrehled->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdPrehled->verticalHeader()->setVisible(false);
    dbgrdPrehled->verticalHeader()->setDefaultSectionSize(dbgrdPrehled->fontMetrics().height() + 8);
    dbgrdPrehled->horizontalHeader()->setHighlightSections(false);
    dbgrdPrehled->horizontalHeader()->setStretchLastSection(false);
    dbgrdPrehled->setWordWrap(false);
    layout->addWidget(dbgrdPrehled, 1);

    // The buttons share one cell with the grid's label, so they wrap as a unit. This cell must
    // stay the panel's last item, because umistiFiltr inserts each filter just before the last
    // one.
    auto *tlacitka = new QWidget(pnl1);
    auto *radekTlacitek = new QHBoxLayout(tlacitka);
    radekTlacitek->setContentsMargins(0, 0, 0, 0);
    radekTlacitek->setSpacing(6);
    auto *tabulka = new QLabel(QStringLiteral("&Tabulka:"), tlacitka);
    tabulka->setBuddy(dbgrdPrehled);
    radekTlacitek->addWidget(tabulka);
    m_panel->addWidget(tlacitka);
    btnFiltrovat = new QPushButton(QStringLiteral("Filtrov&at"), pnl1);
    btnFiltrovat->setObjectName(QStringLiteral("btnFiltrovat"));
    btnZrusFiltr = new QPushButton(QStringLiteral("Zruš filtr"), pnl1);
    btnZrusFiltr->setObjectName(QStringLiteral("btnZrusFiltr"));
    btnBtnZavrit = new QPushButton(QStringLiteral("&Zavřít"), pnl1);
    btnBtnZavrit->setObjectName(QStringLiteral("btnBtnZavrit"));
    // With autoDefault off a QPushButton does not react to Enter by itself; the event filter
    // clicks it instead.
    for (QPushButton *b : {btnFiltrovat, btnZrusFiltr, btnBtnZavrit}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        b->setParent(tlacitka);
        radekTlacitek->addWidget(b);
    }
    seradTabulator();

    // The key -1 is not above zero, so umistiKurzor skips the search and goes to the first row.
    connect(btnFiltrovat, &QPushButton::clicked, this, [this] {
        if (kontrolaPredObnovou()) {
            SQL_Refresh(-1);
            poFiltrovani();
        }
    });
    connect(btnZrusFiltr, &QPushButton::clicked, this, [this] {
        zrusFiltry();
        SQL_Refresh(-1);
    });
    connect(btnBtnZavrit, &QPushButton::clicked, this, [this] {
        if (QWidget *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });
    pripojModel();
}

// Covers a window deleted without having been closed; after closeEvent the list m_pujcene is
// already empty and the call does nothing.
TFormPrehled::~TFormPrehled()
{
    vratPrikazy();
}

void TFormPrehled::closeEvent(QCloseEvent *event)
{
    // Closing destroys the window; the commands are taken back at once, not when it is deleted.
    vratPrikazy();
    QWidget::closeEvent(event);
}

// Must run again after a change of model: the view then has a new selection model, and the old
// connections belonged to the replaced objects.
void TFormPrehled::pripojModel()
{
    const auto vyhodnot = [this] {
        vyhodnotPrikazy();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, vyhodnot);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, vyhodnot);
    connect(dbgrdPrehled->selectionModel(), &QItemSelectionModel::currentRowChanged, this, vyhodnot);
    connect(dbgrdPrehled->selectionModel(), &QItemSelectionModel::selectionChanged, this, vyhodnot);
}

void TFormPrehled::nastavModel(PrehledModel *model)
{
    model->setParent(this);
    for (const PrehledModel::Sloupec &s : m_model->sloupce())
        model->pridejSloupec(s);
    PrehledModel *stary = m_model;
    m_model = model;
    // setModel gives the view a new selection model and does not delete the old one, so that is
    // done here. The old model is deleted only when the view no longer uses it.
    QItemSelectionModel *staryVyber = dbgrdPrehled->selectionModel();
    dbgrdPrehled->setModel(m_model);
    delete staryVyber;
    delete stary;
    pripojModel();
}

void TFormPrehled::nastavBarvy(PrehledModel::Barvy barvy)
{
    m_model->nastavBarvy(std::move(barvy));
}

// Moves the grid from the vertical layout into a horizontal one at the same position. The cast
// relies on the QVBoxLayout installed by the constructor. It works once per window, since
// afterwards the grid is no longer a direct item of the vertical layout. Setting m_vedleTabulky
// makes prizpusobSloupce fix the grid's width from then on.
void TFormPrehled::pridejVedleTabulky(QWidget *widget)
{
    auto *svisle = static_cast<QVBoxLayout *>(layout());
    const int misto = svisle->indexOf(dbgrdPrehled);
    svisle->removeWidget(dbgrdPrehled);
    auto *vodorovne = new QHBoxLayout;
    vodorovne->setSpacing(0);
    vodorovne->addWidget(dbgrdPrehled);
    widget->setParent(this);
    vodorovne->addWidget(widget, 1);
    svisle->insertLayout(misto, vodorovne, 1);
    m_vedleTabulky = widget;
    seradTabulator();
}

void TFormPrehled::nastavVyber(QAbstractItemView::SelectionMode mode)
{
    dbgrdPrehled->setSelectionMode(mode);
}

void TFormPrehled::pridejSloupec(const QString &pole, const QString &titulek, Qt::Alignment zarovnani,
                                 PrehledModel::Formatter formatovani)
{
    m_model->pridejSloupec({pole, titulek, zarovnani, std::move(formatovani)});
}

void TFormPrehled::pridejSloupec(const PrehledModel::Sloupec &sloupec)
{
    m_model->pridejSloupec(sloupec);
}

void TFormPrehled::umistiFiltr(const QString &popisek, QWidget *control)
{
    // A filter is its label and its control kept together; the filters come before the buttons.
    QWidget *panel = m_panel->parentWidget();
    auto *bunka = new QWidget(panel);
    auto *radek = new QHBoxLayout(bunka);
    radek->setContentsMargins(0, 0, 0, 0);
    radek->setSpacing(6);
    if (!popisek.isEmpty()) {
        auto *label = new QLabel(popisek, bunka);
        label->setBuddy(control);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        radek->addWidget(label);
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(QString(popisek).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
    control->setParent(bunka);
    radek->addWidget(control);
    // With two filters present the panel holds three items, so the new cell goes in at index 2 and
    // the buttons move to 3.
    m_panel->insertWidget(m_panel->count() - 1, bunka);
}

// The other methods that add a filter end up here. The control enters two lists: m_filtrySeznam
// with its reset action, and m_filtryPoradi for the tab order and the handling of Enter.
void TFormPrehled::pridejFiltr(const QString &popisek, QWidget *control, std::function<void()> naStart, Enter enter)
{
    umistiFiltr(popisek, control);
    m_filtrySeznam.append({control, std::move(naStart)});
    m_filtryPoradi.append(control);
    if (enter == Enter::dalsi)
        control->installEventFilter(this);
    seradTabulator();
}

void TFormPrehled::nastavZruseni(QWidget *filtr, std::function<void()> naStart)
{
    for (Filtr &f : m_filtrySeznam) {
        if (f.control == filtr)
            f.naStart = std::move(naStart);
    }
}

THtmlCombo *TFormPrehled::pridejFiltrCombo(const QString &popisek, const QString &jmeno, Enter enter)
{
    auto *combo = new THtmlCombo(this);
    combo->setObjectName(jmeno);
    combo->setMinimumWidth(160);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pridejFiltr(
            popisek, combo,
            [combo] {
                if (combo->count() > 0)
                    combo->setCurrentIndex(0);
            },
            enter);
    return combo;
}

THtmlCombo *TFormPrehled::pridejFiltrAktivni()
{
    hcAktivni = pridejFiltrCombo(QStringLiteral("&Filtr Aktivní:"), QStringLiteral("hcAktivni"));
    return hcAktivni;
}

TDatumEdit *TFormPrehled::pridejFiltrDatum(const QString &popisek, const QString &jmeno, std::function<QDate()> start)
{
    auto *datum = new TDatumEdit(this);
    datum->setObjectName(jmeno);
    // As wide as a date needs, not stretched over the panel.
    datum->setFixedWidth(datum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
    datum->SetDate(start());
    // The function is kept and called anew at each reset, so a start value such as today's date
    // stays current while the window is open.
    pridejFiltr(popisek, datum, [datum, start] { datum->SetDate(start()); });
    return datum;
}

TKEdit *TFormPrehled::pridejFiltrCislo(const QString &popisek, const QString &jmeno)
{
    auto *cislo = new TKEdit(this);
    cislo->setObjectName(jmeno);
    cislo->SetEditType(teCurrency);
    cislo->Number().FixedDecimals = true;
    cislo->setMinimumWidth(110);
    pridejFiltr(popisek, cislo, [cislo] { cislo->clear(); });
    return cislo;
}

TMujEdit *TFormPrehled::pridejFiltrText(const QString &popisek, const QString &jmeno)
{
    auto *text = new TMujEdit(this);
    text->setObjectName(jmeno);
    text->setMinimumWidth(140);
    pridejFiltr(popisek, text, [text] { text->clear(); });
    return text;
}

QCheckBox *TFormPrehled::pridejFiltrZaskrtnuti(const QString &text, const QString &jmeno, bool start, Enter enter)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(jmeno);
    box->setChecked(start);
    pridejFiltr(
            QString(), box, [box, start] { box->setChecked(start); }, enter);
    return box;
}

void TFormPrehled::seradTabulator()
{
    // The filter panel first (the filters in order, then the three buttons), then the grid,
    // whatever order the controls were created in.
    QList<QWidget *> poradi = m_filtryPoradi;
    poradi << btnFiltrovat << btnZrusFiltr << btnBtnZavrit << dbgrdPrehled;
    for (int i = 1; i < poradi.size(); ++i)
        setTabOrder(poradi.at(i - 1), poradi.at(i));
}

bool TFormPrehled::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key press, so the control itself does not see it. A button is
    // clicked; a filter passes the focus to the next widget in tab order.
    if (jeEnter(event)) {
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            return true;
        }
        if (m_filtryPoradi.contains(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormPrehled::NaplnFiltry()
{
    if (!hcAktivni)
        return;
    hcAktivni->clear();
    hcAktivni->Values().clear();
    // The order of the items matters: pridejPodminkuAktivni goes by the index, 0 for 'A' and 1 for
    // 'N', and at 2 it adds no condition.
    hcAktivni->NaplnData(QStringLiteral("Aktivní"), QStringLiteral("A"));
    hcAktivni->NaplnData(QStringLiteral("Neaktivní"), QStringLiteral("N"));
    hcAktivni->NaplnData(QStringLiteral("Všechny"), QStringLiteral("V"));
    hcAktivni->setCurrentIndex(0);
}

void TFormPrehled::zrusFiltry()
{
    for (const Filtr &f : std::as_const(m_filtrySeznam)) {
        if (f.naStart)
            f.naStart();
    }
}

// Reads the list at once, or queues it when the server is away. The first such failure is told to
// the user with a note that the lists come later; the lists after it join the queue without a
// query, so one outage gives one message.
bool TFormPrehled::naplnFiltr(THtmlCombo *combo, const SeznamZDotazu &seznam)
{
    if (!m_cekajiciFiltry.isEmpty()) {
        // The server has already been found away: this list waits with the others, unasked.
        odlozFiltr(combo, seznam);
        return false;
    }
    bool chybiServer = false;
    const bool ok = NaplnCombo(combo, data().QPom1, seznam, this, [&](const std::exception &e) {
        chybiServer = ChybaDatabaze::serverChybi(e);
        const QString text = chybiServer ? seznam.textChyby
                                                   + QStringLiteral("\nSeznamy filtrů se doplní samy, jakmile server "
                                                                    "opět odpoví (při příštím „Filtrovat“).")
                                         : seznam.textChyby;
        Hlasky::ChybaOperace(text, e, this);
    });
    if (chybiServer) {
        odlozFiltr(combo, seznam);
        m_serverHlasen = true;
    }
    return ok;
}

void TFormPrehled::odlozFiltr(THtmlCombo *combo, const SeznamZDotazu &seznam)
{
    // Until then the list offers only its "all" item, so that the overview can still be filtered.
    combo->clear();
    combo->Values().clear();
    if (seznam.prvni)
        combo->NaplnData(*seznam.prvni, QStringLiteral("-1"));
    combo->setCurrentIndex(seznam.vybratPrvni && combo->count() > 0 ? 0 : -1);
    // The queue keeps its own copy of seznam and only a QPointer to the combo, which turns null if
    // the combo is deleted first.
    m_cekajiciFiltry.append({combo, seznam});
}

// Works through the queue from the front and stops at the first failure; what is left, that entry
// included, waits for a later refresh. With three lists and a failure at the second, the first is
// filled and the other two remain.
void TFormPrehled::doplnFiltry()
{
    while (!m_cekajiciFiltry.isEmpty()) {
        const auto [combo, seznam] = m_cekajiciFiltry.first();
        // Silent: the refresh that follows tells the user if the server is still away.
        if (combo && !NaplnCombo(combo, data().QPom1, seznam, this, [](const std::exception &) {}))
            return;
        m_cekajiciFiltry.removeFirst();
    }
}

void TFormPrehled::PridejPodminky()
{
    pridejPodminkuAktivni();
}

// The third position, or no selection, adds nothing. The added text begins with AND, so the
// statement must already have a condition for it to follow.
void TFormPrehled::pridejPodminkuAktivni(const QString &sloupec)
{
    if (!hcAktivni)
        return;
    if (hcAktivni->currentIndex() == 0)
        m_query.add(QStringLiteral("AND %1 = 'A' ").arg(sloupec));
    else if (hcAktivni->currentIndex() == 1)
        m_query.add(QStringLiteral("AND %1 = 'N' ").arg(sloupec));
}

// Starts from an empty text and no parameters, since the parts are added anew on every refresh and
// would otherwise pile up.
void TFormPrehled::SestavSQL()
{
    m_query.close();
    m_query.clearText();
    m_query.clearParams();
    for (const QString &line : pevneRadky())
        m_query.add(line);
    PridejPodminky();
    PridejRazeni();
}

// After a failed read the model is empty, yet the widths, the cursor, the commands and poObnoveni
// still have their turn, so the state of the commands matches the empty grid.
void TFormPrehled::SQL_Refresh(int PKtereID)
{
    bool otevreno = false;
    // The flag is read and cleared in one step, so it holds for one refresh only. When it was set,
    // the server has just been found away and the lists are not asked for again at once.
    const bool serverHlasen = std::exchange(m_serverHlasen, false);
    if (!serverHlasen)
        doplnFiltry();
    {
        BusyCursor busy;
        m_query.close();
        SestavSQL();
        try {
            m_model->naplnZ(m_query);
            otevreno = true;
        } catch (const DbError &e) {
            m_query.close();
            // Emptied so that rows read under the previous filters do not stand under the new
            // ones.
            m_model->vyprazdni();
            // busy is still in scope here, so the cursor is put back before the message appears.
            obnovVychoziKurzor();
            // The message is left out only if the filter lists have just reported a missing server
            // and this is the same trouble; another error is still shown.
            if (!(serverHlasen && ChybaDatabaze::serverChybi(e)))
                Hlasky::ChybaCteni(e);
        }
    }
    if (otevreno)
        overSloupce();
    prizpusobSloupce();
    umistiKurzor(PKtereID);
    vyhodnotPrikazy();
    poObnoveni();
}

void TFormPrehled::overSloupce()
{
    // A column asked for by a name the statement does not return is a fault of the window,
    // not an empty column.
    QStringList chybi;
    for (const PrehledModel::Sloupec &s : m_model->sloupce()) {
        if (!m_model->maPole(s.pole))
            chybi << s.pole;
    }
    if (chybi.isEmpty())
        return;
    const QString text = QStringLiteral("Dotaz přehledu „%1“ nevrací sloupce: %2.")
                                 .arg(windowTitle(), chybi.join(QStringLiteral(", ")));
    qWarning("%s", qPrintable(text));
    Hlasky::Systemova(text, true);
}

void TFormPrehled::prizpusobSloupce()
{
    // Columns follow their contents within sensible bounds.
    const QList<PrehledModel::Sloupec> &sloupce = m_model->sloupce();
    for (int c = 0; c < sloupce.size(); ++c) {
        const int minimum = sloupce.at(c).minSirka > 0 ? sloupce.at(c).minSirka : vychoziMinSirka;
        dbgrdPrehled->resizeColumnToContents(c);
        // With the default bounds of 80 and 360, contents 50 wide give 80 and contents 500 wide
        // give 360. With a minSirka of 400 the upper bound rises to 400 as well, because
        // std::clamp needs a lower bound that is not above the upper one.
        dbgrdPrehled->setColumnWidth(c, std::clamp(dbgrdPrehled->columnWidth(c), minimum, std::max(minimum, maxSirka)));
    }
    if (m_vedleTabulky) {
        // Room for the scroll bar is counted even while it is hidden, so it does not cover a
        // column when it appears.
        int sirka = 2 * dbgrdPrehled->frameWidth() + dbgrdPrehled->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < sloupce.size(); ++c)
            sirka += dbgrdPrehled->columnWidth(c);
        dbgrdPrehled->setFixedWidth(sirka);
    }
}

void TFormPrehled::umistiKurzor(int PKtereID)
{
    if (m_model->rowCount() == 0)
        return;
    // Keys of zero or less skip the search, and a key that is not found, for example of a row now
    // filtered out, gives -1; both end on the first row.
    int row = PKtereID > 0 ? m_model->najdi(m_klic, PKtereID) : -1;
    if (row < 0)
        row = 0;
    const QModelIndex index = m_model->index(row, 0);
    // Where the user marks rows, standing on a row does not mark it.
    if (dbgrdPrehled->selectionMode() == QAbstractItemView::ExtendedSelection)
        dbgrdPrehled->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        dbgrdPrehled->setCurrentIndex(index);
    dbgrdPrehled->scrollTo(index);
}

bool TFormPrehled::maRadky() const
{
    return m_model->rowCount() > 0;
}

int TFormPrehled::aktualniRadek() const
{
    const QModelIndex current = dbgrdPrehled->currentIndex();
    return current.isValid() ? current.row() : (maRadky() ? 0 : -1);
}

int TFormPrehled::aktualniKlic() const
{
    const int row = aktualniRadek();
    return row < 0 ? 0 : m_model->hodnota(row, m_klic).toInt();
}

QVariant TFormPrehled::hodnotaAktualni(const QString &pole) const
{
    const int row = aktualniRadek();
    return row < 0 ? QVariant() : m_model->hodnota(row, pole);
}

QList<int> TFormPrehled::vybraneRadky() const
{
    QList<int> rows;
    for (const QModelIndex &index : dbgrdPrehled->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The key is read before the dialog opens. The refresh runs only if otevriEdit reports a save, and
// the cursor then returns to the same key.
void TFormPrehled::EditujVybrany()
{
    const int id = aktualniKlic();
    if (otevriEdit(id))
        SQL_Refresh(id);
}

bool TFormPrehled::otevriEdit(int)
{
    return false;
}

void TFormPrehled::pujcPrikaz(const QString &prikaz, std::function<void()> routine, Pravidlo kdyPovolen)
{
    m_pujcene.append({prikaz, std::move(kdyPovolen)});
    if (m_prikazy)
        m_prikazy->pujcObsluhu(prikaz, this, std::move(routine));
    vyhodnotPrikazy();
}

void TFormPrehled::pujcEditaci(const QString &prikaz, Pravidlo kdyPovolen)
{
    if (!kdyPovolen)
        kdyPovolen = [this] {
            return maRadky();
        };
    pujcPrikaz(
            prikaz, [this] { EditujVybrany(); }, std::move(kdyPovolen));
}

void TFormPrehled::vyhodnotPrikazy()
{
    if (!m_prikazy)
        return;
    // The rules run on each move of the cursor, so they should be quick. A rule that moved the
    // cursor itself would lead back into this method.
    for (const Pujceny &p : std::as_const(m_pujcene))
        m_prikazy->povol(p.prikaz, !p.kdyPovolen || p.kdyPovolen());
}

void TFormPrehled::vratPrikazy()
{
    // m_prikazy is a QPointer, null once the command set is deleted, so a window that outlives the
    // set has nothing to return. Clearing the list below makes a second call do nothing.
    if (m_prikazy) {
        for (const Pujceny &p : std::as_const(m_pujcene))
            m_prikazy->vratObsluhu(p.prikaz, this);
    }
    m_pujcene.clear();
}
