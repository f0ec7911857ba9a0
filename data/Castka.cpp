/*
 * Turns typed text and driver doubles into a count of hellers, and that count back into display
 * text. Typed text enters through the locale overload, which evens out the separators, and then
 * the character parser does its arithmetic on integers. An unreadable text gives an empty
 * optional, whereas an oversized number still gives an amount.
 */
#include "data/Castka.h"

#include "data/Formatovani.h"

#include <QLocale>

namespace {

// More whole digits than this are beyond any column: the amount saturates there.
constexpr int MaxCelychCislic = 15;
// Fifteen crown digits, 99 hellers and one more from rounding reach exactly this value, so
// saturated amounts never sort below parsed ones.
constexpr qint64 Nasycena = 100'000'000'000'000'000; // 10^15 crowns in hellers

bool jeCislice(QChar ch)
{
    return ch.unicode() >= u'0' && ch.unicode() <= u'9';
}

bool jeMezera(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QChar(0x00A0) || ch == QChar(0x202F);
}

} // namespace

Castka Castka::zDouble(double hodnota)
{
    return Castka(naHalere(hodnota));
}

std::optional<Castka> Castka::zTextu(const QString &text, QChar desetinna, QChar skupiny)
{
    int i = 0;
    const bool zaporna = text.startsWith(QLatin1Char('-'));
    if (zaporna)
        i = 1;
    QString cele;
    QString desetinne;
    bool zaCarkou = false;
    // Group separators are skipped after the first whole digit without counting groups of three:
    // "12 34" with a space separator reads as 1234.
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (jeCislice(ch))
            (zaCarkou ? desetinne : cele) += ch;
        else if (ch == desetinna && !zaCarkou)
            zaCarkou = true;
        else if (!skupiny.isNull() && ch == skupiny && !zaCarkou && !cele.isEmpty())
            continue;
        else
            return std::nullopt;
    }
    if (cele.isEmpty() && desetinne.isEmpty())
        return std::nullopt;
    // Leading zeros must not count towards the digit limit.
    while (cele.startsWith(QLatin1Char('0')))
        cele.remove(0, 1);
    qint64 halere = Nasycena;
    if (cele.size() <= MaxCelychCislic) {
        halere = cele.isEmpty() ? 0 : cele.toLongLong() * 100;
        // Padding on the right makes "5" 50 hellers, not 5. For 1,995 these two digits give 199
        // and the third carries it to 200.
        const QString setiny = (desetinne.left(2) + QStringLiteral("00")).left(2);
        halere += setiny.toLongLong();
        // The first digit beyond the hellers decides: 5 and above is at least half a heller.
        if (desetinne.size() > 2 && desetinne.at(2) >= QLatin1Char('5'))
            ++halere;
    }
    return Castka(zaporna ? -halere : halere);
}

std::optional<Castka> Castka::zTextu(const QString &text, const QLocale &locale)
{
    const QString desetinna = locale.decimalPoint();
    const QString skupiny = locale.groupSeparator();
    if (desetinna.size() != 1 || skupiny.size() > 1)
        return std::nullopt;
    QString upraveny = text.trimmed();
    // A group separator that is a space is typed as any space.
    if (skupiny.size() == 1 && jeMezera(skupiny.at(0))) {
        for (QChar &ch : upraveny) {
            if (jeMezera(ch))
                ch = skupiny.at(0);
        }
    }
    return zTextu(upraveny, desetinna.at(0), skupiny.isEmpty() ? QChar() : skupiny.at(0));
}

double Castka::naDouble() const
{
    return ::zHaleru(m_halere);
}

QString Castka::text(const QLocale &locale) const
{
    // The sign is set apart because -50 hellers have 0 crowns, which would lose it, and the
    // remainder would print as -50.
    const qint64 absolutni = m_halere < 0 ? -m_halere : m_halere;
    QString vysledek = locale.toString(qlonglong(absolutni / 100)) + locale.decimalPoint()
                       + QStringLiteral("%1").arg(absolutni % 100, 2, 10, QLatin1Char('0'));
    if (m_halere < 0)
        vysledek.prepend(locale.negativeSign());
    return vysledek;
}

QString Castka::textKc() const
{
    return text(QLocale(QLocale::Czech, QLocale::Czechia)) + QStringLiteral(" Kč");
}
