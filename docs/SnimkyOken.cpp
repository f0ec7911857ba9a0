// The pictures of the manual: starts the real main window offscreen on a new example book in a
// temporary folder, opens each window a user opens, and saves it as "<name>.png" into the
// folder given. Run by the build, so the manual never shows an old window.
#include "app/Ribbon.h"
#include "app/UHlavni.h"
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Query.h"
#include "docs/PrikladovaKniha.h"
#include "energy/PrikazyMericu.h"
#include "frames/Hlasky.h"
#include "frames/PrehledForm.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "payments/SymbolyPlatby.h"
#include "payments/UPlatbyPrehled.h"
#include "qrplatba/KodPlatby.h"
#include "qrplatba/PrikazyQrPlatby.h"
#include "qrplatba/UPlatbaZQr.h"
#include "refdata/PrikazyCiselniku.h"
#include "reports/PrikazyReportu.h"
#include "reports/UFinanceVyvoj.h"
#include "reports/USumarizace.h"
#include "service/PrikazyServisu.h"
#include "vehicles/PrikazyAut.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

QString g_vystup;
bool g_chyba = false;

void uloz(const QImage &obrazek, const QString &jmeno)
{
    const QString soubor = g_vystup + QLatin1Char('/') + jmeno + QStringLiteral(".png");
    if (obrazek.isNull() || !obrazek.save(soubor)) {
        qCritical("manual_pictures: no picture %s", qPrintable(soubor));
        g_chyba = true;
    }
}

void dokresli()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Runs `otevri`, which shows a modal window, takes its picture once it is on the screen and
// cancels it.
void snimekDialogu(const QString &jmeno, const std::function<void()> &otevri)
{
    QImage obrazek;
    QTimer hlidka;
    hlidka.setInterval(50);
    QObject::connect(&hlidka, &QTimer::timeout, [&] {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno || !okno->isVisible())
            return;
        hlidka.stop();
        dokresli();
        obrazek = okno->grab().toImage();
        if (auto *dialog = qobject_cast<QDialog *>(okno))
            dialog->reject();
        else
            okno->close();
    });
    hlidka.start();
    otevri();
    hlidka.stop();
    uloz(obrazek, jmeno);
}

// The ribbon's tab that holds a window's commands, shown in its picture.
enum class Karta { hlavni, nastaveni, servis };

// Runs an overview command and pictures the whole main window with the overview in it, after
// `priprav` has set its filters and "Filtrovat" has filled it.
void snimekPrehledu(TFormHlavni &hlavni, const QString &jmeno, IdPrikazu prikaz, Karta karta,
                    const std::function<void(QWidget *)> &priprav = {})
{
    hlavni.ribbon().setCurrentTab(int(karta));
    hlavni.prikazy().spust(prikaz);
    dokresli();
    QMdiSubWindow *podokno = hlavni.mdiArea()->activeSubWindow();
    if (!podokno) {
        qCritical("manual_pictures: %s opened no window", qPrintable(jmeno));
        g_chyba = true;
        return;
    }
    if (priprav)
        priprav(podokno->widget());
    if (auto *prehled = qobject_cast<TFormPrehled *>(podokno->widget()))
        prehled->btnFiltrovat->click();
    dokresli();
    uloz(hlavni.grab().toImage(), jmeno);
}

