/*
 * Sets the opening and closing balance of a statement against the book's balance on the same days
 * and words the result in Czech. Both public functions walk the two balances in the same order and
 * skip one that is not valid. They ask the caller's callback for the book's amount only when the
 * balance is in the book's own currency. One lists the amounts side by side, the other reports
 * only the differences.
 */
#include "statements/KontrolaZustatku.h"

#include "data/Formatovani.h"
#include "statements/PoleVypisu.h"

#include <QLocale>
#include <QStringList>

namespace {

QString den(const QDate &d)
{
    return QLocale(QLocale::Czech, QLocale::Czechia).toString(d, QStringLiteral("dd.MM.yyyy"));
}

QString castka(qint64 halere)
{
    return FormatujCenu(zHaleru(halere));
}

// Refers to a balance inside the caller's Vypis without copying it, so it must not outlive that
// statement.
struct Dvojice
{
    const char *nazev;
    const ZustatekVypisu &zustatek;
};

} // namespace

namespace KontrolaZustatku {

QString popis(const Vypis &vypis, const ZustatekKnihy &kniha)
{
    QStringList casti;
    for (const Dvojice &d : {Dvojice{"Počáteční zůstatek", vypis.pocatecni}, Dvojice{"konečný", vypis.konecny}}) {
        if (!d.zustatek.platny())
            continue;
        // Only the first part keeps its capital. When the opening balance is missing, "konečný"
        // comes first and is capitalised at the end.
        const QString nazev = casti.isEmpty() ? QString::fromUtf8(d.nazev) : QString::fromUtf8(d.nazev).toLower();
        if (PoleVypisu::jinaMena(d.zustatek.mena))
            casti << QStringLiteral("%1 k %2: výpis %3 (v jiné měně, nelze porovnat s knihou)")
                             .arg(nazev, den(d.zustatek.den),
                                  PoleVypisu::castkaVMene(d.zustatek.halere, d.zustatek.mena));
        else
            casti << QStringLiteral("%1 k %2: výpis %3, kniha %4")
                             .arg(nazev, den(d.zustatek.den), castka(d.zustatek.halere), castka(kniha(d.zustatek.den)));
    }
    if (casti.isEmpty())
        return QStringLiteral("Výpis zůstatky účtu neuvádí.");
    QString text = casti.join(QStringLiteral("; ")) + u'.';
    text[0] = text[0].toUpper();
    return text;
}

QString porovnani(const Vypis &vypis, const ZustatekKnihy &kniha)
{
    QStringList rozdily;
    bool nejaky = false;
    for (const Dvojice &d : {Dvojice{"Počáteční", vypis.pocatecni}, Dvojice{"Konečný", vypis.konecny}}) {
        if (!d.zustatek.platny() || PoleVypisu::jinaMena(d.zustatek.mena))
            continue;
        // Set before the amounts are compared, so that "all agree" can be told from "nothing to
        // compare", which returns an empty text.
        nejaky = true;
        const qint64 vKnize = kniha(d.zustatek.den);
        if (vKnize == d.zustatek.halere)
            continue;
        // Statement 1000000 and book 950000 hellers give a difference of 50000; a negative one
        // means the book holds more.
        rozdily << QStringLiteral("%1 zůstatek k %2 nesouhlasí: podle výpisu %3, v knize %4 (rozdíl %5).")
                           .arg(QString::fromUtf8(d.nazev), den(d.zustatek.den), castka(d.zustatek.halere),
                                castka(vKnize), castka(d.zustatek.halere - vKnize));
    }
    if (!nejaky)
        return {};
    return rozdily.isEmpty() ? QStringLiteral("Zůstatek souhlasí s výpisem.") : rozdily.join(u' ');
}

} // namespace KontrolaZustatku
