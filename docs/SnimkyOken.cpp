// The pictures of the manual: starts the real main window offscreen on a new example book in a
// temporary folder, opens each window a user opens, and saves it as "<name>.png" into the
// folder given. Run by the build, so the manual never shows an old window.
#include "app/Ribbon.h"
#include "app/UHlavni.h"
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Databaze.h"
#include "data/DbError.h"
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
#include "reports/VarovaniZustatku.h"
#include "service/PrikazyServisu.h"
#include "statements/ImportModel.h"
#include "statements/PlatbyKUhrade.h"
#include "statements/PravidlaImportu.h"
#include "statements/UHistorieImportu.h"
#include "statements/UImportVypisu.h"
#include "statements/UMapovaniCsv.h"
#include "statements/UNovaPlatbaVypisu.h"
#include "statements/UPravidlaImportu.h"
#include "statements/UVolbaPlatby.h"
#include "statements/UcetVypisu.h"
#include "vehicles/PrikazyAut.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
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

// The number of the example's current account, which its statements carry.
const QString cisloBeznehoUctu = QStringLiteral("19-2000145399/0800");

QByteArray pole(qint64 cislo, int sirka)
{
    return QByteArray::number(cislo).rightJustified(sirka, '0');
}

QByteArray den(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyy")).toLatin1();
}

QByteArray zustatek(qint64 halere)
{
    return pole(halere < 0 ? -halere : halere, 14) + (halere < 0 ? "-" : "+");
}

struct PohybVypisu
{
    QDate datum;
    qint64 halere;
    QByteArray protiucet; // sixteen digits
    QByteArray banka; // four digits
    qint64 vs;
    QByteArray nazev; // ASCII, as the format's twenty characters mostly are
    QByteArray mena; // ISO 4217 numeric
};

// A month's statement of the current account in the Czech banks' fixed-width format: the salary,
// the energy bill, the overdue fee, a shop, and a payment abroad in euros.
QByteArray vypisGpc(Databaze &data, const QDate &dnes)
{
    const QDate mesic(dnes.year(), dnes.month(), 1);
    const QList<PohybVypisu> pohyby = {
            {mesic.addDays(11).addMonths(mesic.addDays(11) > dnes ? -1 : 0), 3840000, "0000000123456789", "0100", 0,
             "STROJIRNY LESNA AS", "0203"},
            {dnes.addDays(-2), -4500, "0000000000000000", "0000", 0, "CESKY ROZHLAS", "0203"},
            {dnes.addDays(-1), -52340, "0000002000123456", "2010", 0, "POTRAVINY U LIPY", "0203"},
            {dnes.addDays(-1), -4290, "0000000000000000", "0000", 0, "BOOKSHOP DUBLIN", "0978"},
    };
    QDate od = dnes;
    qint64 ceskych = 0, vydaje = 0, prijmy = 0;
    for (const PohybVypisu &p : pohyby) {
        od = std::min(od, p.datum);
        if (p.mena == "0203") {
            ceskych += p.halere;
            (p.halere < 0 ? vydaje : prijmy) += p.halere < 0 ? -p.halere : p.halere;
        }
    }
    int idUctu = -1;
    qint64 stary = 0;
    try {
        UcetVypisu ucet(data);
        idUctu = ucet.najdi(cisloBeznehoUctu);
        stary = idUctu >= 0 ? ucet.zustatekKnihy(idUctu, od.addDays(-1)) : 0;
    } catch (...) { }
    QByteArray gpc = "074"
                     "0000192000145399"
                     "Jan Novak           "
                     + den(od.addDays(-1)) + zustatek(stary) + zustatek(stary + ceskych) + zustatek(vydaje)
                     + zustatek(prijmy) + "007" + den(dnes) + QByteArray(14, ' ') + "\r\n";
    int reference = 4711;
    for (const PohybVypisu &p : pohyby)
        gpc += "075"
               "0000192000145399"
               + p.protiucet + pole(++reference, 13) + pole(std::abs(p.halere), 12) + (p.halere < 0 ? "1" : "2")
               + pole(p.vs, 10) + "00" + p.banka + "0000" + pole(0, 10) + den(p.datum) + p.nazev.leftJustified(20, ' ')
               + "0" + p.mena + den(p.datum) + "\r\n";
    return gpc;
}