void vyberPolozku(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

void zavriOkna(TFormHlavni &hlavni)
{
    hlavni.ZavriOkna();
    dokresli();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Numbers in the pictures as a Czech user sees them.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    // A book of its own: data and settings in a temporary folder.
    QTemporaryDir slozka;
    qputenv("APPDATA", QFile::encodeName(slozka.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(slozka.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(slozka.path()));
    QFile::setPermissions(slozka.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: manual_pictures <folder for the pictures>");
        return 2;
    }
    // Qt's own dialogs (the folder and file choosers of backup and restore) in Czech, as the
    // program shows them.
    QTranslator prekladQt;
    if (prekladQt.load(QLocale(QLocale::Czech, QLocale::Czechia), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&prekladQt);
    g_vystup = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_vystup);

    // Messages are answered at once (questions with yes) and told on standard error.
    Hlasky::setStandInWithDefault([](QWidget *, const QString &kind, const QString &, const QString &text,
                                     const QString &, const QString &, int result1, int result2, int) {
        qInfo("manual_pictures: message %s: %s", qPrintable(kind), qPrintable(text));
        return kind == QLatin1String("Q") ? result1 : result2;
    });
    Hlasky::setSystemEntry([](const QString &text, bool) { qWarning("manual_pictures: %s", qPrintable(text)); });

    TFormHlavni hlavni;
    if (!hlavni.smiBytZobrazen())
        return 1;
    hlavni.actDatabaze_VytvoreniExecute();
    const QDate dnes = QDate::currentDate();
    int neuhrazena = 0;
    PrikladovaKniha::napln(hlavni.data(), dnes, neuhrazena);
    hlavni.resize(1024, 768);
    hlavni.show();
    dokresli();

    SadaPrikazu &prikazy = hlavni.prikazy();
    auto dialog = [&](const QString &jmeno, IdPrikazu prikaz) {
        snimekDialogu(jmeno, [&] { prikazy.spust(prikaz); });
    };

    // Payments: the overview over the whole half year, then the dialogs on its rows.
    snimekPrehledu(hlavni, QStringLiteral("platby_prehled"), PrikazyPlateb::actPrehled_Plateb, Karta::hlavni,
                   [&](QWidget *okno) {
                       auto *prehled = static_cast<TFormPlatbyPrehled *>(okno);
                       prehled->datum_od->SetDate(QDate(dnes.year(), dnes.month(), 1).addMonths(-1));
                       prehled->datum_do->SetDate(QDate(dnes.year(), dnes.month(), 1).addMonths(1).addDays(-1));
                   });
    if (auto *prehled = hlavni.JizVytvorenoMDIOkno<TFormPlatbyPrehled>())
        prehled->SQL_Refresh(neuhrazena);
    dokresli();
    dialog(QStringLiteral("platba"), PrikazyPlateb::actPlatba_Editovat);
    dialog(QStringLiteral("platba_uhrada"), PrikazyPlateb::actPlatba_Uhradit);
    dialog(QStringLiteral("platba_opakovani"), PrikazyPlateb::actPlatba_Opakovat);

    // QR payments: the code of the unpaid payment on the screen (given a company with a bank
    // account and a variable symbol), then an invoice's code read into a new one.
    {
        Query q(hlavni.data().DBConnection);
        const int firma
                = QrPlatba::ZalozFirmu(q, QStringLiteral("Český rozhlas"), QStringLiteral("19-2000145399/0800"));
        q.close();
        q.clearParams();
        q.setText(QStringLiteral("UPDATE platba SET id_firma = :PFirma WHERE id_platba = :PId"));
        q.setParam(QStringLiteral("PFirma"), firma);
        q.setParam(QStringLiteral("PId"), neuhrazena);
        q.exec();
        Platby::ZapisSymboly(q, neuhrazena, {QStringLiteral("2026017"), {}, QStringLiteral("0308"), {}});
        hlavni.data().DBConnection.commit();
    }
    dialog(QStringLiteral("qr_platba"), PrikazyPlateb::actPlatba_QR);
    dialog(QStringLiteral("qr_zdroj"), PrikazyQrPlatby::actPlatba_Z_QR);
    QApplication::clipboard()->setText(QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1850.00*CC:CZK*DT:")
                                       + dnes.addDays(14).toString(QStringLiteral("yyyyMMdd"))
                                       + QStringLiteral("*MSG:Vodné a stočné*X-VS:2026042*RN:Vodárny"));
    snimekDialogu(QStringLiteral("qr_platba_nova"), [] {
        int id = -1;
        UPlatbaZQr::ZeSchranky(id);
    });
    zavriOkna(hlavni);

    // The three reports.
    snimekPrehledu(hlavni, QStringLiteral("stavy_uctu"), PrikazyReportu::actFinance_Stavy_uctu, Karta::hlavni);
    zavriOkna(hlavni);
    snimekPrehledu(hlavni, QStringLiteral("vyvoj"), PrikazyReportu::actPlatby_Vyvoj, Karta::hlavni, [&](QWidget *okno) {
        auto *vyvoj = static_cast<TFormPlatbyVyvoj *>(okno);
        vyberPolozku(vyvoj->hcSmer, QStringLiteral("Výdaje"));
        vyvoj->NaplnKategorie();
        vyberPolozku(vyvoj->hcKategorie, QStringLiteral("Jídlo"));
        vyvoj->hcMesic_Od->setCurrentIndex(dnes.addMonths(-5).month() - 1);
        vyvoj->seRok_Od->setValue(dnes.addMonths(-5).year());
    });
    zavriOkna(hlavni);
    snimekPrehledu(hlavni, QStringLiteral("sumarizace"), PrikazyReportu::actPlatby_Sumarizace, Karta::hlavni,
                   [&](QWidget *okno) {
                       auto *sumarizace = static_cast<TFormSumarizace *>(okno);
                       sumarizace->datum_od->SetDate(QDate(dnes.year(), dnes.month(), 1).addMonths(-5));
                       sumarizace->datum_do->SetDate(dnes);
                   });
    zavriOkna(hlavni);

    // Reference data: each overview and its record dialog on the first row.
    const struct
    {
        const char *prehled;
        IdPrikazu otevri;
        const char *zaznam;
        IdPrikazu edituj;
        Karta karta;
    } ciselniky[] = {
            {"ucty_prehled", PrikazyCiselniku::actUcty_Prehled, "ucet", PrikazyCiselniku::actUcty_editovat,
             Karta::nastaveni},
            {"kategorie_prehled", PrikazyCiselniku::actKategorie_Prehled, "kategorie",
             PrikazyCiselniku::actKategorie_Editovat, Karta::nastaveni},
            {"firmy_prehled", PrikazyCiselniku::actFirmy_Prehled, "firma", PrikazyCiselniku::actFirmy_Editovat,
             Karta::nastaveni},
            {"vozidla_prehled", PrikazyAut::actAuta_Prehled, "vozidlo", PrikazyAut::actAuta_editovat, Karta::nastaveni},
            {"tankovani_prehled", PrikazyAut::actPhm_Prehled, "tankovani", PrikazyAut::actTankovani_Editovat,
             Karta::hlavni},
            // A meter is never edited once made: its picture is the dialog of a new one.
            {"merice_prehled", PrikazyMericu::actMerice_Prehled, "meric", PrikazyMericu::actMerice_Novy,
             Karta::nastaveni},
            {"odecty_prehled", PrikazyMericu::actOdecty_Prehled, "odecet", PrikazyMericu::actOdecty_Editovat,
             Karta::hlavni},
    };
    for (const auto &c : ciselniky) {
        snimekPrehledu(hlavni, QString::fromLatin1(c.prehled), c.otevri, c.karta);
        dialog(QString::fromLatin1(c.zaznam), c.edituj);
        zavriOkna(hlavni);
    }

    // Service: where the database is, the update check's settings, backup and restore.
    dialog(QStringLiteral("umisteni_databaze"), PrikazyServisu::actDatabaze_Umisteni);
    dialog(QStringLiteral("aktualizace_nastaveni"), PrikazyServisu::actAktualizace_Nastaveni);
    dialog(QStringLiteral("zaloha"), PrikazyServisu::actDatabaze_Zaloha);
    dialog(QStringLiteral("obnova"), PrikazyServisu::actDatabaze_Obnoveni);

    hlavni.ukonceni();
    return g_chyba ? 1 : 0;
}
