/*
 * Leads the user from a QR code to a saved payment. Spust asks for the source and calls ZeSouboru
 * or ZeSchranky, which collect the codes and pass them to ZKodu; that one picks a payment code,
 * reads it, has Navrhni build a proposal, settles the company and opens the payment dialog. The
 * new key travels back by reference through the whole chain, and Spust refreshes the overview only
 * after a true result. The database is reached through FormHlavni, which must exist by then.
 */
#include "qrplatba/UPlatbaZQr.h"

#include "data/CisloUctu.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbyPrehled.h"
#include "qrplatba/KodPlatby.h"
#include "qrplatba/Spayd.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

// The buttons are children of the dialog, so Qt deletes them with it. A source button stores its
// choice before accept() closes the dialog, while Zpět leaves m_zdroj at Zadny.
TFormZdrojQr::TFormZdrojQr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormZdrojQr"));
    setWindowTitle(QStringLiteral("Platba z QR kódu"));
    auto *l = new QVBoxLayout(this);
    auto *popis = new QLabel(QStringLiteral("Odkud má program QR platbu přečíst?\nZe souboru: obrázek (PNG, JPEG) nebo "
                                            "faktura v PDF.\nZe schránky: zkopírovaný obrázek kódu nebo jeho text."),
                             this);
    l->addWidget(popis);
    btnSoubor = new QPushButton(QStringLiteral("Ze &souboru…"), this);
    btnSoubor->setObjectName(QStringLiteral("btnSoubor"));
    btnSchranka = new QPushButton(QStringLiteral("Ze s&chránky"), this);
    btnSchranka->setObjectName(QStringLiteral("btnSchranka"));
    btnZpet = new QPushButton(QStringLiteral("Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    for (QPushButton *b : {btnSoubor, btnSchranka, btnZpet})
        l->addWidget(b);
    btnSoubor->setDefault(true);
    connect(btnSoubor, &QPushButton::clicked, this, [this] {
        m_zdroj = Soubor;
        accept();
    });
    connect(btnSchranka, &QPushButton::clicked, this, [this] {
        m_zdroj = Schranka;
        accept();
    });
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

const QString Titulek = QStringLiteral("Platba z QR kódu");

void oznam(const QString &text)
{
    obnovVychoziKurzor();
    Hlasky::Oznameni(QStringLiteral("W"), Titulek, text, oknoHlavni());
}

// Lets a place such as "v souboru faktura.pdf" open a sentence; an empty text stays empty.
QString velkym(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1);
}

// Pages count from one, and zero stands for a source without pages, such as the clipboard. Page 2
// gives "v souboru faktura.pdf (strana 2)".
QString kde(const QString &puvod, int strana)
{
    return strana > 0 ? QStringLiteral("%1 (strana %2)").arg(puvod).arg(strana) : puvod;
}

// Builds one line of the choice from the fields that are filled in. A code that Precti refuses
// still gets a line, so the user can pick it and learn the reason from ZKodu.
QString popisKodu(const QrPlatba::NalezenyKod &k)
{
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(k.text);
    QString text;
    if (c.platba) {
        QStringList casti;
        if (c.platba->castka)
            casti << c.platba->castka->textKc();
        if (!c.platba->vs.isEmpty())
            casti << QStringLiteral("VS %1").arg(c.platba->vs);
        if (!c.platba->prijemce.isEmpty())
            casti << c.platba->prijemce;
        casti << CisloUctu::Normalizuj(c.platba->ucet.iban);
        text = casti.join(QStringLiteral(", "));
    } else {
        text = QStringLiteral("nečitelná platba");
    }
    return k.strana > 0 ? QStringLiteral("Strana %1: %2").arg(k.strana).arg(text) : text;
}

// The company of the code, or a new one made with the code's name and account when the user
// agrees; false when the user declined (the payment then goes without a company).
std::optional<int> firmaNavrhu(const QrPlatba::NavrhPlatby &navrh)
{
    if (navrh.id_firma)
        return navrh.id_firma;
    // A code without a name lends its account as the company's name.
    const QString nazev = navrh.nazevFirmy.isEmpty() ? navrh.symboly.protiucet : navrh.nazevFirmy;
    if (!Hlasky::Otazka(
                Titulek,
                QStringLiteral("Firma „%1“ s účtem %2 v knize není. Založit ji?").arg(nazev, navrh.symboly.protiucet),
                oknoHlavni()))
        return std::nullopt;
    Databaze &db = FormHlavni->data();
    try {
        Query q(db.DBConnection);
        const int id = QrPlatba::ZalozFirmu(q, nazev, navrh.symboly.protiucet);
        // Committed before the payment dialog opens, so the new company does not depend on the
        // payment being saved.
        db.DBConnection.commit();
        return id;
    } catch (const std::exception &e) {
        // A failing rollback is swallowed so that the message below still tells the first error;
        // the payment then goes on without a company.
        try {
            db.DBConnection.rollback();
        } catch (const DbError &) { }
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se založit firmu."), e, oknoHlavni());
        return std::nullopt;
    }
}

} // namespace

