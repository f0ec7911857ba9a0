// Access letters are unique within every window: each window and dialog of the program is opened
// (never modally) on a fresh book, and the letters of its labels with a buddy, its buttons, its
// group boxes and its tab captions are gathered; a letter used twice names both captions.
#include "app/Ribbon.h"
#include "app/UHlavni.h"
#include "dlls/hlasky/AboutBox.h"
#include "dlls/hlasky/DlgForm.h"
#include "dlls/novinky/NastaveniDialog.h"
#include "dlls/novinky/NastaveniNovinek.h"
#include "dlls/novinky/UpdateDialog.h"
#include "energy/PrikazyMericu.h"
#include "energy/UMeric.h"
#include "energy/UOdecet.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbaOpakovat.h"
#include "payments/UPlatbaUhrada.h"
#include "refdata/PrikazyCiselniku.h"
#include "refdata/UFirma.h"
#include "refdata/UKategorie.h"
#include "refdata/UUcet.h"
#include "reports/PrikazyReportu.h"
#include "service/UUmisteniDatabaze.h"
#include "statements/PrikazyVypisu.h"
#include "statements/UHistorieImportu.h"
#include "statements/UImportVypisu.h"
#include "statements/UNovaPlatbaVypisu.h"
#include "statements/UPravidlaImportu.h"
#include "statements/UPravidloImportu.h"
#include "statements/UVolbaPlatby.h"
#include "tests/common/TestHlavniOkno.h"
#include "vehicles/PrikazyAut.h"
#include "vehicles/UAuto.h"
#include "vehicles/UTankovani.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Opens one window non-modally and gives the widget whose letters belong together: a dialog,
// an overview's MDI frame, or the main window itself.
using Otevri = std::function<QWidget *(TestHlavniOkno &)>;

struct Okno
{
    const char *nazev;
    Otevri otevri;
};

QWidget *posledniPodokno(TestHlavniOkno &app)
{
    const QList<QMdiSubWindow *> okna = app.hlavni().mdiArea()->subWindowList(QMdiArea::CreationOrder);
    return okna.isEmpty() ? nullptr : okna.last();
}

Otevri prehled(IdPrikazu prikaz)
{
    return [prikaz](TestHlavniOkno &app) {
        app.hlavni().prikazy().spust(prikaz);
        return posledniPodokno(app);
    };
}

// A record dialog as its openers prepare it: for a new row, or for the row that `sqlKlice` finds.
template<class T>
Otevri zaznam(const char *sqlKlice = nullptr)
{
    return [sqlKlice](TestHlavniOkno &app) -> QWidget * {
        const int id = sqlKlice ? app.scalar(QString::fromLatin1(sqlKlice)).toInt() : -1;
        auto *dlg = new T(&app.hlavni());
        dlg->Operace = id < 0 ? QLatin1Char('N') : QLatin1Char('E');
        dlg->ID = id;
        if (id >= 0)
            dlg->NactiZaznam();
        dlg->setWindowTitle(id < 0 ? dlg->captionNovy() : dlg->captionEdit());
        return dlg;
    };
}

template<class T>
Otevri dialog()
{
    return [](TestHlavniOkno &app) -> QWidget * {
        return new T(&app.hlavni());
    };
}

const char *const prvniPlatba = "SELECT min(id_platba) FROM platba";