// A bank's export in CSV, as the mapping dialog shows it.
const QByteArray csvVypis = "Datum;Částka;Měna;Protiúčet;Kód banky;Název protiúčtu;VS;Zpráva pro příjemce;ID pohybu\n"
                            "02.04.2024;-2850,00;CZK;2345678901;0300;Energie Morava;1234567;Záloha duben;2404020001\n"
                            "05.04.2024;-523,40;CZK;;;Potraviny U Lípy;;Platba kartou;2404050002\n"
                            "11.04.2024;38400,00;CZK;123456789;0100;Strojírny Lesná a.s.;;Mzda březen;2404110003\n"
                            "12.04.2024;-42,90;EUR;;;Bookshop Dublin;;Kniha;2404120004\n";

MapovaniCsv mapovaniCsv()
{
    MapovaniCsv m;
    m.sloupecDatum = 0;
    m.sloupecCastka = 1;
    m.sloupecMena = 2;
    m.sloupecProtiucet = 3;
    m.sloupecKodBanky = 4;
    m.sloupecNazev = 5;
    m.sloupecVs = 6;
    m.sloupecZprava = 7;
    m.sloupecReference = 8;
    return m;
}

// The key of the row of `tabulka` named `nazev`; -1 when there is none.
int klicPodleNazvu(Databaze &data, const QString &tabulka, const QString &nazev)
{
    Query &q = data.QPom1;
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("SELECT id_%1 AS id FROM %1 WHERE nazev = :PNazev").arg(tabulka));
    q.setParam(QStringLiteral("PNazev"), nazev);
    q.open();
    const int id = q.isEmpty() ? -1 : q.field(QStringLiteral("id")).toInt();
    q.close();
    return id;
}

