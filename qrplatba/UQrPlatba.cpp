/*
 * Turns a payment into a QR code window that a banking app can scan. OtevriProPlatbu starts from a
 * stored payment's id and UkazZHodnot from values that a dialog still holds. Both ask
 * QrPlatba::KodProPlatbu for a result that carries either a code or a reason for its absence, and
 * hand it to ukaz. There the reason becomes a message, or the code becomes a modal TFormQrPlatba.
 * The window builds its text and picture once, in the constructor, and showing, saving and copying
 * all use that same pair.
 */
#include "qrplatba/UQrPlatba.h"

#include "data/CisloUctu.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "qrplatba/KodPlatby.h"
#include "qrplatba/KreslenyKod.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The side of the code on the screen: about 9 cm on a laptop, which a phone reads from half a
// metre; never more than half the screen's height.
int stranaKodu(const QWidget *okno)
{
    // A window without a screen falls back to the primary one, and with no screen at all a height
    // of 800 is assumed, which gives a side of 400.
    const QScreen *obrazovka = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
    const int vyska = obrazovka ? obrazovka->availableGeometry().height() : 800;
    // A usable height of 900 gives 450, while 1200 gives 600, which is cut to 520.
    return std::clamp(vyska / 2, 240, 520);
}

// Builds the HTML table shown beside the code, one row for each value that is filled.
QString popis(const QrPlatba::Spayd &kod)
{
    QStringList radky;
    const auto radek = [&radky](const QString &nazev, const QString &hodnota) {
        // An empty value adds no row, so callers below pass an empty string for whatever the
        // payment lacks. The value is escaped because the label renders rich text: a name such as
        // "A<B" would otherwise be read as a tag.
        if (!hodnota.isEmpty())
            radky << QStringLiteral("<tr><td>%1:</td><td><b>%2</b></td></tr>").arg(nazev, hodnota.toHtmlEscaped());
    };
    radek(QStringLiteral("Příjemce"), kod.prijemce);
    // The code carries an IBAN. If normalising turns it into another form, that form is shown
    // first with the IBAN in brackets; if it stays the same, it is shown once.
    const QString ceske = CisloUctu::Normalizuj(kod.ucet.iban);
    radek(QStringLiteral("Účet"), ceske == kod.ucet.iban ? ceske : ceske + QStringLiteral(" (") + kod.ucet.iban + ')');
    radek(QStringLiteral("Částka"), kod.castka ? kod.castka->textKc() : QString());
    radek(QStringLiteral("Splatnost"),
          kod.splatnost.isValid() ? kod.splatnost.toString(QStringLiteral("d.M.yyyy")) : QString());
    radek(QStringLiteral("Variabilní symbol"), kod.vs);
    radek(QStringLiteral("Specifický symbol"), kod.ss);
    radek(QStringLiteral("Konstantní symbol"), kod.ks);
    radek(QStringLiteral("Zpráva"), kod.zprava);
    return QStringLiteral("<table cellspacing=\"4\">") + radky.join(QString()) + QStringLiteral("</table>");
}

} // namespace

