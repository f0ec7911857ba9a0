#include "statements/UImportVypisu.h"

#include "controls/HtmlCombo.h"
#include "data/CisloUctu.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "statements/CteniVypisu.h"
#include "statements/ImportModel.h"
#include "statements/UMapovaniCsv.h"
#include "statements/ZapisVypisu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A statement is a few megabytes at most; a larger file is not read at all.
constexpr qint64 NejvetsiSoubor = 50 * 1024 * 1024;

// The proposal of a row is chosen in a drop-down list of the row's proposals.
class NavrhDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentIndex(), Qt::EditRole);
    }
};

Databaze &db()
{
    return *Databaze::instance();
}

Vypis cteniProgramu(const QString &nazev, const QByteArray &obsah, const std::optional<MapovaniCsv> &mapovani)
{
    return CteniVypisu::zDat(obsah, nazev, mapovani);
}

} // namespace

TFormImportVypisu::Cteni &TFormImportVypisu::cteni()
{
    static Cteni c = cteniProgramu;
    return c;
}

TFormImportVypisu::TFormImportVypisu(QWidget *parent) : QWidget(parent), m_model(new ImportModel(this))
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
    tlacitka->addWidget(btnZavrit);
    panel->addLayout(tlacitka, 1, 2);

    auto *lblTabulka = new QLabel(QStringLiteral("&Tabulka (Enter nebo F2: změnit návrh, mezerník nebo Delete: "
                                                 "vynechat řádek):"),
                                  this);
    tabulka = new QTableView(this);
    tabulka->setObjectName(QStringLiteral("tabulka"));
    tabulka->setModel(m_model);
    tabulka->setItemDelegateForColumn(ImportModel::Navrh, new NavrhDelegate(tabulka));
    tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
    tabulka->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    tabulka->setTabKeyNavigation(false);
    tabulka->verticalHeader()->hide();
    tabulka->horizontalHeader()->setStretchLastSection(true);
    tabulka->installEventFilter(this);
    lblTabulka->setBuddy(tabulka);
    m_stav = new QLabel(this);
    m_stav->setObjectName(QStringLiteral("lblStav"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(lblTabulka);
    layout->addWidget(tabulka, 1);
    layout->addWidget(m_stav);
    setTabOrder(btnVybrat, btnMapovani);
    setTabOrder(btnMapovani, hcUcet);
    setTabOrder(hcUcet, btnImportovat);
    setTabOrder(btnImportovat, btnZavrit);
    setTabOrder(btnZavrit, tabulka);
    setTabOrder(tabulka, edSoubor);

    connect(btnVybrat, &QPushButton::clicked, this, &TFormImportVypisu::vyberSoubor);
    connect(btnMapovani, &QPushButton::clicked, this, &TFormImportVypisu::zmenMapovani);
    connect(btnImportovat, &QPushButton::clicked, this, &TFormImportVypisu::Importuj);
    connect(btnZavrit, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            close();
    });
    connect(hcUcet, &QComboBox::activated, this, &TFormImportVypisu::zmenaUctu);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TFormImportVypisu::aktualizujStav);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormImportVypisu::aktualizujStav);
    naplnUcty();
    aktualizujStav();
    btnVybrat->setFocus();
}

void TFormImportVypisu::naplnUcty()
{
    hcUcet->clear();
    hcUcet->Values().clear();
    Query &q = db().QPom1;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT id_ucet, nazev FROM ucet WHERE aktivni = 'A' ORDER BY nazev"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            hcUcet->NaplnData(q.field(QStringLiteral("nazev")).toString(),
                              QString::number(q.field(QStringLiteral("id_ucet")).toInt()));
        q.close();
    } catch (const DbError &e) {
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se připravit seznam účtů."), e, this);
    }
    if (hcUcet->count() > 0)
        hcUcet->setCurrentIndex(0);
}

int TFormImportVypisu::idUctu() const
{
    bool ok = false;
    const int id = hcUcet->Value().toInt(&ok);
    return ok ? id : -1;
}

int TFormImportVypisu::uctemVypisu() const
{
    const QString cislo = CisloUctu::Normalizuj(m_vypis.ucet);
    if (cislo.isEmpty())
        return -1;
    Query &q = db().QPom1;
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("SELECT id_ucet FROM ucet_banka WHERE cislo = :PCislo"));
    q.setParam(QStringLiteral("PCislo"), cislo);
    q.open();
    const int id = q.isEmpty() ? -1 : q.field(QStringLiteral("id_ucet")).toInt();
    q.close();
    return id;
}

