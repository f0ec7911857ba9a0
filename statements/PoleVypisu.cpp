/*
 * Parses the fields statement formats share, above all amounts, without going through floating
 * point. castkaHalere strips currency and sign, collects the whole part digit by digit while
 * checking its groups, then the decimals, and joins them as hellers; a refusal goes through chyba,
 * which hands back the reason. vsZTextu finds a symbol in free text and passes it to normalizujVs,
 * so both give the same canonical form. The functions keep no state between calls.
 */
#include "statements/PoleVypisu.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace PoleVypisu {

namespace {

bool jeMezera(QChar znak)
{
    return znak.isSpace() || znak == QChar(0x00A0) || znak == QChar(0x202F);
}

// Drops the currency written before or after the number ("CZK", "Kč", "EUR") and blanks.
QStringView bezMeny(QStringView text)
{
    while (!text.isEmpty() && (text.front().isLetter() || jeMezera(text.front())))
        text = text.sliced(1);
    // The dot is dropped only at the end, for an abbreviation such as "Kč."; a leading one stays,
    // as it may be the decimal separator of ".50".
    while (!text.isEmpty() && (text.back().isLetter() || text.back() == u'.' || jeMezera(text.back())))
        text = text.chopped(1);
    return text;
}

std::optional<qint64> chyba(QString *duvod, const QString &text)
{
    if (duvod)
        *duvod = text;
    return std::nullopt;
}

} // namespace

std::optional<qint64> castkaHalere(QStringView vstup, bool desetinnaCarka, QString *duvod)
{
    QStringView text = bezMeny(vstup);
    if (text.isEmpty())
        return chyba(duvod, QStringLiteral("chybí částka"));
    bool zaporna = false;
    // U+2212 is the typographic minus sign. The currency is stripped again after the sign, so
    // "-CZK 12" is read as well as "CZK -12".
    if (text.front() == u'-' || text.front() == u'+' || text.front() == QChar(0x2212)) {
        zaporna = text.front() != u'+';
        text = bezMeny(text.sliced(1));
    }
    const QString nalezeno = QStringLiteral("„%1“ není částka").arg(vstup.trimmed().toString());
    const QChar desetinna = desetinnaCarka ? u',' : u'.';
    const QChar skupinova = desetinnaCarka ? u'.' : u',';

    // Written after the number, as some banks do ("1234,50-").
    if (!zaporna && !text.isEmpty() && (text.back() == u'-' || text.back() == QChar(0x2212))) {
        zaporna = true;
        text = bezMeny(text.chopped(1));
    }
    // The whole part may grow while whole * 100 + 99 still fits a qint64.
    constexpr qint64 nejvic = (std::numeric_limits<qint64>::max() - 99) / 100;
    qint64 cela = 0;
    int cislicCele = 0;
    int cislicOdOddelovace = -1; // digits since the last group separator; -1 before any
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar znak = text[i];
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value, hence the ASCII limit.
        if (znak.isDigit() && znak.unicode() < 0x80) {
            const int cislice = znak.unicode() - u'0';
            // Tested before multiplying, so that cela never overflows: it passes only if cela * 10
            // + cislice stays within nejvic.
            if (cela > (nejvic - cislice) / 10)
                return chyba(duvod, QStringLiteral("částka „%1“ je příliš velká").arg(vstup.trimmed().toString()));
            cela = cela * 10 + cislice;
            ++cislicCele;
            if (cislicOdOddelovace >= 0)
                ++cislicOdOddelovace;
        } else if (znak == skupinova || jeMezera(znak) || znak == u'\'') {
            // A separator needs a digit before it and, after an earlier separator, exactly three:
            // "1,23,456" with commas grouping is refused at the second comma.
            if (cislicCele == 0 || (cislicOdOddelovace >= 0 && cislicOdOddelovace != 3))
                return chyba(duvod, nalezeno);
            cislicOdOddelovace = 0;
        } else if (znak == desetinna) {
            break;
        } else {
            return chyba(duvod, nalezeno);
        }
    }
    // The last group has no separator after it to check it. With desetinnaCarka set, "12.50" ends
    // here with two digits counted and is refused instead of becoming 1250.
    if (cislicOdOddelovace >= 0 && cislicOdOddelovace != 3)
        return chyba(duvod, nalezeno);

    qint64 desetiny = 0;
    int cislicDesetin = 0;
    if (i < text.size()) { // at the decimal separator
        for (++i; i < text.size(); ++i) {
            const QChar znak = text[i];
            if (!znak.isDigit() || znak.unicode() >= 0x80)
                return chyba(duvod, nalezeno);
            const int cislice = znak.unicode() - u'0';
            // Further decimals may only be zeros: "1,500" with a decimal comma gives 150 hellers,
            // "1,505" is refused.
            if (cislicDesetin >= 2) {
                if (cislice != 0)
                    return chyba(duvod, QStringLiteral("částka „%1“ má víc než dvě desetinná místa")
                                                .arg(vstup.trimmed().toString()));
                continue;
            }
            desetiny = desetiny * 10 + cislice;
            ++cislicDesetin;
        }
        // Digits on one side of the separator are enough: ",50" is 50 hellers, "12," is 1200, a
        // lone "," is refused.
        if (cislicDesetin == 0 && cislicCele == 0)
            return chyba(duvod, nalezeno);
    } else if (cislicCele == 0) {
        return chyba(duvod, nalezeno);
    }
    // A single decimal means tens of hellers: "1 234,5" gives 1234 * 100 + 50 = 123450.
    if (cislicDesetin == 1)
        desetiny *= 10;
    const qint64 halere = cela * 100 + desetiny;
    return zaporna ? -halere : halere;
}

