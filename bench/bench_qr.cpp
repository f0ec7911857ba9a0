// Finding the payment code on a three-page A4 invoice in PDF (the code 2 cm wide on its last
// page) through the program's finder, beside rendering the same pages with poppler at the same
// resolution and decoding them with zxing-cpp bare. Both sides warmed, then run in turn; prints
// each side's time and peak resident memory and, as the last line, "ratio X.XX": the median of
// the rounds' ratios (finder / bare).
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "qrplatba/HledaniKodu.h"
#include "qrplatba/KreslenyKod.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <poppler/qt6/poppler-qt6.h>

namespace {

constexpr int pocetBehu = 7;
const QString Kod = QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1850.00*CC:CZK*DT:20270115*"
                                   "MSG:Vodné a stočné*X-VS:2026042*RN:Vodárny Kladno*CRC32:00000000");

void napisFakturu(const QString &soubor)
{
    QPdfWriter pdf(soubor);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    QPainter p(&pdf);
    for (int strana = 1; strana <= 3; ++strana) {
        if (strana > 1)
            pdf.newPage();
        for (int radek = 0; radek < 40; ++radek)
            p.drawText(600, 600 + radek * 150,
                       QStringLiteral("Položka %1 faktury 2026042: služby, 1 850,00 Kč").arg(radek));
        if (strana == 3)
            p.drawImage(QRectF(3000, 5200, 2.0 / 2.54 * 600, 2.0 / 2.54 * 600), QrPlatba::ObrazKodu(Kod, 4));
    }
}

int holeHledani(const QString &soubor)
{
    const std::unique_ptr<Poppler::Document> dokument = Poppler::Document::load(soubor);
    int nalezeno = 0;
    for (int i = 0; i < dokument->numPages(); ++i) {
        const QImage obraz = dokument->page(i)->renderToImage(QrPlatba::RozliseniStranky, QrPlatba::RozliseniStranky);
        const ZXing::ImageView pohled(obraz.constBits(), obraz.width(), obraz.height(), ZXing::ImageFormat::BGRX,
                                      int(obraz.bytesPerLine()));
        nalezeno += int(
                ZXing::ReadBarcodes(pohled, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode)).size());
    }
    return nalezeno;
}

double spickaMb(const std::function<void()> &beh)
{
    SpickaPameti spicka;
    beh();
    return spicka.pridanoMb();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QGuiApplication app(argc, argv);
    const QString soubor = prostredi.slozka() + QStringLiteral("/faktura.pdf");
    napisFakturu(soubor);

    const auto program = [&] {
        const QrPlatba::VysledekHledani v = QrPlatba::HledejVSouboru(soubor);
        if (v.kody.size() != 1 || v.kody.first().text != Kod)
            selhani(QStringLiteral("The finder did not find the code: %1").arg(v.chyba));
    };
    const auto holy = [&] {
        if (holeHledani(soubor) != 1)
            selhani(QStringLiteral("Bare decoding did not find the code"));
    };
    program();
    holy();
    const double spickaProgram = spickaMb(program);
    const double spickaHoly = spickaMb(holy);
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, {MerenyBeh{{}, program}, MerenyBeh{{}, holy}});
    std::printf("three A4 pages at %.0f dpi, the code 2 cm wide on the third\n", QrPlatba::RozliseniStranky);
    std::printf("finder HledejVSouboru: %s\n", qPrintable(vysledky.at(0).popis()));
    std::printf("bare poppler + zxing-cpp: %s\n", qPrintable(vysledky.at(1).popis()));
    std::printf("peak_mb finder %.1f, bare %.1f\n", spickaProgram, spickaHoly);
    std::printf("goal: ratio <= 1.30\n");
    std::printf("ratio %.2f\n", medianPomeru(vysledky.at(0), vysledky.at(1)));
    return 0;
}
