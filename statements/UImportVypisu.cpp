/*
 * Takes a bank statement from a file into the book: the file is read and parsed, its movements are
 * matched against the chosen account, the user adjusts the proposals in the grid, and the selected
 * rows are written. NactiSoubor() sets the statement, its fingerprint and the loaded flag, and
 * navrhni() builds the book snapshot and the model rows from them. It runs again whenever the
 * account or the book changes under the rows. The dialogs that edit one row also add new payments
 * or rules to that snapshot, because the writer receives the rows and the snapshot together.
 * Buttons and the status text follow the model's signals.
 */
#include "statements/UImportVypisu.h"

#include "controls/HtmlCombo.h"
#include "data/CisloUctu.h"
#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "frames/SluzbyKnihoven.h"
#include "statements/CsvVypis.h"
#include "statements/CteniVypisu.h"
#include "statements/ImportModel.h"
#include "statements/KontrolaZustatku.h"
#include "statements/PlatbyKUhrade.h"
#include "statements/UHistorieImportu.h"
#include "statements/UMapovaniCsv.h"
#include "statements/UNovaPlatbaVypisu.h"
#include "statements/UPravidlaImportu.h"
#include "statements/UVolbaPlatby.h"
#include "statements/ZapisVypisu.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The proposal of a row is chosen in a drop-down list of the row's proposals. A text too long for
// its cell is cut short before the mark of the other proposals, so that the mark stays in view.
class NavrhDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Shortens the text by hand, because the style would cut from the right and take the mark away
    // first. With 100 px for the text and a mark 20 px wide, the part before the mark is elided to
    // 80 px and the mark is put back behind it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString znacka = index.data(ImportModel::RoleZnacka).toString();
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QWidget *widget = option.widget;
        QStyle *styl = widget ? widget->style() : QApplication::style();
        if (!znacka.isEmpty() && o.text.endsWith(znacka)) {
            // The style keeps a margin on both sides of the text inside this rectangle. Without
            // subtracting it the joined text would be slightly too wide and the style would elide
            // it again, mark included.
            const int sirka = styl->subElementRect(QStyle::SE_ItemViewItemText, &o, widget).width()
                              - 2 * (styl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
            const QString text = o.text.chopped(znacka.size());
            const int zbyva = sirka - o.fontMetrics.horizontalAdvance(znacka);
            // A text that fits stays as it is, and so does one in a cell narrower than the mark,
            // where no room is left for the text; the style then draws it in its usual way.
            if (o.fontMetrics.horizontalAdvance(o.text) > sirka && zbyva > 0)
                o.text = o.fontMetrics.elidedText(text, Qt::ElideRight, zbyva) + znacka;
        }
        styl->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbNavrh"));
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        combo->clear();
        combo->addItems(index.data(ImportModel::RoleMoznosti).toStringList());
        // The edit role holds the position of the chosen proposal in RoleMoznosti, and
        // setModelData() writes a position back, so the entries must keep the order of that list.
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentIndex(), Qt::EditRole);
    }
};

// The progress of a long write with "Zrušit", which rolls the import back. It shows itself only
// when the write takes longer than a moment.
class PrubehZapisu
{
public:
    explicit PrubehZapisu(QWidget *okno) : m_okno(okno) { }

    // The returned function holds the address of this object, so the object has to outlive the
    // write that calls it. A false result means that the user cancelled.
    Vypisy::PrubehImportu funkce()
    {
        return [this](int hotovo, int celkem) {
            // The wait is over once the write goes on.
            m_dialogCekani.reset();
            // Created at the first call, because the number of rows is known only then.
            if (!m_dialog) {
                m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("Zapisují se pohyby výpisu..."),
                                                             QStringLiteral("&Zrušit"), 0, celkem, m_okno);
                m_dialog->setWindowTitle(QStringLiteral("Import výpisu"));
                m_dialog->setWindowModality(Qt::WindowModal);
                m_dialog->setMinimumDuration(700);
            }
            // The events (a click on "Zrušit") are seen every few rows, not at each one.
            if (hotovo % 50 == 0 || hotovo == celkem)
                m_dialog->setValue(hotovo);
            // A modal QProgressDialog handles waiting events inside setValue(), so a click on the
            // button shows up here only after such a step: with 120 rows at 50, 100 and 120.
            return !m_dialog->wasCanceled();
        };
    }

    // While another computer's import holds the same rows: said at once, with "Zrušit".
    Vypisy::CekaniImportu cekani()
    {
        return [this] {
            if (!m_dialogCekani) {
                // A range from 0 to 0 turns the bar into a busy indicator, since nobody knows how
                // long the wait will be.
                m_dialogCekani = std::make_unique<QProgressDialog>(
                        QStringLiteral("Čeká se, až skončí import výpisu na jiném počítači…"),
                        QStringLiteral("&Zrušit"), 0, 0, m_okno);
                m_dialogCekani->setWindowTitle(QStringLiteral("Import výpisu"));
                m_dialogCekani->setWindowModality(Qt::WindowModal);
                m_dialogCekani->setMinimumDuration(0);
                m_dialogCekani->setValue(0);
            }
            // The waiting dialog gets no further setValue() calls, so events are handled here;
            // otherwise it would not repaint and its button would not respond.
            QCoreApplication::processEvents();
            return !m_dialogCekani->wasCanceled();
        };
    }

private:
    QWidget *m_okno;
    // Both dialogs also have m_okno as their Qt parent. Deleting them here first is fine, as a
    // destroyed child removes itself from its parent.
    std::unique_ptr<QProgressDialog> m_dialog;
    std::unique_ptr<QProgressDialog> m_dialogCekani;
};

