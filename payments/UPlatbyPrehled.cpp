#include "UPlatbyPrehled.h"

#include "DatumEdit.h"
#include "Databaze.h"
#include "DbError.h"
#include "Formatovani.h"
#include "Hlasky.h"
#include "HtmlCombo.h"
#include "K_Edit.h"
#include "Kontroly.h"
#include "Kurzor.h"
#include "Mujedit.h"
#include "NaplnCombo.h"
#include "PlatbyModel.h"
#include "SadaPrikazu.h"
#include "UHlavni.h"
#include "tabulky_api.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {

QDate prvniDenMesice()
{
    const QDate dnes = QDate::currentDate();
    return QDate(dnes.year(), dnes.month(), 1);
}

// The commands lent to the main window, in the order they are wired and taken back.
const Prikaz pujcenePrikazy[] = {Prikaz::actPlatba_Editovat,   Prikaz::actPlatba_Smazat,
                                 Prikaz::actPlatba_Uhradit,    Prikaz::actPlatba_Duplikovat,
                                 Prikaz::actPlatba_Opakovat,   Prikaz::actPlatby_Do_Excelu,
                                 Prikaz::actPlatba_Secist_Oznacene, Prikaz::actSecist_Castky_K_Uhrade};

void zpravaSystemu(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    FormHlavni ? static_cast<QWidget *>(FormHlavni) : nullptr);
    box.exec();
}

} // namespace

OtviraceDialoguPlateb &OtviraceDialoguPlateb::aktualni()
{
    static OtviraceDialoguPlateb otvirace;
    return otvirace;
}

TFormPlatbyPrehled::TFormPlatbyPrehled(QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled plateb"), QStringLiteral("id_platba"), PrehledKontext::zHlavnihoOkna(), parent),
      m_platby(new PlatbyModel(this))
{
    setObjectName(QStringLiteral("FormPlatbyPrehled"));
    vytvorFiltry();

    // The grid shows the model read on demand, several rows markable for the sums.
    dbgrdPrehled->setModel(m_platby);
    dbgrdPrehled->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const int sirky[PlatbyModel::PocetSloupcu] = {130, 45, 200, 90, 90, 110, 90, 110, 220, 100, 200};
    for (int c = 0; c < PlatbyModel::PocetSloupcu; ++c)
        dbgrdPrehled->setColumnWidth(c, sirky[c]);
    connect(m_platby, &QAbstractItemModel::modelReset, this, &TFormPlatbyPrehled::zmenaDat);
    connect(m_platby, &QAbstractItemModel::rowsInserted, this, &TFormPlatbyPrehled::zmenaDat);
    connect(dbgrdPrehled->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormPlatbyPrehled::zmenaDat);
    connect(m_platby, &PlatbyModel::chybaPriCteni, this, [](const QString &zprava) { Hlasky::Systemova(zprava, true); });
    connect(dbgrdPrehled, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_platby->rowCount() > 0 && m_platby->jePlatba(aktualni()))
            EditujVybrany();
    });

    // The frame's buttons refresh through this window's own statement.
    disconnect(btnFiltrovat, &QPushButton::clicked, this, nullptr);
    disconnect(btnZrusFiltr, &QPushButton::clicked, this, nullptr);
    connect(btnFiltrovat, &QPushButton::clicked, this, &TFormPlatbyPrehled::filtrovat);
    connect(btnZrusFiltr, &QPushButton::clicked, this, [this] {
        zrusFiltry();
        SQL_Refresh(-1);
    });

    NaplnFiltry();
    pujcPrikazy();
}

TFormPlatbyPrehled::~TFormPlatbyPrehled()
{
    vratPrikazy();
}

