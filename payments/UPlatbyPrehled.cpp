#include "payments/UPlatbyPrehled.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Formatovani.h"
#include "data/TokenZapisu.h"
#include "dlls/include/tabulky_api.h"
#include "frames/AdresarKnihoven.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kontroly.h"
#include "frames/Kurzor.h"
#include "payments/PlatbyModel.h"
#include "payments/PrikazyPlateb.h"
#include "payments/ZapisPlatby.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

namespace {

QDate prvniDenMesice()
{
    const QDate dnes = QDate::currentDate();
    return QDate(dnes.year(), dnes.month(), 1);
}

QDate posledniDenMesice()
{
    return prvniDenMesice().addMonths(1).addDays(-1);
}

void zpravaSystemu(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, oknoHlavni());
    box.exec();
}

} // namespace

OtviraceDialoguPlateb &OtviraceDialoguPlateb::aktualni()
{
    static OtviraceDialoguPlateb otvirace;
    return otvirace;
}

TFormPlatbyPrehled::TFormPlatbyPrehled(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled plateb"), QStringLiteral("id_platba"), kontext, parent),
      m_platby(new PlatbyModel(data().DBConnection))
{
    setObjectName(QStringLiteral("FormPlatbyPrehled"));
    // The rows are read as the grid scrolls; the model brings its columns and colours.
    nastavModel(m_platby);
    nastavVyber(QAbstractItemView::ExtendedSelection);
    connect(m_platby, &PlatbyModel::chybaPriCteni, this,
            [](const QString &zprava) { Hlasky::Systemova(zprava, true); });
    connect(dbgrdPrehled, &QAbstractItemView::doubleClicked, this, [this] {
        if (naPlatbe())
            EditujVybrany();
    });
    pridejFiltry();
    NaplnFiltry();
    pujcPrikazy();
    // The colours of overdue and due rows follow the clock: the grid is painted anew each minute,
    // so that they change at midnight without a refresh.
    auto *hodiny = new QTimer(this);
    connect(hodiny, &QTimer::timeout, dbgrdPrehled->viewport(), qOverload<>(&QWidget::update));
    hodiny->start(60 * 1000);
}

void TFormPlatbyPrehled::pridejFiltry()
{
    // The combos leave Enter alone, and so does the check box.
    hcUcet = pridejFiltrCombo(QStringLiteral("&Filtr Účet:"), QStringLiteral("hcUcet"), Enter::nic);
    datum_od = pridejFiltrDatum(QStringLiteral("Datum od:"), QStringLiteral("datum_od"), prvniDenMesice);
    datum_do = pridejFiltrDatum(QStringLiteral("do:"), QStringLiteral("datum_do"), posledniDenMesice);
    hcKategorie = pridejFiltrCombo(QStringLiteral("Kategorie:"), QStringLiteral("hcKategorie"), Enter::nic);
    hcKategorie->setMinimumWidth(200);
    keUhrazenoOd = pridejFiltrCislo(QStringLiteral("Uhrazeno od:"), QStringLiteral("keUhrazenoOd"));
    keUhrazenoDo = pridejFiltrCislo(QStringLiteral("do:"), QStringLiteral("keUhrazenoDo"));
    mePoznamka = pridejFiltrText(QStringLiteral("Poznámka:"), QStringLiteral("mePoznamka"));
    mePoznamka->setMaxLength(40);
    hcFirma = pridejFiltrCombo(QStringLiteral("Firma:"), QStringLiteral("hcFirma"), Enter::nic);
    hcFirma->setMinimumWidth(200);
    cbNeuhrazene_Platby = pridejFiltrZaskrtnuti(QStringLiteral("Zobrazit neuhrazené platby"),
                                                QStringLiteral("cbNeuhrazene_Platby"), false, Enter::nic);
    // "Zruš filtr" leaves the check box as it is.
    nastavZruseni(cbNeuhrazene_Platby, {});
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
    naplnFiltr(hcUcet, seznam("ucet", QStringLiteral("všechny účty"),
                              QStringLiteral("Nepořadilo se připravit seznam účtů."), true));
    naplnFiltr(hcKategorie, seznam("kategorie", QStringLiteral("všechny kategorie"),
                                   QStringLiteral("Nepořadilo se připravit seznam kategorií."), true));
    // An empty item stands for every company; none is chosen at the start.
    naplnFiltr(hcFirma, seznam("firma", QString(), QStringLiteral("Nepořadilo se připravit seznam firem."), false));
}

FiltrPlateb TFormPlatbyPrehled::filtr() const
{
    FiltrPlateb f;
    f.datumOd = datum_od->Date();
    f.datumDo = datum_do->Date();
    f.ucet = hcUcet->currentIndex() > 0 ? hcUcet->Value().toInt() : -1;
    f.kategorie = hcKategorie->currentIndex() > 0 ? hcKategorie->Value().toInt() : -1;
    if (!keUhrazenoOd->text().trimmed().isEmpty())
        f.uhrazenoOd = keUhrazenoOd->ShownValue();
    if (!keUhrazenoDo->text().trimmed().isEmpty())
        f.uhrazenoDo = keUhrazenoDo->ShownValue();
    f.poznamka = mePoznamka->text();
    f.firma = hcFirma->currentIndex() > 0 ? hcFirma->Value().toInt() : -1;
    f.jenNeuhrazene = cbNeuhrazene_Platby->isChecked();
    return f;
}

bool TFormPlatbyPrehled::kontrolaPredObnovou()
{
    if (!KontrolaDatum(datum_od, true)) {
        Hlasky::Informace(QStringLiteral("Zadejte Datum od"));
        datum_od->setFocus();
        return false;
    }
    if (!KontrolaDatum(datum_do, true)) {
        Hlasky::Informace(QStringLiteral("Zadejte Datum do"));
        datum_do->setFocus();
        return false;
    }
    return true;
}

void TFormPlatbyPrehled::poFiltrovani()
{
    dbgrdPrehled->setFocus();
}

void TFormPlatbyPrehled::SestavSQL()
{
    // The whole statement stays the window's query; the model reads the same rows in parts,
    // so that a long period shows its first screen without waiting for every payment.
    const FiltrPlateb f = filtr();
    PlatbyDotaz::SestavSQL(QPrehled(), f);
    m_platby->nastavFiltr(f);
}

bool TFormPlatbyPrehled::naPlatbe() const
{
    return maRadky() && m_platby->jePlatba(aktualniRadek());
}

void TFormPlatbyPrehled::pujcPrikazy()
{
    // The row commands act on a payment row only; settling on an unpaid one.
    const Pravidlo platba = [this] {
        return naPlatbe();
    };
    pujcEditaci(PrikazyPlateb::actPlatba_Editovat, platba);
    pujcPrikaz(
            PrikazyPlateb::actPlatba_Smazat, [this] { SmazVybrany(); }, platba);
    pujcPrikaz(
            PrikazyPlateb::actPlatba_Uhradit, [this] { UhradVybrany(); },
            [this] { return naPlatbe() && !m_platby->jeUhrazena(aktualniRadek()); });
    pujcPrikaz(
            PrikazyPlateb::actPlatba_Duplikovat, [this] { DuplikujVybrany(); }, platba);
    pujcPrikaz(
            PrikazyPlateb::actPlatba_Opakovat, [this] { OpakujVybrany(); }, platba);
    pujcPrikaz(
            PrikazyPlateb::actPlatba_QR, [this] { QrPlatbaVybrane(); },
            [this] { return naPlatbe() && !m_platby->jeUhrazena(aktualniRadek()); });
    pujcPrikaz(PrikazyPlateb::actPlatby_Do_Excelu, [this] { ExportDoXls(); }, {});
    pujcPrikaz(PrikazyPlateb::actPlatba_Secist_Oznacene, [this] { SectiUhrazene(); }, {});
    pujcPrikaz(PrikazyPlateb::actSecist_Castky_K_Uhrade, [this] { SectiKUhrade(); }, {});
}

bool TFormPlatbyPrehled::otevriEdit(int id)
{
    const auto edit = OtviraceDialoguPlateb::aktualni().edit;
    return naPlatbe() && edit && edit(id);
}

void TFormPlatbyPrehled::proVybranou(bool (*otevri)(int id))
{
    if (!otevri || !naPlatbe())
        return;
    const int id = aktualniKlic();
    if (otevri(id))
        SQL_Refresh(id);
}

void TFormPlatbyPrehled::DuplikujVybrany()
{
    // The cursor returns to the source payment, not to the copy.
    proVybranou(OtviraceDialoguPlateb::aktualni().duplikat);
}

void TFormPlatbyPrehled::QrPlatbaVybrane()
{
    proVybranou(OtviraceDialoguPlateb::aktualni().qrPlatba);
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
                                oknoHlavni()))
        return;
    if (!naPlatbe())
        return;
    try {
        // A deletion is a save of its own; nothing asks for its token again, so it is new each time.
        TokenZapisu token;
        Platby::ZapisPlatby(data()).smaz(aktualniKlic(), token);
    } catch (const DbError &e) {
        // The core has rolled back.
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se vymazat data."), e);
        return;
    }
    SQL_Refresh(-1);
}

void TFormPlatbyPrehled::secti(bool uhrazene)
{
    const QList<int> rows = vybraneRadky();
    if (rows.isEmpty())
        return;
    qint64 halere = 0;
    for (int row : rows)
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
    const QString adresar
            = FormHlavni ? FormHlavni->AdresarProgramu : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString soubor = AdresarKnihoven::slozka(adresar) + QStringLiteral("tabulky.so");
    if (!QFileInfo::exists(soubor)) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Informace"),
                         QStringLiteral("Nebyl nalezena knihovna tabulky.dll"), oknoHlavni());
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
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Informace"),
                         QStringLiteral("Export do Excelu dokončen."));
    knihovna.unload();
}