// The default reader. It hands the parser the bytes that are already loaded, in the format
// recognised when they were read.
Vypis cteniProgramu(const QString &nazev, const SouborVypisuNacteny &soubor, const std::optional<MapovaniCsv> &mapovani)
{
    return CteniVypisu::zDat(soubor.obsah.data, soubor.format, nazev, mapovani);
}

} // namespace

// Returns a reference to one static function shared by all windows of this class, so assigning to
// it replaces the reader for each of them.
TFormImportVypisu::Cteni &TFormImportVypisu::cteni()
{
    static Cteni c = cteniProgramu;
    return c;
}

TFormImportVypisu::TFormImportVypisu(Databaze &data, QWidget *parent)
    : QWidget(parent), m_knihaProImport(data), m_ucetVypisu(data), m_model(new ImportModel(this))
{
    setWindowTitle(QStringLiteral("Import výpisu"));
    auto *panel = new QGridLayout;
    auto *lblSoubor = new QLabel(QStringLiteral("&Soubor:"), this);
    edSoubor = new QLineEdit(this);
    edSoubor->setObjectName(QStringLiteral("edSoubor"));
    edSoubor->setReadOnly(true);
    lblSoubor->setBuddy(edSoubor);
    btnVybrat = new QPushButton(QStringLiteral("&Vybrat soubor..."), this);
    btnVybrat->setObjectName(QStringLiteral("btnVybrat"));
    btnMapovani = new QPushButton(QStringLiteral("&Mapování CSV..."), this);
    btnMapovani->setObjectName(QStringLiteral("btnMapovani"));
    auto *lblUcet = new QLabel(QStringLiteral("Ú&čet:"), this);
    hcUcet = new THtmlCombo(this);
    hcUcet->setObjectName(QStringLiteral("hcUcet"));
    hcUcet->setMinimumWidth(220);
    lblUcet->setBuddy(hcUcet);
    btnImportovat = new QPushButton(QStringLiteral("&Importovat"), this);
    btnImportovat->setObjectName(QStringLiteral("btnImportovat"));
    btnHistorie = new QPushButton(QStringLiteral("&Historie importů..."), this);
    btnHistorie->setObjectName(QStringLiteral("btnHistorie"));
    btnPravidla = new QPushButton(QStringLiteral("P&ravidla..."), this);
    btnPravidla->setObjectName(QStringLiteral("btnPravidla"));
    btnPlatba = new QPushButton(QStringLiteral("Uhradit &platbu... (F3)"), this);
    btnPlatba->setObjectName(QStringLiteral("btnPlatba"));
    btnUpravit = new QPushButton(QStringLiteral("&Upravit novou platbu... (F4)"), this);
    btnUpravit->setObjectName(QStringLiteral("btnUpravit"));
    btnZavrit = new QPushButton(QStringLiteral("&Zavřít"), this);
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    panel->addWidget(lblSoubor, 0, 0);
    panel->addWidget(edSoubor, 0, 1);
    auto *souborTlacitka = new QHBoxLayout;
    souborTlacitka->addWidget(btnVybrat);
    souborTlacitka->addWidget(btnMapovani);
    panel->addLayout(souborTlacitka, 0, 2);
    panel->addWidget(lblUcet, 1, 0);
    panel->addWidget(hcUcet, 1, 1, Qt::AlignLeft);
    panel->setColumnStretch(1, 1);
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnImportovat);
    tlacitka->addWidget(btnHistorie);
    tlacitka->addWidget(btnPravidla);
    tlacitka->addWidget(btnZavrit);
    panel->addLayout(tlacitka, 1, 2);

    auto *lblTabulka = new QLabel(QStringLiteral("&Tabulka (Enter nebo F2: změnit návrh, mezerník nebo Delete: "
                                                 "vynechat řádek, F3: uhradit jinou platbu, F4: upravit novou "
                                                 "platbu):"),
                                  this);
    tabulka = new QTableView(this);
    tabulka->setObjectName(QStringLiteral("tabulka"));
    tabulka->setModel(m_model);
    // The delegate belongs to the proposal column only; the table is its parent and deletes it.
    tabulka->setItemDelegateForColumn(ImportModel::Navrh, new NavrhDelegate(tabulka));
    tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter is not among these triggers; eventFilter() adds it and sends it to the proposal
    // column.
    tabulka->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // Tab leaves the grid for the next control instead of walking through its cells.
    tabulka->setTabKeyNavigation(false);
    tabulka->verticalHeader()->hide();
    tabulka->horizontalHeader()->setStretchLastSection(true);
    tabulka->setWordWrap(false);
    tabulka->setTextElideMode(Qt::ElideRight);
    tabulka->installEventFilter(this);
    lblTabulka->setBuddy(tabulka);
    m_stav = new QLabel(this);
    m_stav->setObjectName(QStringLiteral("lblStav"));
    lblVypis = new QLabel(this);
    lblVypis->setObjectName(QStringLiteral("lblVypis"));
    lblVypis->setWordWrap(true);
    // The label shows text taken from the statement file, such as its account number, and that
    // must not be interpreted as markup.
    lblVypis->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(lblVypis);
    layout->addWidget(lblTabulka);
    layout->addWidget(tabulka, 1);
    auto *radek = new QHBoxLayout;
    radek->addWidget(m_stav, 1);
    radek->addWidget(btnPlatba);
    radek->addWidget(btnUpravit);
    layout->addLayout(radek);
    // Each call places its second widget right after its first, so the chain is built from front
    // to back. A new control has to be inserted between two neighbours here.
    setTabOrder(btnVybrat, btnMapovani);
    setTabOrder(btnMapovani, hcUcet);
    setTabOrder(hcUcet, btnImportovat);
    setTabOrder(btnImportovat, btnHistorie);
    setTabOrder(btnHistorie, btnPravidla);
    setTabOrder(btnPravidla, btnZavrit);
    setTabOrder(btnZavrit, tabulka);
    setTabOrder(tabulka, btnPlatba);
    setTabOrder(btnPlatba, btnUpravit);
    setTabOrder(btnUpravit, edSoubor);

    connect(btnVybrat, &QPushButton::clicked, this, &TFormImportVypisu::vyberSoubor);
    connect(btnMapovani, &QPushButton::clicked, this, &TFormImportVypisu::zmenMapovani);
    connect(btnImportovat, &QPushButton::clicked, this, &TFormImportVypisu::Importuj);
    connect(btnHistorie, &QPushButton::clicked, this, &TFormImportVypisu::otevriHistorii);
    connect(btnPravidla, &QPushButton::clicked, this, &TFormImportVypisu::otevriPravidla);
    connect(btnPlatba, &QPushButton::clicked, this, &TFormImportVypisu::zvolPlatbu);
    connect(btnUpravit, &QPushButton::clicked, this, &TFormImportVypisu::upravNovouPlatbu);
    // Inside the main window the form sits in a subwindow, and closing only the form would leave
    // the empty frame behind.
    connect(btnZavrit, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            close();
    });
    // QComboBox emits this signal for the user's own choice and not for setCurrentIndex(), so
    // filling the list does not start a matching run.
    connect(hcUcet, &QComboBox::activated, this, &TFormImportVypisu::zmenaUctu);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TFormImportVypisu::aktualizujStav);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormImportVypisu::aktualizujStav);
    naplnUcty();
    // The model has not reported any change yet, so the first texts and button states are set
    // directly.
    aktualizujStav();
    btnVybrat->setFocus();
}