std::optional<MapovaniCsv> TFormImportVypisu::mapovaniUctu() const
{
    Query &q = db().QPom1;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT csv_mapovani FROM ucet_banka WHERE id_ucet = :PUcet"));
        q.setParam(QStringLiteral("PUcet"), idUctu());
        q.open();
        const QString text = q.isEmpty() ? QString() : q.field(QStringLiteral("csv_mapovani")).toString();
        q.close();
        return text.isEmpty() ? std::nullopt : MapovaniCsv::fromString(text);
    } catch (const DbError &) {
        q.close();
        return std::nullopt;
    }
}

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
    Query &q = db().QInsUpd1;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("UPDATE OR INSERT INTO ucet_banka (id_ucet, csv_mapovani) VALUES (:PUcet, :PMapovani) "
                             "MATCHING (id_ucet)"));
        q.setParam(QStringLiteral("PUcet"), idUctu());
        q.setParam(QStringLiteral("PMapovani"), mapovani.toString());
        q.exec();
        db().DBConnection.commit();
        return true;
    } catch (const DbError &e) {
        q.close();
        try {
            db().DBConnection.rollback();
        } catch (const DbError &) {
            // A lost connection has no transaction left to undo.
        }
        Hlasky::ChybaOperace(QStringLiteral("Mapování sloupců se nepodařilo uložit."), e, this);
        return false;
    }
}

void TFormImportVypisu::zmenMapovani()
{
    if (m_cestaCsv.isEmpty()) {
        Hlasky::Upozorneni(QStringLiteral("Mapování sloupců se nastavuje podle souboru CSV: vyberte jej nejdříve "
                                          "tlačítkem „Vybrat soubor...“."),
                           this);
        return;
    }
    const QString cesta = m_cestaCsv;
    const std::optional<QByteArray> obsah = nactiObsah(cesta);
    if (obsah && nastavMapovani(cesta, *obsah))
        NactiSoubor(cesta);
}