const QList<Okno> &vsechnaOkna()
{
    static const QList<Okno> okna = {
            {"hlavní okno",
             [](TestHlavniOkno &app) -> QWidget * {
                 return &app.hlavni();
             }},
            {"přehled plateb", prehled(PrikazyPlateb::actPrehled_Plateb)},
            {"stavy účtů", prehled(PrikazyReportu::actFinance_Stavy_uctu)},
            {"výhled zůstatků", prehled(PrikazyReportu::actFinance_Vyhled_zustatku)},
            {"vývoj", prehled(PrikazyReportu::actPlatby_Vyvoj)},
            {"sumarizace", prehled(PrikazyReportu::actPlatby_Sumarizace)},
            {"přehled tankování", prehled(PrikazyAut::actPhm_Prehled)},
            {"přehled odečtů", prehled(PrikazyMericu::actOdecty_Prehled)},
            {"přehled účtů", prehled(PrikazyCiselniku::actUcty_Prehled)},
            {"přehled kategorií", prehled(PrikazyCiselniku::actKategorie_Prehled)},
            {"přehled firem", prehled(PrikazyCiselniku::actFirmy_Prehled)},
            {"přehled vozidel", prehled(PrikazyAut::actAuta_Prehled)},
            {"přehled měřičů", prehled(PrikazyMericu::actMerice_Prehled)},
            {"import výpisu", prehled(PrikazyVypisu::actImport_Vypisu)},
            {"historie importů",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormHistorieImportu(app.hlavni().data(), 1, QStringLiteral("Běžný účet"), &app.hlavni());
             }},
            {"platba k úhradě",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormVolbaPlatby({}, Pohyb(), &app.hlavni());
             }},
            {"nová platba z pohybu",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormNovaPlatbaVypisu(app.hlavni().data(), Pohyb(), Vypisy::Navrh(), &app.hlavni());
             }},
            {"pravidla importu",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormPravidlaImportu(app.hlavni().data(), &app.hlavni());
             }},
            {"pravidlo importu",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormPravidloImportu(app.hlavni().data(), Vypisy::PravidloImportu(), &app.hlavni());
             }},
            {"nová platba", zaznam<TFormPlatba>()},
            {"editovat platbu", zaznam<TFormPlatba>(prvniPlatba)},
            {"úhrada platby", zaznam<TFormUhrada>(prvniPlatba)},
            {"opakování platby", dialog<TFormOpakovat>()},
            {"tankování", zaznam<TFormTankovani>()},
            {"odečet", zaznam<TFormOdecet>()},
            {"účet", zaznam<TFormUcet>()},
            {"kategorie", zaznam<TFormKategorie>()},
            {"firma", zaznam<TFormFirma>()},
            {"vozidlo", zaznam<TFormAuto>()},
            {"měřič", zaznam<TFormMeric>()},
            {"umístění databáze",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new TFormUmisteniDatabaze(app.hlavni().knihovny(), &app.hlavni());
             }},
            {"nastavení kontroly nové verze",
             [](TestHlavniOkno &app) -> QWidget * {
                 static const NastaveniNovinek nastaveni(QStringLiteral("Hospodar"));
                 return new NastaveniDialog(&app.hlavni(), nastaveni);
             }},
            {"nová verze",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new UpdateDialog(&app.hlavni(), 10, 12, QStringLiteral("https://example.org/verze.txt"));
             }},
            {"o programu",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new AboutBox(&app.hlavni(), QStringLiteral("O programu"), QStringLiteral("Hospodář"));
             }},
            {"otázka s podrobnostmi",
             [](TestHlavniOkno &app) -> QWidget * {
                 return new DlgForm(&app.hlavni(), QStringLiteral("Q"), QStringLiteral("Dotaz"),
                                    QStringLiteral("Pokračovat?"), QStringLiteral("&Ano"), QStringLiteral("&Ne"), 1, 2,
                                    2, QStringLiteral("Podrobnosti chyby"));
             }},
    };
    return okna;
}

bool podRibbonem(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const Ribbon *>(w))
            return true;
    }
    return false;
}

const QMdiSubWindow *podoknoPrvku(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub;
    }
    return nullptr;
}

// Whether the letters of `w` act in `okno`. Ribbon buttons have key tips, not letters. The main
// window's own controls act in every overview, while an overview's act only while it has the focus.
bool patriDoOkna(const QWidget *w, const QWidget *okno)
{
    if (!w->isVisible() || podRibbonem(w))
        return false;
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(okno))
        return w->window() == sub->window() && (podoknoPrvku(w) == sub || !podoknoPrvku(w));
    return w->window() == okno && !podoknoPrvku(w);
}

struct Pismeno
{
    QString klavesa;
    QString popisek;
};

// `text` marks its letter with "&"; `popisek` is what the failure shows (the text itself by default).
void pridej(QList<Pismeno> &pismena, const QString &text, const char *druh, const QString &popisek = QString())
{
    const QKeySequence klavesa = QKeySequence::mnemonic(text);
    if (!klavesa.isEmpty())
        pismena.append({klavesa.toString(),
                        QStringLiteral("%1 „%2“").arg(QString::fromUtf8(druh), popisek.isEmpty() ? text : popisek)});
}

// A letter that a rich-text label underlines by hand: it reads as an access letter to a person
// even where it focuses nothing.
QString podtrzenePismeno(const QLabel *label)
{
    static const QRegularExpression podtrzeni(QStringLiteral("<u>(.)</u>"));
    return label->textFormat() == Qt::PlainText ? QString() : podtrzeni.match(label->text()).captured(1);
}

