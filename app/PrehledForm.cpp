#include "PrehledForm.h"

#include "Databaze.h"
#include "DbError.h"
#include "Hlasky.h"
#include "HtmlCombo.h"
#include "Kurzor.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

} // namespace

TFormPrehled::TFormPrehled(const QString &caption, const QString &klicovySloupec, QWidget *parent)
    : QWidget(parent), m_klic(klicovySloupec), m_model(new PrehledModel(this)),
      m_query(Databaze::instance()->DBConnection)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *pnl1 = new QWidget(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    m_filtry = new QHBoxLayout(pnl1);
    m_filtry->setContentsMargins(8, 6, 8, 6);
    m_filtry->setSpacing(6);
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

    m_filtry->addStretch();
    auto *tabulka = new QLabel(QStringLiteral("&Tabulka:"), pnl1);
    tabulka->setBuddy(dbgrdPrehled);
    m_filtry->addWidget(tabulka);
    btnFiltrovat = new QPushButton(QStringLiteral("Filtrov&at"), pnl1);
    btnFiltrovat->setObjectName(QStringLiteral("btnFiltrovat"));
    btnZrusFiltr = new QPushButton(QStringLiteral("Zruš filtr"), pnl1);
    btnZrusFiltr->setObjectName(QStringLiteral("btnZrusFiltr"));
    btnBtnZavrit = new QPushButton(QStringLiteral("&Zavřít"), pnl1);
    btnBtnZavrit->setObjectName(QStringLiteral("btnBtnZavrit"));
    for (QPushButton *b : {btnFiltrovat, btnZrusFiltr, btnBtnZavrit}) {
        b->setAutoDefault(false);
        m_filtry->addWidget(b);
    }

    connect(btnFiltrovat, &QPushButton::clicked, this, [this] { SQL_Refresh(-1); });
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
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { zmenaDat(); });
    connect(dbgrdPrehled->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { zmenaDat(); });
}

TFormPrehled::~TFormPrehled()
{
    vratEditaci();
}

void TFormPrehled::closeEvent(QCloseEvent *event)
{
    // Closing destroys the window; the command is taken back at once, not when it is deleted.
    vratEditaci();
    QWidget::closeEvent(event);
}

void TFormPrehled::vratEditaci()
{
    if (m_editace && FormHlavni)
        FormHlavni->prikazy().vratObsluhu(*m_editace, this);
    m_editace.reset();
}

void TFormPrehled::pridejSloupec(const QString &pole, const QString &titulek, Qt::Alignment zarovnani,
                                 PrehledModel::Formatter formatovani)
{
    m_model->pridejSloupec({pole, titulek, zarovnani, std::move(formatovani)});
}

THtmlCombo *TFormPrehled::pridejFiltr(const QString &popisek, const QString &jmeno, bool enterDalsi)
{
    QWidget *panel = m_filtry->parentWidget();
    auto *label = new QLabel(popisek, panel);
    auto *combo = new THtmlCombo(panel);
    combo->setObjectName(jmeno);
    combo->setMinimumWidth(160);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(combo);
    // Filters go before the stretch that keeps the buttons at the right edge.
    int at = 0;
    while (at < m_filtry->count() && m_filtry->itemAt(at)->spacerItem() == nullptr)
        ++at;
    m_filtry->insertWidget(at, label);
    m_filtry->insertWidget(at + 1, combo);
    if (at > 0)
        m_filtry->insertSpacing(at, 12);
    if (enterDalsi)
        combo->installEventFilter(this);
    return combo;
}

THtmlCombo *TFormPrehled::pridejFiltrAktivni()
{
    hcAktivni = pridejFiltr(QStringLiteral("&Filtr Aktivní:"), QStringLiteral("hcAktivni"));
    return hcAktivni;
}

bool TFormPrehled::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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
    hcAktivni->NaplnData(QStringLiteral("Aktivní"), QStringLiteral("A"));
    hcAktivni->NaplnData(QStringLiteral("Neaktivní"), QStringLiteral("N"));
    hcAktivni->NaplnData(QStringLiteral("Všechny"), QStringLiteral("V"));
    hcAktivni->setCurrentIndex(0);
}