QString normalizujVs(QStringView text)
{
    const QStringView orezany = text.trimmed();
    qsizetype zacatek = 0;
    for (const QChar znak : orezany)
        if (!znak.isDigit() || znak.unicode() >= 0x80)
            return {};
    // Zeros go before the length is checked, so a symbol padded beyond ten characters still
    // passes; a text of zeros ends up empty.
    while (zacatek < orezany.size() && orezany[zacatek] == u'0')
        ++zacatek;
    const QStringView cislice = orezany.sliced(zacatek);
    if (cislice.size() > 10)
        return {};
    return cislice.toString();
}

QString vsZTextu(QStringView text)
{
    // "VS" not glued to a preceding letter, then ":" or "/" or blanks or nothing, then digits.
    static const QRegularExpression vzor(QStringLiteral("(?:^|[^A-Za-z])VS(?:[:/]\\s*|\\s*)(\\d{1,10})(?!\\d)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch shoda = vzor.match(text);
    return shoda.hasMatch() ? normalizujVs(shoda.capturedView(1)) : QString();
}

QString jednoduchyText(QStringView text)
{
    return text.toString().simplified();
}

bool jinaMena(QStringView mena)
{
    const QStringView kod = mena.trimmed();
    return !kod.isEmpty() && kod.compare(u"CZK", Qt::CaseInsensitive) != 0;
}

QString castkaVMene(qint64 halere, QStringView mena)
{
    const QLocale cesky(QLocale::Czech, QLocale::Czechia);
    // Negating as unsigned also works for the smallest qint64, whose positive value does not fit
    // the signed type. The sign is printed separately because -50 / 100 is 0 and would lose it:
    // -50 gives "-0,50".
    const quint64 velikost = halere < 0 ? quint64(0) - quint64(halere) : quint64(halere);
    return QStringLiteral("%1%2,%3 %4")
            .arg(halere < 0 ? QStringLiteral("-") : QString())
            .arg(cesky.toString(qulonglong(velikost / 100)))
            .arg(int(velikost % 100), 2, 10, QLatin1Char('0'))
            .arg(mena.trimmed().toString().toUpper());
}

} // namespace PoleVypisu
