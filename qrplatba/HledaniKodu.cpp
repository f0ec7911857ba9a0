/*
 * Finds the QR codes in a file or picture and returns their texts. HledejVSouboru picks the path
 * by the file's content: a PDF has its pages rendered one after another, anything else is read as
 * a picture, and both end in KodyVObrazku, which brings the image into a pixel layout ZXing reads.
 * Failures come back as a message in the result, next to the codes found before them.
 */
#include "qrplatba/HledaniKodu.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

// The codes' texts as UTF-8 (the library's coming default).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <poppler/qt6/poppler-qt6.h>

#include <cmath>

namespace QrPlatba {

namespace {

QString nazev(const QString &cesta)
{
    return QFileInfo(cesta).fileName();
}

// Goes by content, so a PDF with a wrong extension is still recognised. The mark may stand
// anywhere in the first 1024 bytes. A file that cannot be opened counts as no PDF, and the picture
// path then reports it.
bool jePdf(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) && f.read(1024).contains("%PDF-");
}

// The resolution of a page: the usual one, lowered for a page so large that it would take more
// pixels than a picture may have.
double rozliseni(const QSizeF &bodu)
{
    // Page sizes come in points, 72 to an inch: an A4 page of 595 × 842 points gives about 2479 ×
    // 3508, or 8.7 million pixels.
    const double pixelu = bodu.width() / 72.0 * RozliseniStranky * bodu.height() / 72.0 * RozliseniStranky;
    if (pixelu <= double(NejvicePixelu) || pixelu <= 0)
        return RozliseniStranky;
    // Pixels grow with the square of the resolution, hence the root: a page that would take 480
    // million is scaled by sqrt(120/480) = 0.5 and rendered at 150.
    return RozliseniStranky * std::sqrt(double(NejvicePixelu) / pixelu);
}

// `index` counts from 0, unlike the page numbers shown to the user. The result can be null, so
// callers check it.
std::unique_ptr<Poppler::Page> stranka(const Poppler::Document &dokument, int index)
{
    return dokument.page(index);
}

VysledekHledani hledejVPdf(const QString &cesta, const PrubehHledani &prubeh)
{
    VysledekHledani v;
    std::unique_ptr<Poppler::Document> dokument = Poppler::Document::load(cesta);
    if (!dokument) {
        v.chyba = QStringLiteral("Soubor %1 není čitelný dokument PDF.").arg(nazev(cesta));
        return v;
    }
    // A locked document loads without an error, so it has to be caught here, before its pages are
    // used.
    if (dokument->isLocked()) {
        v.chyba = QStringLiteral("Dokument %1 je chráněný heslem; otevřete ho bez hesla nebo uložte stránku s kódem "
                                 "jako obrázek.")
                          .arg(nazev(cesta));
        return v;
    }
    const int pocet = dokument->numPages();
    if (pocet <= 0) {
        v.chyba = QStringLiteral("Dokument %1 nemá žádnou stránku.").arg(nazev(cesta));
        return v;
    }
    if (pocet > NejviceStran) {
        v.chyba = QStringLiteral("Dokument %1 má %2 stran; program prohledá nejvýše %3.")
                          .arg(nazev(cesta))
                          .arg(pocet)
                          .arg(NejviceStran);
        return v;
    }
    for (int i = 0; i < pocet; ++i) {
        // Asked before the page is rendered, so cancelling does not wait for it. Codes of the
        // earlier pages stay in the result.
        if (prubeh && !prubeh(i + 1, pocet)) {
            v.zruseno = true;
            return v;
        }
        const std::unique_ptr<Poppler::Page> s = stranka(*dokument, i);
        // A missing page and a failed rendering both give a null image, which ends the search
        // instead of passing for a page without codes.
        const QImage obraz = s ? s->renderToImage(rozliseni(s->pageSizeF()), rozliseni(s->pageSizeF())) : QImage();
        if (obraz.isNull()) {
            v.chyba = QStringLiteral("Stranu %1 dokumentu %2 se nepodařilo vykreslit.").arg(i + 1).arg(nazev(cesta));
            return v;
        }
        // Repeated texts are dropped within one page only; the same code on two pages is listed
        // twice.
        for (const QString &text : KodyVObrazku(obraz))
            v.kody.append({text, i + 1});
    }
    return v;
}

VysledekHledani hledejVObrazku(const QString &cesta)
{
    VysledekHledani v;
    QImageReader ctecka(cesta);
    if (!ctecka.canRead()) {
        v.chyba = QStringLiteral("Soubor %1 není obrázek ani dokument PDF, ve kterém by program hledal kód.")
                          .arg(nazev(cesta));
        return v;
    }
    const QSize velikost = ctecka.size();
    // Checked before the pixels are decoded, so an oversized picture is refused early. The product
    // is 64-bit because 50 000 × 50 000 overflows an int. A format that does not tell its size
    // skips this check.
    if (velikost.isValid() && qint64(velikost.width()) * velikost.height() > NejvicePixelu) {
        v.chyba = QStringLiteral("Obrázek %1 je příliš velký (%2 × %3 bodů); zmenšete ho nebo vyřízněte kód.")
                          .arg(nazev(cesta))
                          .arg(velikost.width())
                          .arg(velikost.height());
        return v;
    }
    ctecka.setAutoTransform(true);
    const QImage obraz = ctecka.read();
    if (obraz.isNull()) {
        v.chyba = QStringLiteral("Obrázek %1 se nepodařilo načíst (%2).").arg(nazev(cesta), ctecka.errorString());
        return v;
    }
    for (const QString &text : KodyVObrazku(obraz))
        v.kody.append({text, 0});
    return v;
}

} // namespace