void TFormPrehled::zrusFiltry()
{
    for (THtmlCombo *combo : findChildren<THtmlCombo *>()) {
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

void TFormPrehled::naplnFiltrZDatabaze(THtmlCombo *combo, const QString &vsechny, const QString &sql,
                                       const QString &klicPole, const QString &textChyby)
{
    combo->clear();
    combo->Values().clear();
    combo->NaplnData(vsechny, QStringLiteral("-1"));
    Query &q = Databaze::instance()->QPom1;
    try {
        BusyCursor busy;
        q.close();
        q.clearText();
        q.clearParams();
        q.add(sql);
        q.open();
        for (q.first(); !q.eof(); q.next())
            combo->NaplnData(q.field(QStringLiteral("nazev")).toString(), q.field(klicPole).toString());
        q.close();
    } catch (const std::exception &e) {
        q.close();
        Hlasky::ChybaOperace(textChyby, e, this);
    }
    combo->setCurrentIndex(0);
}

void TFormPrehled::PridejPodminky()
{
    pridejPodminkuAktivni();
}

void TFormPrehled::pridejPodminkuAktivni(const QString &sloupec)
{
    if (!hcAktivni)
        return;
    if (hcAktivni->currentIndex() == 0)
        m_query.add(QStringLiteral("AND %1 = 'A' ").arg(sloupec));
    else if (hcAktivni->currentIndex() == 1)
        m_query.add(QStringLiteral("AND %1 = 'N' ").arg(sloupec));
}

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

void TFormPrehled::SQL_Refresh(int PKtereID)
{
    {
        BusyCursor busy;
        m_query.close();
        SestavSQL();
        try {
            m_query.open();
            m_model->nastavData(m_query.takeResult());
        } catch (const DbError &e) {
            m_query.close();
            m_model->vyprazdni();
            Hlasky::Systemova(e.message(), true);
        }
    }
    prizpusobSloupce();
    umistiKurzor(PKtereID);
    poObnoveni();
}

void TFormPrehled::prizpusobSloupce()
{
    // Columns follow their contents within sensible bounds; the first (the name) is wider.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        dbgrdPrehled->resizeColumnToContents(c);
        dbgrdPrehled->setColumnWidth(c, std::clamp(dbgrdPrehled->columnWidth(c), c == 0 ? 220 : 80, 360));
    }
}

void TFormPrehled::umistiKurzor(int PKtereID)
{
    if (m_model->rowCount() == 0)
        return;
    int row = PKtereID > 0 ? m_model->najdi(m_klic, PKtereID) : -1;
    if (row < 0)
        row = 0;
    const QModelIndex index = m_model->index(row, 0);
    dbgrdPrehled->setCurrentIndex(index);
    dbgrdPrehled->scrollTo(index);
}

void TFormPrehled::poObnoveni()
{
    if (m_pravidlo == PravidloEditace::poObnoveni || m_model->rowCount() == 0)
        povolEditaci(m_model->rowCount() > 0);
}

void TFormPrehled::zmenaDat()
{
    if (m_pravidlo == PravidloEditace::podleDat)
        povolEditaci(m_model->rowCount() > 0);
}

int TFormPrehled::aktualniRadek() const
{
    const QModelIndex current = dbgrdPrehled->currentIndex();
    return current.isValid() ? current.row() : (m_model->rowCount() > 0 ? 0 : -1);
}

int TFormPrehled::aktualniKlic() const
{
    const int row = aktualniRadek();
    return row < 0 ? 0 : m_model->hodnota(row, m_klic).toInt();
}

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

void TFormPrehled::pujcEditaci(Prikaz prikaz, PravidloEditace pravidlo)
{
    m_editace = prikaz;
    m_pravidlo = pravidlo;
    if (FormHlavni)
        FormHlavni->prikazy().pujcObsluhu(prikaz, this, [this] { EditujVybrany(); });
}

void TFormPrehled::povolEditaci(bool enabled)
{
    if (m_editace && FormHlavni)
        FormHlavni->prikazy().povol(*m_editace, enabled);
}