void TFormImportVypisu::vyberSoubor()
{
    const QString cesta = QFileDialog::getOpenFileName(
            this, QStringLiteral("Vyberte výpis z banky"), m_cesta.isEmpty() ? QString() : QFileInfo(m_cesta).path(),
            QStringLiteral("Výpisy z banky (*.xml *.gpc *.abo *.ofx *.qfx *.csv *.txt);;Všechny soubory (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
    if (!cesta.isEmpty())
        NactiSoubor(cesta);
}

std::optional<QByteArray> TFormImportVypisu::nactiObsah(const QString &cesta)
{
    const QString nazev = QDir::toNativeSeparators(cesta);
    QFile soubor(cesta);
    if (soubor.size() > NejvetsiSoubor) {
        Hlasky::Upozorneni(
                QStringLiteral("Soubor %1 je příliš velký (více než 50 MB), výpis z banky to není.").arg(nazev), this);
        return std::nullopt;
    }
    if (!soubor.open(QIODevice::ReadOnly)) {
        Hlasky::Upozorneni(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(nazev, soubor.errorString()), this);
        return std::nullopt;
    }
    return soubor.read(NejvetsiSoubor + 1);
}

bool TFormImportVypisu::NactiSoubor(const QString &cesta)
{
    const QString nazev = QDir::toNativeSeparators(cesta);
    const std::optional<QByteArray> nacteny = nactiObsah(cesta);
    if (!nacteny)
        return false;
    const QByteArray &obsah = *nacteny;
    const bool csv = CteniVypisu::rozpoznej(obsah) == FormatVypisu::Csv;
    if (csv)
        m_cestaCsv = cesta;
    std::optional<MapovaniCsv> mapovani = mapovaniUctu();
    Vypis vypis;
    {
        BusyCursor busy;
        vypis = cteni()(QFileInfo(cesta).fileName(), obsah, mapovani);
    }
    // A CSV file the account has no mapping for: the user sets it once, then it is read.
    if (!vypis.ok() && csv && !mapovani) {
        mapovani = nastavMapovani(cesta, obsah);
        if (!mapovani)
            return false;
        BusyCursor busy;
        vypis = cteni()(QFileInfo(cesta).fileName(), obsah, mapovani);
    }
    if (!vypis.ok()) {
        Hlasky::Upozorneni(vypis.chyba, this);
        return false;
    }
    if (vypis.pohyby.isEmpty()) {
        Hlasky::Upozorneni(QStringLiteral("Výpis %1 neobsahuje žádný pohyb.").arg(nazev), this);
        return false;
    }
    m_cesta = cesta;
    m_otisk = Vypisy::Otisk(obsah);
    m_vypis = vypis;
    m_nacteno = true;
    edSoubor->setText(nazev);
    try {
        const int ucet = uctemVypisu();
        if (ucet >= 0)
            hcUcet->NastavPrvekzHodnoty(QString::number(ucet));
    } catch (const DbError &e) {
        db().QPom1.close();
        Hlasky::ChybaCteni(e, this);
    }
    navrhni();
    tabulka->setFocus();
    return true;
}

void TFormImportVypisu::zmenaUctu()
{
    if (m_nacteno)
        navrhni();
}

void TFormImportVypisu::navrhni()
{
    QDate od;
    QDate doDne;
    for (const Pohyb &p : m_vypis.pohyby) {
        if (!p.datum.isValid())
            continue;
        od = od.isValid() ? std::min(od, p.datum) : p.datum;
        doDne = doDne.isValid() ? std::max(doDne, p.datum) : p.datum;
    }
    try {
        BusyCursor busy;
        m_kniha = Vypisy::NactiKnihu(db(), idUctu(), m_otisk, od, doDne);
        db().DBConnection.commit();
        m_model->nastav(Vypisy::Navrhni(m_vypis.pohyby, m_kniha));
    } catch (const DbError &e) {
        db().QPom1.close();
        m_model->nastav({});
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se připravit návrhy k výpisu."), e, this);
    }
    tabulka->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        tabulka->setCurrentIndex(m_model->index(0, ImportModel::Navrh));
}

void TFormImportVypisu::aktualizujStav()
{
    int kZapisu = 0;
    int nelze = 0;
    for (const Vypisy::RadekImportu &r : m_model->radky()) {
        if (r.zapise())
            ++kZapisu;
        else if (!r.vynechan)
            ++nelze;
    }
    btnImportovat->setEnabled(kZapisu > 0);
    m_stav->setText(m_nacteno ? QStringLiteral("Pohybů ve výpisu: %1, k importu: %2, nelze importovat: %3.")
                                        .arg(m_model->rowCount())
                                        .arg(kZapisu)
                                        .arg(nelze)
                              : QStringLiteral("Vyberte soubor s výpisem z banky."));
}

void TFormImportVypisu::Importuj()
{
    if (!m_nacteno)
        return;
    const QString konflikt = Vypisy::KontrolaVyberu(m_model->radky());
    if (!konflikt.isEmpty()) {
        Hlasky::Upozorneni(konflikt, this);
        return;
    }
    Vypisy::VysledekImportu v;
    {
        BusyCursor busy;
        v = Vypisy::Importuj(db(), idUctu(), m_otisk, QFileInfo(m_cesta).fileName(), m_model->radky(), m_kniha,
                             m_vypis.ucet);
    }
    if (!v.ok) {
        Hlasky::Upozorneni(v.chyba, this);
        return;
    }
    if (v.uzImportovan) {
        Hlasky::Informace(QStringLiteral("Tento výpis už byl importován, nic nebylo zapsáno."), this);
    } else if (v.zapsano == 0) {
        Hlasky::Informace(QStringLiteral("Ve výpisu není nic k importu, nic nebylo zapsáno."), this);
    } else {
        Hlasky::Informace(QStringLiteral("Importováno pohybů: %1 (úhrady plateb: %2, nové platby: %3, převody: %4).")
                                  .arg(v.zapsano)
                                  .arg(v.uhrad)
                                  .arg(v.novych)
                                  .arg(v.prevodu),
                          this);
    }
    navrhni();
    if (v.zapsano > 0 && poImportu)
        poImportu(v.od, v.doDne);
}

bool TFormImportVypisu::eventFilter(QObject *watched, QEvent *event)
{
    // An open drop-down has the focus, so the keys here are the grid's own.
    if (watched == tabulka && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex aktualni = tabulka->currentIndex();
        if (aktualni.isValid() && key->modifiers() == Qt::NoModifier) {
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Delete) {
                m_model->prepniVynechani(aktualni.row());
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                const QModelIndex navrh = m_model->index(aktualni.row(), ImportModel::Navrh);
                tabulka->setCurrentIndex(navrh);
                tabulka->edit(navrh);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

TFormImportVypisu *UImportVypisu::Otevri(HlavniOkno &hlavni)
{
    TFormImportVypisu *okno = hlavni.JizVytvorenoMDIOkno<TFormImportVypisu>();
    if (!okno) {
        okno = new TFormImportVypisu;
        hlavni.pridejPodokno(okno);
    }
    okno->parentWidget()->show();
    hlavni.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(okno->parentWidget()));
    return okno;
}