void TFormPlatbyPrehled::vytvorFiltry()
{
    QWidget *pnl1 = findChild<QWidget *>(QStringLiteral("pnl1"));
    auto *panel = new QWidget(pnl1);
    auto *mrizka = new QGridLayout(panel);
    mrizka->setContentsMargins(0, 0, 0, 0);
    mrizka->setHorizontalSpacing(6);
    mrizka->setVerticalSpacing(4);
    int radek = 0;
    int sloupec = 0;
    const auto pridej = [&](const QString &popisek, QWidget *pole, const QString &jmeno) {
        pole->setObjectName(jmeno);
        pole->setParent(panel);
        if (!popisek.isEmpty()) {
            auto *label = new QLabel(popisek, panel);
            label->setBuddy(pole);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            mrizka->addWidget(label, radek, sloupec);
            pole->setAccessibleName(QString(popisek).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
        }
        mrizka->addWidget(pole, radek, sloupec + 1);
        sloupec += 2;
    };
    hcUcet = new THtmlCombo;
    hcUcet->setMinimumWidth(160);
    pridej(QStringLiteral("&Filtr Účet:"), hcUcet, QStringLiteral("hcUcet"));
    datum_od = new TDatumEdit;
    datum_od->setMinimumWidth(110);
    pridej(QStringLiteral("Datum od:"), datum_od, QStringLiteral("datum_od"));
    datum_do = new TDatumEdit;
    datum_do->setMinimumWidth(110);
    pridej(QStringLiteral("do:"), datum_do, QStringLiteral("datum_do"));
    hcKategorie = new THtmlCombo;
    hcKategorie->setMinimumWidth(200);
    pridej(QStringLiteral("Kategorie:"), hcKategorie, QStringLiteral("hcKategorie"));
    radek = 1;
    sloupec = 0;
    keUhrazenoOd = new TKEdit;
    keUhrazenoOd->SetEditType(teCurrency);
    pridej(QStringLiteral("Uhrazeno od:"), keUhrazenoOd, QStringLiteral("keUhrazenoOd"));
    keUhrazenoDo = new TKEdit;
    keUhrazenoDo->SetEditType(teCurrency);
    pridej(QStringLiteral("do:"), keUhrazenoDo, QStringLiteral("keUhrazenoDo"));
    mePoznamka = new TMujEdit;
    mePoznamka->setMaxLength(40);
    pridej(QStringLiteral("Poznámka:"), mePoznamka, QStringLiteral("mePoznamka"));
    hcFirma = new THtmlCombo;
    hcFirma->setMinimumWidth(200);
    pridej(QStringLiteral("Firma:"), hcFirma, QStringLiteral("hcFirma"));
    cbNeuhrazene_Platby = new QCheckBox(QStringLiteral("Zobrazit neuhrazené platby"));
    pridej(QString(), cbNeuhrazene_Platby, QStringLiteral("cbNeuhrazene_Platby"));
    static_cast<QHBoxLayout *>(pnl1->layout())->insertWidget(0, panel);

    datum_od->SetDate(prvniDenMesice());
    datum_do->SetDate(prvniDenMesice().addMonths(1).addDays(-1));

    const QList<QWidget *> poradi = {hcUcet,       datum_od,     datum_do,     hcKategorie,  keUhrazenoOd,
                                     keUhrazenoDo, mePoznamka,   hcFirma,      cbNeuhrazene_Platby,
                                     btnFiltrovat, btnZrusFiltr, btnBtnZavrit, dbgrdPrehled};
    for (int i = 1; i < poradi.size(); ++i)
        setTabOrder(poradi.at(i - 1), poradi.at(i));
}

void TFormPlatbyPrehled::NaplnFiltry()
{
    const auto seznam = [](const char *tabulka, const QString &prvni, const QString &chyba, bool vybrat) {
        SeznamZDotazu s;
        s.sql = QStringLiteral("SELECT * FROM %1 WHERE aktivni = 'A' ORDER BY nazev").arg(QLatin1String(tabulka));
        s.klic = QStringLiteral("id_") + QLatin1String(tabulka);
        s.prvni = prvni;
        s.vybratPrvni = vybrat;
        s.textChyby = chyba;
        return s;
    };
    naplnFiltr(hcUcet, seznam("ucet", QStringLiteral("všechny účty"), QStringLiteral("Nepořadilo se připravit seznam účtů."), true));
    naplnFiltr(hcKategorie, seznam("kategorie", QStringLiteral("všechny kategorie"),
                                   QStringLiteral("Nepořadilo se připravit seznam kategorií."), true));
    naplnFiltr(hcFirma, seznam("firma", QString(), QStringLiteral("Nepořadilo se připravit seznam firem."), false));
    hcFirma->setCurrentIndex(-1);
}

void TFormPlatbyPrehled::zrusFiltry()
{
    // Every filter but the check box back to its start value.
    hcUcet->setCurrentIndex(hcUcet->count() > 0 ? 0 : -1);
    hcKategorie->setCurrentIndex(hcKategorie->count() > 0 ? 0 : -1);
    datum_od->SetDate(prvniDenMesice());
    datum_do->SetDate(prvniDenMesice().addMonths(1).addDays(-1));
    keUhrazenoOd->clear();
    keUhrazenoDo->clear();
    mePoznamka->clear();
    hcFirma->setCurrentIndex(hcFirma->count() > 0 ? 0 : -1);
}

FiltrPlateb TFormPlatbyPrehled::filtr() const
{
    FiltrPlateb f;
    f.datumOd = datum_od->Date();
    f.datumDo = datum_do->Date();
    f.ucet = hcUcet->currentIndex() > 0 ? hcUcet->Value().toInt() : -1;
    f.kategorie = hcKategorie->currentIndex() > 0 ? hcKategorie->Value().toInt() : -1;
    if (!keUhrazenoOd->text().trimmed().isEmpty())
        f.uhrazenoOd = keUhrazenoOd->Value();
    if (!keUhrazenoDo->text().trimmed().isEmpty())
        f.uhrazenoDo = keUhrazenoDo->Value();
    f.poznamka = mePoznamka->text();
    f.firma = hcFirma->currentIndex() > 0 ? hcFirma->Value().toInt() : -1;
    f.jenNeuhrazene = cbNeuhrazene_Platby->isChecked();
    return f;
}

void TFormPlatbyPrehled::filtrovat()
{
    if (!KontrolaDatum(datum_od, true)) {
        Hlasky::Informace(QStringLiteral("Zadejte Datum od"));
        datum_od->setFocus();
        return;
    }
    if (!KontrolaDatum(datum_do, true)) {
        Hlasky::Informace(QStringLiteral("Zadejte Datum do"));
        datum_do->setFocus();
        return;
    }
    SQL_Refresh(-1);
    dbgrdPrehled->setFocus();
}

void TFormPlatbyPrehled::PridejRazeni()
{
    PlatbyDotaz::PridejRazeni(QPrehled());
}

void TFormPlatbyPrehled::SQL_Refresh(int PId)
{
    {
        BusyCursor busy;
        PlatbyDotaz::SestavSQL(QPrehled(), filtr());
        try {
            m_platby->otevri(QPrehled());
        } catch (const DbError &e) {
            m_platby->vyprazdni();
            obnovVychoziKurzor();
            Hlasky::ChybaCteni(e);
        }
    }
    if (m_platby->rowCount() > 0) {
        int row = PId > 0 ? m_platby->najdi(PId) : -1;
        if (row < 0)
            row = 0;
        const QModelIndex index = m_platby->index(row, 0);
        dbgrdPrehled->setCurrentIndex(index);
        dbgrdPrehled->scrollTo(index);
    }
    zmenaDat();
}

int TFormPlatbyPrehled::aktualni() const
{
    const QModelIndex current = dbgrdPrehled->currentIndex();
    return current.isValid() ? current.row() : (m_platby->rowCount() > 0 ? 0 : -1);
}

void TFormPlatbyPrehled::pujcPrikazy()
{
    if (!FormHlavni)
        return;
    SadaPrikazu &p = FormHlavni->prikazy();
    const std::function<void()> rutiny[] = {
        [this] { EditujVybrany(); },   [this] { SmazVybrany(); },  [this] { UhradVybrany(); },
        [this] { DuplikujVybrany(); }, [this] { OpakujVybrany(); }, [this] { ExportDoXls(); },
        [this] { SectiUhrazene(); },   [this] { SectiKUhrade(); }};
    for (size_t i = 0; i < std::size(pujcenePrikazy); ++i)
        p.pujcObsluhu(pujcenePrikazy[i], this, rutiny[i]);
    for (Prikaz prikaz : {Prikaz::actPlatby_Do_Excelu, Prikaz::actPlatba_Secist_Oznacene,
                          Prikaz::actSecist_Castky_K_Uhrade})
        p.povol(prikaz, true);
    m_pujceno = true;
    zmenaDat();
}

void TFormPlatbyPrehled::vratPrikazy()
{
    if (!m_pujceno || !FormHlavni)
        return;
    m_pujceno = false;
    for (Prikaz prikaz : pujcenePrikazy)
        FormHlavni->prikazy().vratObsluhu(prikaz, this);
}

void TFormPlatbyPrehled::closeEvent(QCloseEvent *event)
{
    // Closing destroys the window; the commands are taken back at once.
    vratPrikazy();
    TFormPrehled::closeEvent(event);
}

void TFormPlatbyPrehled::zmenaDat()
{
    if (!m_pujceno || !FormHlavni)
        return;
    const int row = aktualni();
    const bool platba = row >= 0 && m_platby->jePlatba(row);
    SadaPrikazu &p = FormHlavni->prikazy();
    for (Prikaz prikaz : {Prikaz::actPlatba_Editovat, Prikaz::actPlatba_Smazat, Prikaz::actPlatba_Duplikovat,
                          Prikaz::actPlatba_Opakovat})
        p.povol(prikaz, platba);
    p.povol(Prikaz::actPlatba_Uhradit, platba && !m_platby->jeUhrazena(row));
}

void TFormPlatbyPrehled::proVybranou(bool (*otevri)(int id))
{
    const int row = aktualni();
    if (!otevri || row < 0 || !m_platby->jePlatba(row))
        return;
    const int id = m_platby->idPlatba(row);
    if (otevri(id))
        SQL_Refresh(id);
}

void TFormPlatbyPrehled::EditujVybrany()
{
    proVybranou(OtviraceDialoguPlateb::aktualni().edit);
}

void TFormPlatbyPrehled::DuplikujVybrany()
{
    // The cursor returns to the source payment, not to the copy.
    proVybranou(OtviraceDialoguPlateb::aktualni().duplikat);
}

void TFormPlatbyPrehled::OpakujVybrany()
{
    proVybranou(OtviraceDialoguPlateb::aktualni().opakovani);
}

void TFormPlatbyPrehled::UhradVybrany()
{
    proVybranou(OtviraceDialoguPlateb::aktualni().uhrada);
}

void TFormPlatbyPrehled::SmazVybrany()
{
    if (!Hlasky::OtazkaNevratna(QStringLiteral("Výmaz platby"), QStringLiteral("Opravdu chcete vymazat tuto platbu?"),
                                FormHlavni))
        return;
    const int row = aktualni();
    if (row < 0 || !m_platby->jePlatba(row))
        return;
    Databaze &db = *Databaze::instance();
    Query &q = db.QDelete1;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("DELETE FROM platba WHERE id_platba = :PID"));
        q.setParam(QStringLiteral("PID"), m_platby->idPlatba(row));
        q.exec();
        db.DBConnection.commit();
    } catch (const DbError &e) {
        obnovVychoziKurzor();
        try {
            db.DBConnection.rollback();
        } catch (const DbError &) {
        }
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se vymazat data."), e);
        return;
    }
    SQL_Refresh(-1);
}