// The import's rules the pictures show: the shop and the radio of the statement, and the
// petrol station.
void pravidlaImportu(Databaze &data)
{
    struct Pravidlo
    {
        const char *text;
        Vypisy::KdePravidlo kde;
        const char *kategorie;
        const char *firma;
    };
    const Pravidlo pravidla[] = {
            {"Potraviny u Lípy", Vypisy::KdePravidlo::Oboji, "Jídlo", "Potraviny U Lípy"},
            {"Český rozhlas", Vypisy::KdePravidlo::Protistrana, "Televize a rozhlas", nullptr},
            {"Na Kopci", Vypisy::KdePravidlo::Oboji, "PHM", "Čerpací stanice Na Kopci"},
    };
    for (const Pravidlo &p : pravidla) {
        Vypisy::PravidloImportu r;
        r.text = QString::fromUtf8(p.text);
        r.kde = p.kde;
        r.id_kategorie = klicPodleNazvu(data, QStringLiteral("kategorie"), QString::fromUtf8(p.kategorie));
        if (p.firma)
            r.id_firma = klicPodleNazvu(data, QStringLiteral("firma"), QString::fromUtf8(p.firma));
        Vypisy::PravidlaImportu::Uloz(data, r);
    }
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

    // The four reports; with the forecast, the warning in the status bar.
    snimekPrehledu(hlavni, QStringLiteral("stavy_uctu"), PrikazyReportu::actFinance_Stavy_uctu, Karta::hlavni);
    zavriOkna(hlavni);
    if (auto *varovani = hlavni.statusBar()->findChild<VarovaniZustatku *>())
        varovani->obnov();
    snimekPrehledu(hlavni, QStringLiteral("vyhled_zustatku"), PrikazyReportu::actFinance_Vyhled_zustatku,
                   Karta::hlavni);
    uloz(hlavni.statusBar()->grab().toImage(), QStringLiteral("vyhled_varovani"));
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

    // The statement import: the window over a month's GPC statement of the current account, and
    // the column mapping of a CSV export.
    try {
        Query &q = hlavni.data().QInsUpd1;
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral(
                "UPDATE OR INSERT INTO ucet_banka (id_ucet, cislo) VALUES ((SELECT id_ucet FROM ucet WHERE "
                "nazev = 'Běžný účet'), :PCislo) MATCHING (id_ucet)"));
        q.setParam(QStringLiteral("PCislo"), cisloBeznehoUctu);
        q.exec();
        hlavni.data().DBConnection.commit();
        pravidlaImportu(hlavni.data());
    } catch (const DbError &e) {
        qCritical("manual_pictures: the account's number and the import's rules: %s", qPrintable(e.message()));
        g_chyba = true;
    }
    const QString vypis = slozka.filePath(QStringLiteral("vypis.gpc"));
    if (QFile soubor(vypis); soubor.open(QIODevice::WriteOnly))
        soubor.write(vypisGpc(hlavni.data(), dnes));
    hlavni.ribbon().setCurrentTab(int(Karta::hlavni));
    TFormImportVypisu *importOkno = UImportVypisu::Otevri(hlavni);
    if (!importOkno->NactiSoubor(vypis)) {
        qCritical("manual_pictures: the statement was not read");
        g_chyba = true;
    }
    dokresli();
    uloz(hlavni.grab().toImage(), QStringLiteral("import_vypisu"));
    snimekDialogu(QStringLiteral("mapovani_csv"), [&] {
        TFormMapovaniCsv dialog(csvVypis, QStringLiteral("vypis.csv"), mapovaniCsv(), &hlavni);
        dialog.exec();
    });
    // The choices of a row: the payment it settles from every unpaid one (for the radio's fee),
    // and a new payment's category and company (for the shop).
    const QList<Vypisy::RadekImportu> radky = importOkno->model()->radky();
    const auto radek = [&radky](const char *protistrana) -> const Vypisy::RadekImportu * {
        for (const Vypisy::RadekImportu &r : radky)
            if (r.pohyb.protiucetNazev.startsWith(QLatin1String(protistrana)))
                return &r;
        qCritical("manual_pictures: no movement of %s", protistrana);
        g_chyba = true;
        return nullptr;
    };
    if (const Vypisy::RadekImportu *r = radek("CESKY ROZHLAS")) {
        QList<Vypisy::PlatbaKUhrade> platby;
        try {
            platby = Vypisy::ProPohyb(Vypisy::NeuhrazenePlatby(hlavni.data()), r->pohyb);
        } catch (const DbError &e) {
            qCritical("manual_pictures: the unpaid payments: %s", qPrintable(e.message()));
            g_chyba = true;
        }
        snimekDialogu(QStringLiteral("volba_platby"), [&] {
            TFormVolbaPlatby dialog(platby, r->pohyb, &hlavni);
            dialog.exec();
        });
    }
    if (const Vypisy::RadekImportu *r = radek("POTRAVINY U LIPY")) {
        // The shop's purchase is proposed as an instalment of the kitchen first; its other
        // proposal is the new payment the rule gave.
        const auto nova = std::find_if(r->moznosti.cbegin(), r->moznosti.cend(),
                                       [](const Vypisy::Navrh &n) { return n.druh == Vypisy::DruhNavrhu::NovaPlatba; });
        snimekDialogu(QStringLiteral("nova_platba_vypisu"), [&] {
            TFormNovaPlatbaVypisu dialog(hlavni.data(), r->pohyb, nova == r->moznosti.cend() ? r->navrh() : *nova,
                                         &hlavni);
            dialog.chbPravidlo->setChecked(true);
            dialog.exec();
        });
    }
    // The statement imported (the messages are answered by themselves), then the account's history
    // and the rules.
    importOkno->Importuj();
    const int idBezneho = klicPodleNazvu(hlavni.data(), QStringLiteral("ucet"), QStringLiteral("Běžný účet"));
    snimekDialogu(QStringLiteral("historie_importu"), [&] {
        TFormHistorieImportu dialog(hlavni.data(), idBezneho, QStringLiteral("Běžný účet"), &hlavni);
        dialog.exec();
    });
    snimekDialogu(QStringLiteral("pravidla_importu"), [&] {
        TFormPravidlaImportu dialog(hlavni.data(), &hlavni);
        dialog.exec();
    });
    zavriOkna(hlavni);

    // Service: where the database is, the update check's settings, backup and restore.
    dialog(QStringLiteral("umisteni_databaze"), PrikazyServisu::actDatabaze_Umisteni);
    dialog(QStringLiteral("aktualizace_nastaveni"), PrikazyServisu::actAktualizace_Nastaveni);
    dialog(QStringLiteral("zaloha"), PrikazyServisu::actDatabaze_Zaloha);
    dialog(QStringLiteral("obnova"), PrikazyServisu::actDatabaze_Obnoveni);

    hlavni.ukonceni();
    return g_chyba ? 1 : 0;
}