QList<Pismeno> pismenaOkna(QWidget *okno)
{
    QList<Pismeno> pismena;
    QList<QWidget *> prvky = okno->window()->findChildren<QWidget *>();
    for (QWidget *w : prvky) {
        if (!patriDoOkna(w, okno))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->buddy())
                pridej(pismena, label->text(), "popisek");
            else if (const QString podtrzene = podtrzenePismeno(label); !podtrzene.isEmpty())
                pridej(pismena, QLatin1Char('&') + podtrzene, "popisek", label->text());
        } else if (auto *tlacitko = qobject_cast<QAbstractButton *>(w)) {
            pridej(pismena, tlacitko->text(), "tlačítko");
        } else if (auto *skupina = qobject_cast<QGroupBox *>(w)) {
            pridej(pismena, skupina->title(), "skupina");
        } else if (auto *zalozky = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < zalozky->count(); ++i) {
                if (zalozky->isTabVisible(i))
                    pridej(pismena, zalozky->tabText(i), "záložka");
            }
        }
    }
    return pismena;
}

// Every letter used twice, with both captions.
QStringList kolize(const QList<Pismeno> &pismena)
{
    QStringList nalezene;
    QHash<QString, QString> prvni;
    for (const Pismeno &p : pismena) {
        const auto it = prvni.constFind(p.klavesa);
        if (it == prvni.constEnd())
            prvni.insert(p.klavesa, p.popisek);
        else
            nalezene.append(QStringLiteral("%1: %2 a %3").arg(p.klavesa, *it, p.popisek));
    }
    return nalezene;
}

// Closes any modal window that appears while a window is under test, so that the run never
// waits for a person; what it closed is reported.
class HlidacModalnich : public QObject
{
public:
    HlidacModalnich()
    {
        connect(&m_casovac, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_zavrene.append(modal->windowTitle());
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        });
        m_casovac.start(50);
    }
    QStringList zavrene() const { return m_zavrene; }

private:
    QTimer m_casovac;
    QStringList m_zavrene;
};

} // namespace

class TstPismena : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_app.reset(); }
    void pismenaJedinecna_data();
    void pismenaJedinecna();

private:
    std::unique_ptr<TestHlavniOkno> m_app;
};

// One book for all the windows, with a payment, a vehicle and a meter, so that the edit dialogs
// have a row and the lists are filled; each window is closed after its row.
void TstPismena::initTestCase()
{
    m_app = std::make_unique<TestHlavniOkno>();
    m_app->exec("INSERT INTO platba (id_kategorie, id_ucet, datum_vystaveni, datum_splatnosti, castka_k_uhrade) "
                "SELECT FIRST 1 id_kategorie, 1, CURRENT_DATE, CURRENT_DATE, 100 FROM kategorie");
    m_app->exec("INSERT INTO vozidlo (nazev, spz, aktivni) VALUES ('Babeta', 'B 12', 'A')");
    m_app->exec("INSERT INTO meric_energie (id_typ_energie, nazev, aktivni) SELECT FIRST 1 id_typ_energie, "
                "'Hlavní', 'A' FROM typ_energie");
}

void TstPismena::pismenaJedinecna_data()
{
    QTest::addColumn<int>("okno");
    for (int i = 0; i < vsechnaOkna().size(); ++i)
        QTest::newRow(vsechnaOkna().at(i).nazev) << i;
}

void TstPismena::pismenaJedinecna()
{
    QFETCH(int, okno);
    m_app->messages().clear();
    HlidacModalnich hlidac;
    QPointer<QWidget> w = vsechnaOkna().at(okno).otevri(*m_app);
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window()));
    QTest::qWait(20);
    const QList<Pismeno> pismena = pismenaOkna(w);
    const QStringList nalezene = kolize(pismena);
    const bool hlavniOkno = w == &m_app->hlavni();
    if (!hlavniOkno)
        delete w.data();
    QVERIFY2(nalezene.isEmpty(), qPrintable(nalezene.join(QStringLiteral("; "))));
    QVERIFY2(m_app->messages().texts().isEmpty(), qPrintable(m_app->messages().texts().join(QStringLiteral(", "))));
    QVERIFY2(hlidac.zavrene().isEmpty(), qPrintable(hlidac.zavrene().join(QStringLiteral(", "))));
    // A window without a single letter was not looked at (the main window's own are all key tips).
    QVERIFY(hlavniOkno || !pismena.isEmpty());
}

QTEST_MAIN(TstPismena)
#include "tst_pismena.moc"
