// Finding QR codes in what the user gives: a picture, every page of a PDF, the clipboard's
// picture. Gives the codes' texts; reading them as payments is Spayd's. No widgets.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace QrPlatba {

// A code's text and where it was found: the page of a PDF from 1, 0 for a picture.
struct NalezenyKod
{
    QString text;
    int strana = 0;
};

struct VysledekHledani
{
    QList<NalezenyKod> kody;
    // A Czech message naming the file (and page) when the file cannot be read; empty otherwise.
    QString chyba;
    bool zruseno = false;
};

// The resolution PDF pages are rendered at: a code printed 2 cm wide gets about three pixels per
// module even at the largest size a payment code takes.
inline constexpr double RozliseniStranky = 300.0;
// The most pixels a picture or a rendered page may have; a phone's photo has about 50 million.
inline constexpr qint64 NejvicePixelu = 120'000'000;
// The most pages of a PDF that are searched.
inline constexpr int NejviceStran = 1000;

// The QR codes' texts in a picture (any format; converted as needed).
QStringList KodyVObrazku(const QImage &obrazek);

// Called before each page with the page's number (from 1) and the number of pages; returning
// false cancels the search.
using PrubehHledani = std::function<bool(int strana, int pocet)>;

// Every code in a file: a PDF by its content (every page rendered), anything else as a picture.
VysledekHledani HledejVSouboru(const QString &cesta, const PrubehHledani &prubeh = {});

// A PDF page rendered as the search renders it (for comparing the search with bare decoding).
QImage VykresliStranku(const QString &cesta, int strana);

} // namespace QrPlatba