bool UPlatbaZQr::ZKodu(const QList<QrPlatba::NalezenyKod> &kody, const QString &puvod, int &id)
{
    QList<QrPlatba::NalezenyKod> platebni;
    for (const QrPlatba::NalezenyKod &k : kody) {
        if (QrPlatba::JePlatebniKod(k.text))
            platebni << k;
    }
    if (platebni.isEmpty()) {
        // Two causes get two messages: no code was found, or the codes found hold something else,
        // and then the first is quoted up to 60 characters.
        if (kody.isEmpty())
            oznam(QStringLiteral("%1 program nenašel žádný QR kód. Zkuste obrázek s větším nebo ostřejším kódem.")
                          .arg(velkym(puvod)));
        else
            oznam(QStringLiteral("Kód %1 není QR platba (obsahuje „%2“).")
                          .arg(kde(puvod, kody.first().strana), kody.first().text.left(60)));
        return false;
    }
    QrPlatba::NalezenyKod vybrany = platebni.first();
    if (platebni.size() > 1) {
        QStringList polozky;
        for (const QrPlatba::NalezenyKod &k : platebni)
            polozky << popisKodu(k);
        bool ok = false;
        const QString volba = QInputDialog::getItem(
                oknoHlavni(), Titulek,
                QStringLiteral("Program našel %1 %2 QR plateb. Kterou zapsat?").arg(puvod).arg(platebni.size()),
                polozky, 0, false, &ok);
        if (!ok)
            return false;
        // getItem returns the chosen text, not its position, so the line is looked up again; max
        // keeps a result of -1 from reaching at().
        vybrany = platebni.at(std::max<qsizetype>(0, polozky.indexOf(volba)));
    }
    const QrPlatba::CteniSpayd cteni = QrPlatba::Precti(vybrany.text);
    if (!cteni.platba) {
        oznam(QStringLiteral("QR platbu %1 nelze přečíst: %2").arg(kde(puvod, vybrany.strana), cteni.chyba));
        return false;
    }
    QrPlatba::VysledekNavrhu navrh;
    // A thrown error and a refusal are told apart: the first ends in ChybaOperace, the second
    // comes back as an empty proposal with its reason.
    try {
        Query q(FormHlavni->data().DBConnection);
        navrh = QrPlatba::Navrhni(q, *cteni.platba, QDate::currentDate());
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se připravit platbu z QR kódu."), e, oknoHlavni());
        return false;
    }
    if (!navrh.navrh) {
        oznam(QStringLiteral("QR platbu %1 nelze zapsat: %2").arg(kde(puvod, vybrany.strana), navrh.chyba));
        return false;
    }
    Platby::Platba platba = navrh.navrh->platba;
    platba.id_firma = firmaNavrhu(*navrh.navrh);
    return UPlatba::OtevriNovyVyplneny(platba, navrh.navrh->symboly, id);
}

bool UPlatbaZQr::ZeSouboru(const QString &cesta, int &id)
{
    QProgressDialog prubeh(QStringLiteral("Hledám QR kód v %1…").arg(QFileInfo(cesta).fileName()),
                           QStringLiteral("Zrušit"), 0, 1, oknoHlavni());
    prubeh.setWindowTitle(Titulek);
    prubeh.setWindowModality(Qt::WindowModal);
    prubeh.setMinimumDuration(500);
    // The callback sets the value to the pages already finished, so page 1 of 3 shows 0 of 3.
    // processEvents lets a click on "Zrušit" arrive, and returning false asks the search to stop.
    const QrPlatba::VysledekHledani v = QrPlatba::HledejVSouboru(cesta, [&prubeh](int strana, int pocet) {
        prubeh.setMaximum(pocet);
        prubeh.setValue(strana - 1);
        prubeh.setLabelText(QStringLiteral("Hledám QR kód: strana %1 z %2…").arg(strana).arg(pocet));
        QApplication::processEvents();
        return !prubeh.wasCanceled();
    });
    // Hides the progress window before a message or the choice of codes appears.
    prubeh.reset();
    if (v.zruseno)
        return false;
    if (!v.chyba.isEmpty()) {
        oznam(v.chyba);
        return false;
    }
    return ZKodu(v.kody, QStringLiteral("v souboru %1").arg(QFileInfo(cesta).fileName()), id);
}

bool UPlatbaZQr::ZeSchranky(int &id)
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QString puvod = QStringLiteral("ve schránce");
    // A picture wins over text: when the clipboard holds both, the text is not tried even if the
    // picture has no payment code.
    if (data && data->hasImage()) {
        const QImage obraz = qvariant_cast<QImage>(data->imageData());
        QList<QrPlatba::NalezenyKod> kody;
        for (const QString &text : QrPlatba::KodyVObrazku(obraz))
            kody.append({text, 0});
        return ZKodu(kody, puvod, id);
    }
    const QString text = data ? data->text().trimmed() : QString();
    // Text is passed on only with the "SPD*" header, so ordinary copied text gets the general
    // message below.
    if (QrPlatba::JePlatebniKod(text))
        return ZKodu({{text, 0}}, puvod, id);
    oznam(QStringLiteral("Ve schránce není obrázek s QR kódem ani text QR platby (SPD*…)."));
    return false;
}

void UPlatbaZQr::Spust()
{
    TFormZdrojQr volba(oknoHlavni());
    if (volba.exec() != QDialog::Accepted)
        return;
    int id = -1;
    bool ulozeno = false;
    if (volba.zdroj() == TFormZdrojQr::Schranka) {
        ulozeno = ZeSchranky(id);
    } else {
        const QString soubor = QFileDialog::getOpenFileName(
                oknoHlavni(), QStringLiteral("Faktura nebo obrázek s QR platbou"), QDir::homePath(),
                QStringLiteral("Faktury a obrázky (*.pdf *.png *.jpg *.jpeg);;Všechny soubory (*)"));
        if (soubor.isEmpty())
            return;
        ulozeno = ZeSouboru(soubor, id);
    }
    // The dialogs above ran their own event loops, so the main window is checked before use. The
    // new key is handed to the overview's refresh.
    if (ulozeno && FormHlavni) {
        TFormPlatbyPrehled *prehled = FormHlavni->otevriPrehled<TFormPlatbyPrehled>();
        prehled->SQL_Refresh(id);
    }
}