TFormQrPlatba::TFormQrPlatba(const QrPlatba::Spayd &kod, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormQrPlatba"));
    setWindowTitle(QStringLiteral("QR platba"));
    m_text = QrPlatba::Zapis(kod);
    // A first picture with a module size of 1 serves only to measure the code. The side is then
    // divided by its width, rounding down: 450 / 49 gives modules of 9 pixels. Whole modules keep
    // the edges sharp without rescaling. A module is never smaller than 2, and a null picture
    // gives 8 instead of a division.
    const QImage zaklad = QrPlatba::ObrazKodu(m_text, 1);
    const int strana = stranaKodu(this);
    const int modul = std::max(2, zaklad.isNull() ? 8 : strana / std::max(1, zaklad.width()));
    m_obraz = QrPlatba::ObrazKodu(m_text, modul);

    lblKod = new QLabel(this);
    lblKod->setObjectName(QStringLiteral("lblKod"));
    lblKod->setPixmap(QPixmap::fromImage(m_obraz));
    lblKod->setAccessibleName(QStringLiteral("QR kód platby"));
    lblUdaje = new QLabel(popis(kod), this);
    lblUdaje->setObjectName(QStringLiteral("lblUdaje"));
    lblUdaje->setTextFormat(Qt::RichText);
    lblUdaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *napoveda = new QLabel(QStringLiteral("Naskenujte kód v aplikaci své banky (QR platba)."), this);
    napoveda->setWordWrap(true);

    btnUlozit = new QPushButton(QStringLiteral("Uložit &obrázek"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnKopirovat = new QPushButton(QStringLiteral("&Kopírovat"), this);
    btnKopirovat->setObjectName(QStringLiteral("btnKopirovat"));
    btnZavrit = new QPushButton(QStringLiteral("&Zavřít"), this);
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    btnZavrit->setDefault(true);

    auto *vpravo = new QVBoxLayout;
    vpravo->addWidget(lblUdaje);
    vpravo->addWidget(napoveda);
    vpravo->addStretch();
    vpravo->addWidget(btnUlozit);
    vpravo->addWidget(btnKopirovat);
    vpravo->addWidget(btnZavrit);
    auto *hlavni = new QHBoxLayout(this);
    hlavni->addWidget(lblKod);
    hlavni->addLayout(vpravo);

    connect(btnUlozit, &QPushButton::clicked, this, &TFormQrPlatba::ulozit);
    connect(btnKopirovat, &QPushButton::clicked, this, &TFormQrPlatba::Kopiruj);
    connect(btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    btnZavrit->setFocus();
}

bool TFormQrPlatba::UlozObrazek(const QString &soubor)
{
    // The format is given explicitly, so the content is PNG whatever the file name ends with.
    if (m_obraz.save(soubor, "PNG"))
        return true;
    Hlasky::Upozorneni(
            QStringLiteral("Obrázek se nepodařilo uložit do souboru %1.").arg(QDir::toNativeSeparators(soubor)), this);
    return false;
}

void TFormQrPlatba::Kopiruj()
{
    // One object offers both forms, so a picture editor can paste the image and a text field the
    // code's text. The clipboard takes ownership of it, so it must not be deleted here.
    auto *data = new QMimeData;
    data->setImageData(m_obraz);
    data->setText(m_text);
    QApplication::clipboard()->setMimeData(data);
}

void TFormQrPlatba::ulozit()
{
    QString soubor = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek QR platby"),
                                                  QDir::homePath() + QStringLiteral("/qr-platba.png"),
                                                  QStringLiteral("Obrázek PNG (*.png)"));
    if (soubor.isEmpty())
        return;
    // "platba" becomes "platba.png", while "platba.PNG" is kept because letter case is ignored. An
    // empty name, meaning a cancelled dialog, has already returned above.
    if (!soubor.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        soubor += QStringLiteral(".png");
    UlozObrazek(soubor);
}

namespace {

void ukaz(const QrPlatba::VysledekKodu &v, QWidget *rodic)
{
    if (!v.kod) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("QR platba"), v.chyba, rodic);
        return;
    }
    TFormQrPlatba dlg(*v.kod, rodic);
    dlg.exec();
}

} // namespace

// Returns false on every path, also after the code was shown, because showing it changes no data.
bool UQrPlatba::OtevriProPlatbu(int id_platba)
{
    // The result is declared outside the try block so that the query is destroyed before the
    // window opens and waits for the user.
    QrPlatba::VysledekKodu v;
    try {
        Query q(FormHlavni->data().DBConnection);
        v = QrPlatba::KodProPlatbu(q, id_platba);
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se načíst platbu pro QR platbu."), e, oknoHlavni());
        return false;
    }
    ukaz(v, oknoHlavni());
    return false;
}

void UQrPlatba::UkazZHodnot(const Platby::Platba &platba, const Platby::SymbolyPlatby &symboly, QWidget *rodic)
{
    QrPlatba::VysledekKodu v;
    try {
        Query q(FormHlavni->data().DBConnection);
        q.add(QStringLiteral("SELECT smer FROM kategorie WHERE id_kategorie = :PId"));
        q.setParam(QStringLiteral("PId"), platba.id_kategorie);
        q.open();
        // A missing category or any letter other than "V" counts as not being an expense. The
        // stored letter is trimmed before the comparison.
        const bool vydaj = !q.eof() && q.field(QStringLiteral("smer")).toString().trimmed() == QLatin1String("V");
        // The query is closed here because PrijemcePlatby uses the same object next.
        q.close();
        v = QrPlatba::KodProPlatbu(platba, symboly, QrPlatba::PrijemcePlatby(q, platba.id_firma, symboly), vydaj);
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepodařilo se připravit QR platbu."), e, rodic);
        return;
    }
    ukaz(v, rodic);
}