void TFormImportVypisu::naplnUcty()
{
    hcUcet->clear();
    hcUcet->Values().clear();
    try {
        for (const UcetProImport &u : m_knihaProImport.aktivniUcty())
            hcUcet->NaplnData(u.nazev, QString::number(u.id));
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se připravit seznam účtů."), e, this);
    }
    if (hcUcet->count() > 0)
        hcUcet->setCurrentIndex(0);
}

// The list keeps the ids as text. A value that is not a number gives -1, which callers such as
// nastavMapovani() and otevriHistorii() take as no account chosen.
int TFormImportVypisu::idUctu() const
{
    bool ok = false;
    const int id = hcUcet->Value().toInt(&ok);
    return ok ? id : -1;
}

// A negative result means that no account has the statement's number. A DbError passes through, so
// the call belongs inside a try block.
int TFormImportVypisu::uctemVypisu() const
{
    return m_ucetVypisu.najdi(m_vypis.ucet);
}

std::optional<MapovaniCsv> TFormImportVypisu::mapovaniUctu() const
{
    return m_knihaProImport.mapovani(idUctu());
}

// Opens the dialog with the account's stored mapping or, when there is none, with a guess from the
// file's content. The mapping is returned only after it was saved; without an account, after a
// cancelled dialog or after a failed save the result is empty and the caller must not go on.
std::optional<MapovaniCsv> TFormImportVypisu::nastavMapovani(const QString &cesta, const QByteArray &obsah)
{
    if (idUctu() < 0) {
        Hlasky::Upozorneni(QStringLiteral("Vyberte účet, jehož výpis soubor je."), this);
        return std::nullopt;
    }
    TFormMapovaniCsv dialog(obsah, QFileInfo(cesta).fileName(), mapovaniUctu().value_or(MapovaniCsv::odhad(obsah)),
                            this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const MapovaniCsv mapovani = dialog.mapovani();
    if (!ulozMapovaniUctu(mapovani))
        return std::nullopt;
    return mapovani;
}

bool TFormImportVypisu::ulozMapovaniUctu(const MapovaniCsv &mapovani)
{
    try {
        m_knihaProImport.ulozMapovani(idUctu(), mapovani);
        return true;
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Mapování sloupců se nepodařilo uložit."), e, this);
        return false;
    }
}

// Works from the path of the last CSV file picked, even when that file was refused, so that a
// mapping which does not fit can be corrected. Once the new one is saved, the file goes through
// NactiSoubor() again, which picks it up from the account.
void TFormImportVypisu::zmenMapovani()
{
    if (m_cestaCsv.isEmpty()) {
        Hlasky::Upozorneni(QStringLiteral("Mapování sloupců se nastavuje podle souboru CSV: vyberte jej nejdříve "
                                          "tlačítkem „Vybrat soubor...“."),
                           this);
        return;
    }
    const QString cesta = m_cestaCsv;
    const std::optional<SouborVypisuNacteny> soubor = nactiSoubor(cesta);
    if (soubor && nastavMapovani(cesta, soubor->obsah.data))
        NactiSoubor(cesta);
}

// The folder the last statement was taken from is kept with the program's settings, so that the
// next month's statement is one step away, in this run and the next.
static const QString nastaveniSlozky = QStringLiteral("adresar_vypisu");

// The file loaded in this window decides first, then the stored folder if it still exists. An
// empty result leaves the starting folder to the file dialog.
QString TFormImportVypisu::slozkaVypisu() const
{
    if (!m_cesta.isEmpty())
        return QFileInfo(m_cesta).path();
    const QString ulozena = FormHlavni ? FormHlavni->knihovny().ctiRetezec(nastaveniSlozky) : QString();
    return !ulozena.isEmpty() && QFileInfo(ulozena).isDir() ? ulozena : QString();
}

void TFormImportVypisu::vyberSoubor()
{
    const QString cesta = QFileDialog::getOpenFileName(
            this, QStringLiteral("Vyberte výpis z banky"), slozkaVypisu(),
            QStringLiteral("Výpisy z banky (*.xml *.gpc *.abo *.ofx *.qfx *.csv *.txt);;Všechny soubory (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
    if (!cesta.isEmpty())
        NactiSoubor(cesta);
}

// Reads the file and reports a failure itself, so callers only have to stop on an empty result. A
// file that cannot be opened is reported with its path and the system's reason; the other failures
// bring their own message.
std::optional<SouborVypisuNacteny> TFormImportVypisu::nactiSoubor(const QString &cesta)
{
    SouborVypisuNacteny soubor = CteniVypisu::nacti(cesta);
    if (soubor.ok())
        return soubor;
    if (soubor.obsah.druh == ObsahSouboru::Chyba::otevreni)
        Hlasky::Upozorneni(
                QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(cesta), soubor.obsah.duvod),
                this);
    else
        Hlasky::Upozorneni(soubor.obsah.chyba, this);
    return std::nullopt;
}

// Loads a statement in stages: read the bytes, choose the account, parse, require at least one
// movement. The statement, its fingerprint and the loaded flag are set only after all of these
// have passed, and then the proposals are made. True means that the statement is loaded, even if
// the account lookup or the matching reported a database error.
bool TFormImportVypisu::NactiSoubor(const QString &cesta)
{
    const QString nazev = QDir::toNativeSeparators(cesta);
    const std::optional<SouborVypisuNacteny> nacteny = nactiSoubor(cesta);
    if (!nacteny) {
        zahodVypis();
        return false;
    }
    const QByteArray &obsah = nacteny->obsah.data;
    const bool csv = nacteny->format == FormatVypisu::Csv;
    if (csv) {
        m_cestaCsv = cesta;
        // The account is chosen before parsing because the column mapping is kept per account:
        // mapovaniUctu() below has to ask for the account the file belongs to.
        vyberUcetCsv(obsah);
    }
    std::optional<MapovaniCsv> mapovani = mapovaniUctu();
    Vypis vypis;
    {
        // The block ends the busy cursor before the mapping dialog can open.
        BusyCursor busy;
        vypis = cteni()(QFileInfo(cesta).fileName(), *nacteny, mapovani);
    }
    // A CSV file the account has no mapping for: the user sets it once, then it is read.
    if (!vypis.ok() && csv && !mapovani) {
        mapovani = nastavMapovani(cesta, obsah);
        if (!mapovani)
            return false;
        BusyCursor busy;
        vypis = cteni()(QFileInfo(cesta).fileName(), *nacteny, mapovani);
    }
    if (!vypis.ok()) {
        zahodVypis();
        Hlasky::Upozorneni(vypis.chyba, this);
        return false;
    }
    if (vypis.pohyby.isEmpty()) {
        zahodVypis();
        Hlasky::Upozorneni(QStringLiteral("Výpis %1 neobsahuje žádný pohyb.").arg(nazev), this);
        return false;
    }
    m_cesta = cesta;
    // Computed from the raw bytes of the file. Both the book snapshot and the writer receive it,
    // so it must be set before navrhni().
    m_otisk = Vypisy::Otisk(obsah);
    m_vypis = vypis;
    m_nacteno = true;
    edSoubor->setText(nazev);
    if (FormHlavni)
        FormHlavni->knihovny().zapisRetezec(nastaveniSlozky, QFileInfo(cesta).absolutePath());
    // An account found by the statement's number replaces the one selected, and this has to happen
    // before navrhni() matches against it. With no such account, or after a failed lookup, the
    // selection stays and the matching goes on.
    try {
        const int ucet = uctemVypisu();
        if (ucet >= 0)
            hcUcet->NastavPrvekzHodnoty(QString::number(ucet));
    } catch (const DbError &e) {
        Hlasky::ChybaCteni(e, this);
    }
    navrhni();
    tabulka->setFocus();
    // Comes after navrhni(), because it counts the model's rows and reads the earlier imports from
    // the new snapshot.
    oznamDrivejsiImport();
    return true;
}

// Tells the user that the same statement was imported before and what can still be done with it.
// The four endings are tested in order: it went to another account, nothing is left to import,
// none of its movements is in the book, or only some are.
void TFormImportVypisu::oznamDrivejsiImport()
{
    const Vypisy::ImportySouboru &importy = m_kniha.importySouboru;
    if (!importy.importovan())
        return;
    int kImportu = 0;
    int importovano = 0;
    // A row that neither writes nor is already imported, for example one left out, falls into
    // neither count. Of 10 rows with 6 already imported, 3 to write and 1 left out, the message
    // names 6 and 3.
    for (const Vypisy::RadekImportu &r : m_model->radky()) {
        if (r.zapise())
            ++kImportu;
        else if (r.navrh().druh == Vypisy::DruhNavrhu::UzImportovano)
            ++importovano;
    }
    const QString kdy
            = QLocale(QLocale::Czech, QLocale::Czechia).toString(importy.kdy, QStringLiteral("d.M.yyyy H:mm"));
    const QString ucet = m_kniha.nazvyUctu.value(importy.id_ucet);
    // The day and the account go in through one arg() call, so a "%2" inside an inserted text is
    // not taken for a placeholder.
    QString text = importy.pocet > 1
                           ? QStringLiteral("Tento výpis už byl importován %1krát, naposledy %2 do účtu „%3“.")
                                     .arg(importy.pocet)
                                     .arg(kdy, ucet)
                           : QStringLiteral("Tento výpis už byl importován %1 do účtu „%2“.").arg(kdy, ucet);
    if (importy.id_ucet != idUctu())
        // Most likely imported into the wrong account: the way to the right one is the way back.
        text += QStringLiteral(" Do účtu „%1“ ho nelze importovat, dokud je v účtu „%2“. Patří-li výpis sem, vraťte "
                               "nejdříve import z účtu „%2“ (Historie importů u toho účtu) a načtěte výpis znovu.")
                        .arg(hcUcet->currentText(), ucet);
    else if (kImportu == 0)
        text += QStringLiteral(" Všechny jeho pohyby, které lze importovat, už v knize jsou; není co importovat.");
    else if (importovano == 0)
        text += QStringLiteral(" Žádný z jeho pohybů v knize není, lze je importovat.");
    else
        text += QStringLiteral(" Pohyby, které už v knize jsou, jsou označeny „Už importováno“ (%1); ostatní (%2) "
                               "tehdy zapsány nebyly a lze je importovat nyní.")
                        .arg(importovano)
                        .arg(kImportu);
    Hlasky::Informace(text, this);
}

// A refused file leaves nothing of the statement loaded before it to be imported by mistake.
void TFormImportVypisu::zahodVypis()
{
    // Cleared before the model is emptied, because a reset signal runs aktualizujStav() at once
    // and that reads this flag.
    m_nacteno = false;
    m_vypis = Vypis();
    m_otisk.clear();
    edSoubor->clear();
    m_model->nastav({});
    popisVypisu();
    aktualizujStav();
}

// The proposals belong to one account, so they are made anew for the other one; changes the user
// made to the rows go with the old ones.
void TFormImportVypisu::zmenaUctu()
{
    if (m_nacteno)
        navrhni();
}

// Replaces the snapshot and all the rows, so adjustments made in the grid are lost. A caller that
// wants to keep them, like otevriPravidla(), must not use it.
void TFormImportVypisu::navrhni()
{
    QDate od;
    QDate doDne;
    // Finds the span of days the snapshot is asked for. Movements of 3, 1 and 7 May give 1 to 7
    // May; invalid dates are passed over, and if no date is valid both ends stay null.
    for (const Pohyb &p : m_vypis.pohyby) {
        if (!p.datum.isValid())
            continue;
        od = od.isValid() ? std::min(od, p.datum) : p.datum;
        doDne = doDne.isValid() ? std::max(doDne, p.datum) : p.datum;
    }
    try {
        BusyCursor busy;
        // The rows are made from this snapshot and later written together with it, so the two are
        // replaced in one step. After a failure the rows are emptied and nothing can be imported.
        m_kniha = m_knihaProImport.knihaUctu(idUctu(), m_otisk, od, doDne);
        m_model->nastav(Vypisy::Navrhni(m_vypis.pohyby, m_kniha));
    } catch (const DbError &e) {
        m_model->nastav({});
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se připravit návrhy k výpisu."), e, this);
    }
    popisVypisu();
    rozvrhniSloupce();
    if (m_model->rowCount() > 0)
        tabulka->setCurrentIndex(m_model->index(0, ImportModel::Navrh));
}

// The day and the amount as wide as they need, the counterparty and the message at most a sixth
// of the grid each (cut short, whole in the tooltip), and the proposal the rest: so the columns a
// decision rests on stay in view in a window of 1024 x 768.
void TFormImportVypisu::rozvrhniSloupce()
{
    QHeaderView *hlavicka = tabulka->horizontalHeader();
    tabulka->resizeColumnToContents(ImportModel::Datum);
    tabulka->resizeColumnToContents(ImportModel::Castka);
    const int sirka = tabulka->viewport()->width();
    // With a viewport of 900 px the limit is 150 px: a message needing 400 px gets 150, and a name
    // needing 90 px gets 90. The header's minimum keeps the limit usable in a very narrow grid.
    const int nejvyse = std::max(hlavicka->minimumSectionSize(), sirka / 6);
    // sizeHintForColumn() is protected in QTableView but public in its base class, hence the call
    // through a base pointer.
    const QAbstractItemView *pohled = tabulka;
    for (const int sloupec : {ImportModel::Protistrana, ImportModel::Zprava}) {
        const int potreba = std::max(pohled->sizeHintForColumn(sloupec), hlavicka->sectionSizeHint(sloupec));
        hlavicka->resizeSection(sloupec, std::min(potreba, nejvyse));
    }
}

void TFormImportVypisu::aktualizujStav()
{
    int kZapisu = 0;
    int nelze = 0;
    // A row counts as impossible only if it does not write and the user did not leave it out: 10
    // rows with 6 to write and 1 left out show 3.
    for (const Vypisy::RadekImportu &r : m_model->radky()) {
        if (r.zapise())
            ++kZapisu;
        else if (!r.vynechan)
            ++nelze;
    }
    btnImportovat->setEnabled(kZapisu > 0);
    // These two need only a loaded statement with rows; whether the current row suits them is
    // checked when they are pressed, in radekKImportu().
    btnPlatba->setEnabled(m_nacteno && m_model->rowCount() > 0);
    btnUpravit->setEnabled(m_nacteno && m_model->rowCount() > 0);
    m_stav->setText(m_nacteno ? QStringLiteral("Pohybů ve výpisu: %1, k importu: %2, nelze importovat: %3.")
                                        .arg(m_model->rowCount())
                                        .arg(kZapisu)
                                        .arg(nelze)
                              : QStringLiteral("Vyberte soubor s výpisem z banky."));
}

// Checks the choices for conflicts and has the account confirmed before it writes. A refusal at
// either point leaves the grid as it was, with the user's choices in it.
void TFormImportVypisu::Importuj()
{
    if (!m_nacteno)
        return;
    const QString konflikt = Vypisy::KontrolaVyberu(m_model->radky());
    if (!konflikt.isEmpty()) {
        Hlasky::Upozorneni(konflikt, this);
        return;
    }
    if (!potvrdUcet())
        return;
    Vypisy::VysledekImportu v;
    {
        // The block closes the progress dialogs and ends the busy cursor before any result is
        // shown.
        BusyCursor busy;
        PrubehZapisu prubeh(this);
        v = Vypisy::Importuj(m_knihaProImport.data(), idUctu(), m_otisk, QFileInfo(m_cesta).fileName(),
                             m_model->radky(), m_kniha, m_vypis.ucet, prubeh.funkce(), prubeh.cekani());
    }
    if (v.knihaZmenena) {
        // The book changed since the proposals were made: they are made again from it first, so
        // that the message is read beside the grid as it now is.
        navrhni();
        v.chyba += QStringLiteral(" Návrhy byly připraveny znovu podle knihy: zkontrolujte je a importujte znovu.");
    }
    oznamVysledek(v);
    if (!v.ok)
        return;
    // A run can end well without writing anything, so the count decides whether the account number
    // is remembered and, further down, whether the opener is told which days changed.
    if (v.zapsano > 0)
        zapamatujCisloUctu();
    // The book now holds what was written, so the rows are matched against it again.
    navrhni();
    if (v.zapsano > 0 && poImportu)
        poImportu(v.od, v.doDne);
}

void TFormImportVypisu::oznamVysledek(const Vypisy::VysledekImportu &v)
{
    if (!v.ok) {
        if (v.podrobnosti.isEmpty())
            Hlasky::Upozorneni(v.chyba, this);
        else
            Hlasky::UpozorneniSPodrobnostmi(v.chyba, v.podrobnosti, this);
        return;
    }
    // A repeated statement also arrives with ok set, so it is handled before the general case of
    // nothing written and gets its own message.
    if (v.uzImportovan) {
        Hlasky::Informace(QStringLiteral("Tento výpis už byl importován, nic nebylo zapsáno."), this);
        return;
    }
    if (v.zapsano == 0) {
        Hlasky::Informace(QStringLiteral("Ve výpisu není nic k importu, nic nebylo zapsáno."), this);
        return;
    }
    QString text = QStringLiteral("Importováno pohybů: %1 (úhrady plateb: %2, nové platby: %3, převody: %4")
                           .arg(v.zapsano)
                           .arg(v.uhrad)
                           .arg(v.novych)
                           .arg(v.prevodu);
    if (v.propojenych > 0)
        text += QStringLiteral(", už v knize: %1").arg(v.propojenych);
    text += QStringLiteral(").") + porovnaniZustatku();
    // The flag comes with a successful result: the connection broke, but the import is complete.
    // The note goes in front of the totals, so that the user does not repeat the import.
    if (v.zapsanPresPreruseni)
        text = QStringLiteral("Spojení s databází se při dokončení importu přerušilo, import je ale v knize zapsán "
                              "celý. ")
               + text;
    Hlasky::Informace(text, this);
}

void TFormImportVypisu::otevriHistorii()
{
    if (idUctu() < 0)
        return;
    TFormHistorieImportu dialog(m_knihaProImport.data(), idUctu(), hcUcet->currentText(), this);
    bool vraceno = false;
    // Only a flag is set while the dialog is open. The proposals are made again once after it
    // closes, however many imports were taken back.
    dialog.poVraceni = [&vraceno] {
        vraceno = true;
    };
    dialog.exec();
    if (vraceno && m_nacteno)
        navrhni();
}

// Returns the current row if it can be imported, otherwise -1. The row's first possibility
// decides, not the chosen one, so it does not matter what the user has selected in it. A row
// without possibilities counts as impossible.
int TFormImportVypisu::radekKImportu()
{
    const int radek = tabulka->currentIndex().row();
    if (!m_nacteno || radek < 0 || radek >= m_model->rowCount())
        return -1;
    const Vypisy::RadekImportu &r = m_model->radky().at(radek);
    const Vypisy::DruhNavrhu druh = r.moznosti.isEmpty() ? Vypisy::DruhNavrhu::Nelze : r.moznosti.first().druh;
    if (druh == Vypisy::DruhNavrhu::Nelze || druh == Vypisy::DruhNavrhu::UzImportovano) {
        // value(0) gives an empty proposal for an empty list, where first() would not be allowed.
        Hlasky::Upozorneni(QStringLiteral("Tento pohyb se neimportuje (%1).").arg(r.moznosti.value(0).text), this);
        return -1;
    }
    return radek;
}

void TFormImportVypisu::zvolPlatbu()
{
    const int radek = radekKImportu();
    if (radek < 0)
        return;
    // A copy, so that nothing here refers to the model's rows while the dialog is open.
    const Pohyb pohyb = m_model->radky().at(radek).pohyb;
    QList<Vypisy::PlatbaKUhrade> platby;
    try {
        BusyCursor busy;
        platby = Vypisy::ProPohyb(Vypisy::NeuhrazenePlatby(m_knihaProImport.data()), pohyb);
    } catch (const DbError &e) {
        // The failed read may have left its transaction open. An error of the rollback itself is
        // ignored, because the first one is what the user needs to see.
        try {
            m_knihaProImport.data().DBConnection.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaCteni(e, this);
        return;
    }
    if (platby.isEmpty()) {
        // The sign of the amount picks the wording: below zero is an expense, anything else an
        // income.
        Hlasky::Informace(pohyb.castkaHalere < 0 ? QStringLiteral("V knize není žádný neuhrazený plánovaný výdaj.")
                                                 : QStringLiteral("V knize není žádný neuhrazený plánovaný příjem."),
                          this);
        return;
    }
    TFormVolbaPlatby dialog(platby, pohyb, this);
    dialog.exec();
    // The choice itself is tested, not the result of exec(): it is empty when no payment was
    // picked.
    const std::optional<Vypisy::PlatbaKUhrade> platba = dialog.vybrana();
    tabulka->setFocus();
    if (!platba)
        return;
    // The writer settles it against the paid total the list read, and moves a payment of
    // another account to this one: it has to know the payment as the matcher's own ones.
    const bool znama
            = std::any_of(m_kniha.planovane.cbegin(), m_kniha.planovane.cend(),
                          [&](const Vypisy::PlanovanaPlatba &p) { return p.id_platba == platba->platba.id_platba; });
    // Added only if missing, so that choosing a payment the matcher already knew does not list it
    // twice.
    if (!znama)
        m_kniha.planovane.append(platba->platba);
    m_model->zvolNavrh(radek, Vypisy::NavrhVolby(pohyb, *platba, m_kniha));
}

// Lets the user change the category, company and note of a row proposed as a new payment. If a
// rule was made in the dialog too, it is applied at once to the other rows it fits.
void TFormImportVypisu::upravNovouPlatbu()
{
    const int radek = radekKImportu();
    if (radek < 0)
        return;
    // Copied, because the row is still needed after the dialog has closed and is then replaced in
    // the model.
    const Vypisy::RadekImportu r = m_model->radky().at(radek);
    if (r.navrh().druh != Vypisy::DruhNavrhu::NovaPlatba) {
        Hlasky::Upozorneni(QStringLiteral("Kategorii, firmu a poznámku lze změnit jen u řádku s návrhem „Nová "
                                          "platba“. Návrh řádku změníte klávesou Enter nebo F2."),
                           this);
        return;
    }
    TFormNovaPlatbaVypisu dialog(m_knihaProImport.data(), r.pohyb, r.navrh(), this);
    const bool prijato = dialog.exec() == QDialog::Accepted;
    tabulka->setFocus();
    if (!prijato)
        return;
    Vypisy::Navrh navrh = dialog.navrh();
    // The rule enters the snapshot before the text is composed from it and before pouzijPravidlo()
    // searches for it there.
    if (dialog.pravidlo())
        m_kniha.pravidla.append(*dialog.pravidlo());
    // The prefix of a reversal is added here, because TextNavrhu() receives the proposal and the
    // snapshot but not the movement that carries the flag.
    navrh.text = (r.pohyb.storno ? QStringLiteral("Storno – ") : QString()) + Vypisy::TextNavrhu(navrh, m_kniha);
    m_model->zmenNavrh(radek, navrh);
    // The edited row is passed as the exception, so that what the user has just set in it stays.
    if (dialog.pravidlo())
        pouzijPravidlo(dialog.pravidlo()->id, radek);
}

// Brings one new rule to the proposals shown without matching everything again. Rows with another
// kind of proposal chosen, or with a note already set, are left alone, so the user's other choices
// survive.
void TFormImportVypisu::pouzijPravidlo(int id_pravidla, int krome)
{
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const Vypisy::RadekImportu &r = m_model->radky().at(i);
        if (i == krome || r.moznosti.isEmpty() || r.navrh().druh != Vypisy::DruhNavrhu::NovaPlatba
            || r.navrh().poznamka)
            continue;
        // The search goes through all the rules. Where it returns a different rule for the
        // movement, the row keeps what it has.
        const Vypisy::PravidloImportu *pravidlo = Vypisy::NajdiPravidlo(m_kniha.pravidla, r.pohyb);
        if (!pravidlo || pravidlo->id != id_pravidla)
            continue;
        Vypisy::Navrh navrh = r.navrh();
        navrh.id_kategorie = pravidlo->id_kategorie;
        navrh.id_firma = pravidlo->id_firma;
        navrh.id_pravidla = pravidlo->id;
        navrh.text = (r.pohyb.storno ? QStringLiteral("Storno – ") : QString()) + Vypisy::TextNavrhu(navrh, m_kniha);
        // r refers to the model's own row, so the changes are made on a copy and handed over last;
        // r is not used after that.
        m_model->zmenNavrh(i, navrh);
    }
}

void TFormImportVypisu::otevriPravidla()
{
    TFormPravidlaImportu dialog(m_knihaProImport.data(), this);
    dialog.exec();
    if (!dialog.zmeneno())
        return;
    // The proposals shown stay as they are (the user may have changed them); the rules propose
    // when the proposals are made again.
    try {
        // A failed read throws before the assignment, so the snapshot keeps its old rules. The
        // commit ends the transaction the read ran in.
        m_kniha.pravidla = Vypisy::PravidlaImportu::Nacti(m_knihaProImport.data(), true);
        m_knihaProImport.data().DBConnection.commit();
    } catch (const DbError &e) {
        try {
            m_knihaProImport.data().DBConnection.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaCteni(e, this);
    }
}

// Writes the lines above the grid: a note when no account has the statement's number, then the
// balance check for the selected account. It has to run again whenever the statement, the account
// or the remembered number changes.
void TFormImportVypisu::popisVypisu()
{
    if (!m_nacteno) {
        lblVypis->clear();
        return;
    }
    QStringList radky;
    const QString cislo = m_vypis.ucet.trimmed();
    try {
        const int ucet = idUctu();
        // The empty number is tested first, which spares the lookup and the note for statements
        // that carry none.
        if (!cislo.isEmpty() && uctemVypisu() < 0)
            radky << QStringLiteral(
                             "Číslo účtu výpisu %1 nemá v knize žádný účet: vyberte účet, do kterého výpis patří; "
                             "při importu si jej číslo zapamatuje.")
                             .arg(CisloUctu::ProZobrazeni(cislo));
        // The check asks for the book's balance on the days it needs through this function, which
        // is tied to the selected account.
        if (ucet >= 0)
            radky << KontrolaZustatku::popis(
                    m_vypis, [this, ucet](const QDate &den) { return m_ucetVypisu.zustatekKnihy(ucet, den); });
    } catch (const DbError &e) {
        Hlasky::ChybaCteni(e, this);
    }
    // Set after a database error too, so that lines gathered before it are still shown.
    lblVypis->setText(radky.join(u'\n'));
}

// Takes the account number straight from the raw bytes, because a CSV file cannot be parsed into
// movements before its mapping is known. If no account matches or the lookup fails, the selected
// one stays.
void TFormImportVypisu::vyberUcetCsv(const QByteArray &obsah)
{
    try {
        const int ucet = m_ucetVypisu.najdi(CsvVypis::cisloUctu(obsah));
        if (ucet >= 0)
            hcUcet->NastavPrvekzHodnoty(QString::number(ucet));
    } catch (const DbError &e) {
        Hlasky::ChybaCteni(e, this);
    }
}

// Asks the user only when both numbers are known and differ. A failed read of the account's number
// returns false and stops the import, since the two could not be compared.
bool TFormImportVypisu::potvrdUcet()
{
    const QString cislo = m_vypis.ucet.trimmed();
    if (cislo.isEmpty())
        return true;
    QString cisloUctu;
    try {
        cisloUctu = m_ucetVypisu.cislo(idUctu());
    } catch (const DbError &e) {
        Hlasky::ChybaCteni(e, this);
        return false;
    }
    // With no number at the account, or one in the statement that yields no key, there is nothing
    // to compare and the import goes on without a question.
    if (cisloUctu.isEmpty() || UcetVypisu::klic(cislo).isEmpty() || UcetVypisu::stejnyUcet(cisloUctu, cislo))
        return true;
    return Hlasky::Otazka(
            QStringLiteral("Import výpisu"),
            QStringLiteral("Výpis je z účtu %1, ale vybraný účet „%2“ má číslo %3. Importovat výpis přesto "
                           "do účtu „%2“?")
                    .arg(CisloUctu::ProZobrazeni(cislo), hcUcet->currentText(), CisloUctu::ProZobrazeni(cisloUctu)),
            this);
}

// Runs after the import has been written, so a failure is reported but takes nothing back. The
// description is made again because its note about an unknown number may no longer apply.
void TFormImportVypisu::zapamatujCisloUctu()
{
    try {
        m_ucetVypisu.zapamatuj(idUctu(), m_vypis.ucet);
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Číslo účtu výpisu se nepodařilo u účtu zapamatovat."), e, this);
    }
    popisVypisu();
}

QString TFormImportVypisu::porovnaniZustatku()
{
    const int ucet = idUctu();
    try {
        const QString text = KontrolaZustatku::porovnani(
                m_vypis, [this, ucet](const QDate &den) { return m_ucetVypisu.zustatekKnihy(ucet, den); });
        // The line break belongs to the text, because it is appended straight to the result
        // message; with nothing to compare the message stays on one line.
        return text.isEmpty() ? QString() : u'\n' + text;
    } catch (const DbError &) {
        // The import is written; the check of the balances is only a help.
        return QStringLiteral("\nZůstatky se nepodařilo porovnat s knihou.");
    }
}

// Adds the grid's own keys and refits the columns when the grid changes size. Returning true keeps
// a handled key from the table; everything else goes on as usual.
bool TFormImportVypisu::eventFilter(QObject *watched, QEvent *event)
{
    // The width limit of two columns depends on the viewport, so it is worked out anew. Without a
    // statement there is nothing to fit.
    if (watched == tabulka && event->type() == QEvent::Resize && m_nacteno)
        rozvrhniSloupce();
    // An open drop-down has the focus, so the keys here are the grid's own.
    if (watched == tabulka && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex aktualni = tabulka->currentIndex();
        if (aktualni.isValid() && key->modifiers() == Qt::NoModifier) {
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Delete) {
                // The same key leaves the row out and takes it back in, and the model's change
                // signal updates the counts.
                m_model->prepniVynechani(aktualni.row());
                return true;
            }
            if (key->key() == Qt::Key_F3) {
                zvolPlatbu();
                return true;
            }
            if (key->key() == Qt::Key_F4) {
                upravNovouPlatbu();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter opens the list of proposals from any column, so the cursor is moved to
                // that column first.
                const QModelIndex navrh = m_model->index(aktualni.row(), ImportModel::Navrh);
                tabulka->setCurrentIndex(navrh);
                tabulka->edit(navrh);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Brings an import window that is already open to the front, with its statement and choices
// intact, and creates one only if there is none.
TFormImportVypisu *UImportVypisu::Otevri(HlavniOkno &hlavni)
{
    TFormImportVypisu *okno = hlavni.JizVytvorenoMDIOkno<TFormImportVypisu>();
    if (!okno) {
        okno = new TFormImportVypisu(hlavni.data());
        // Must come before the lines below, which reach the subwindow through parentWidget().
        hlavni.pridejPodokno(okno);
    }
    okno->parentWidget()->show();
    hlavni.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(okno->parentWidget()));
    return okno;
}