void TFormPlatbyPrehled::secti(bool uhrazene)
{
    QList<int> rows;
    for (const QModelIndex &index : dbgrdPrehled->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    qint64 halere = 0;
    for (int row : std::as_const(rows))
        halere += uhrazene ? m_platby->uhrazenoHalere(row) : m_platby->kUhradeHalere(row);
    // The cursor stands on the last marked row; the marks stay.
    dbgrdPrehled->selectionModel()->setCurrentIndex(m_platby->index(rows.last(), 0), QItemSelectionModel::NoUpdate);
    const QString text = uhrazene ? QStringLiteral("Součet uhrazených částek činí: ")
                                  : QStringLiteral("Součet částek k úhradě činí: ");
    zpravaSystemu(text + FormatujCenu(zHaleru(halere)));
}

void TFormPlatbyPrehled::SectiUhrazene()
{
    secti(true);
}

void TFormPlatbyPrehled::SectiKUhrade()
{
    secti(false);
}

void TFormPlatbyPrehled::ExportDoXls()
{
    const QString adresar = FormHlavni ? FormHlavni->AdresarProgramu : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString soubor = QDir::cleanPath(adresar + QStringLiteral("../Dlls/tabulky.so"));
    if (!QFileInfo::exists(soubor)) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Informace"),
                         QStringLiteral("Nebyl nalezena knihovna tabulky.dll"), FormHlavni);
        return;
    }
    QLibrary knihovna(soubor);
    if (!knihovna.load())
        return;
    const auto gridToExcel = reinterpret_cast<GridToExcelFn>(knihovna.resolve("GridToExcel"));
    if (!gridToExcel) {
        zpravaSystemu(QStringLiteral("Nepodařilo se načíst funkci GridToExcel!"));
        knihovna.unload();
        return;
    }
    if (gridToExcel(dbgrdPrehled))
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Informace"), QStringLiteral("Export do Excelu dokončen."));
    knihovna.unload();
}