QStringList KodyVObrazku(const QImage &obrazek)
{
    QImage obraz = obrazek;
    ZXing::ImageFormat format = ZXing::ImageFormat::None;
    switch (obraz.format()) {
    case QImage::Format_Grayscale8:
        format = ZXing::ImageFormat::Lum;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // Qt keeps these pixels as 32-bit integers 0xAARRGGBB, so their byte order in memory
        // depends on the machine, while ZXing's formats name the bytes as they lie.
        format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB;
        break;
    default:
        // A null picture lands here too, stays null and gives an empty list below.
        obraz = obraz.convertToFormat(QImage::Format_Grayscale8);
        format = ZXing::ImageFormat::Lum;
        break;
    }
    if (obraz.isNull())
        return {};
    // A transparent background (a code pasted from a drawing program) reads as black: put it on white.
    if (obraz.hasAlphaChannel()) {
        QImage bile(obraz.size(), QImage::Format_RGB32);
        bile.fill(Qt::white);
        {
            // The inner block ends the painter before `bile` is assigned on; an image should not
            // be shared while it is being painted.
            QPainter malir(&bile);
            malir.drawImage(0, 0, obraz);
        }
        obraz = bile;
        format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB;
    }
    // The view copies nothing: `obraz` must stay alive and unchanged until the reading is done.
    // The line length is passed because Qt pads rows to 4 bytes: a grey row of 10 pixels takes 12.
    const ZXing::ImageView pohled(obraz.constBits(), obraz.width(), obraz.height(), format, int(obraz.bytesPerLine()));
    const ZXing::DecodeHints rady
            = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setTryRotate(true);
    QStringList texty;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(pohled, rady)) {
        if (!r.isValid())
            continue;
        // fromStdString expects UTF-8, which ZX_USE_UTF8 above makes text() return.
        const QString text = QString::fromStdString(r.text());
        if (!texty.contains(text))
            texty << text;
    }
    return texty;
}

VysledekHledani HledejVSouboru(const QString &cesta, const PrubehHledani &prubeh)
{
    if (!QFileInfo(cesta).isFile()) {
        VysledekHledani v;
        v.chyba = QStringLiteral("Soubor %1 neexistuje nebo není čitelný.").arg(cesta);
        return v;
    }
    // Only the PDF path reports progress; a picture is read without calling `prubeh`.
    return jePdf(cesta) ? hledejVPdf(cesta, prubeh) : hledejVObrazku(cesta);
}

// Takes the page number from 1 and uses the same resolution rule as the search. Any failure gives
// a null image, without a reason.
QImage VykresliStranku(const QString &cesta, int strana)
{
    std::unique_ptr<Poppler::Document> dokument = Poppler::Document::load(cesta);
    if (!dokument || dokument->isLocked())
        return {};
    const std::unique_ptr<Poppler::Page> s = stranka(*dokument, strana - 1);
    return s ? s->renderToImage(rozliseni(s->pageSizeF()), rozliseni(s->pageSizeF())) : QImage();
}

} // namespace QrPlatba
