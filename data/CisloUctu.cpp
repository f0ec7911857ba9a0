/*
 * Reads account numbers in two shapes, the Czech one with a slash and the IBAN, and converts
 * between them. Normalizuj, Chyba and NaIban try the Czech shape first; no text fits both, since
 * an IBAN has no slash. Shape and check digits are separate matters: Normalizuj, NaIban and
 * ProZobrazeni accept a text by its shape alone, while Chyba and IbanPlatny also test the check
 * digits.
 */
#include "data/CisloUctu.h"

#include <QRegularExpression>

namespace CisloUctu {

namespace {

// The weights of the Czech check of a prefix and a number, from the right.
bool vahyCeskeKontroly(const QString &cislice)
{
    // Ten weights allow at most ten digits, which rozeberCeske ensures for both parts. For 19 the
    // sum is 9*1 + 1*2 = 11, divisible by 11, so it passes.
    static const int vahy[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int soucet = 0;
    const qsizetype n = cislice.size();
    for (qsizetype i = 0; i < n; ++i)
        soucet += cislice.at(n - 1 - i).digitValue() * vahy[i];
    return soucet % 11 == 0;
}

// Stops before the last digit, so "000" becomes "0" and not an empty text.
QString bezNul(const QString &cislice)
{
    qsizetype i = 0;
    while (i < cislice.size() - 1 && cislice.at(i) == QLatin1Char('0'))
        ++i;
    return cislice.mid(i);
}

struct CeskeCislo
{
    QString predcisli;
    QString cislo;
    QString banka;
};

// On false the fields of c may already be partly filled; use them only after true.
bool rozeberCeske(const QString &text, CeskeCislo *c)
{
    static const QRegularExpression vzor(QStringLiteral("^(?:(\\d{1,6})-)?(\\d{1,16})/(\\d{4})$"));
    const QRegularExpressionMatch m = vzor.match(text);
    if (!m.hasMatch())
        return false;
    c->predcisli = m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1);
    c->cislo = m.captured(2);
    c->banka = m.captured(3);
    // Statements give prefix and number as one field of up to 16 digits.
    if (c->cislo.size() > 10) {
        if (!m.captured(1).isEmpty())
            return false;
        // The last ten digits are the number: 0000192000145399 splits into 000019 and 2000145399.
        c->predcisli = c->cislo.left(c->cislo.size() - 10);
        c->cislo = c->cislo.right(10);
    }
    return true;
}

// Tests the shape only, 14 to 34 characters once blanks are gone; an empty result means no IBAN.
QString iban(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t = t.toUpper();
    static const QRegularExpression vzor(QStringLiteral("^[A-Z]{2}\\d{2}[A-Z0-9]{10,30}$"));
    return vzor.match(t).hasMatch() ? t : QString();
}

// The remainder by 97 of an IBAN's digits with its first four characters moved to its end and
// its letters counted as 10..35.
int zbytekIban(const QString &iban)
{
    const QString prehozeny = iban.mid(4) + iban.left(4);
    int zbytek = 0;
    for (const QChar ch : prehozeny) {
        const int hodnota = ch.isDigit() ? ch.digitValue() : ch.unicode() - 'A' + 10;
        // The whole number would overflow an integer, so only the remainder is carried on. A
        // letter adds two decimal digits, hence the 100.
        zbytek = (hodnota >= 10 ? zbytek * 100 : zbytek * 10) + hodnota;
        zbytek %= 97;
    }
    return zbytek;
}

bool ibanPlatny(const QString &iban)
{
    return zbytekIban(iban) == 1;
}

QString ceskaForma(const CeskeCislo &c)
{
    const QString predcisli = bezNul(c.predcisli);
    return (predcisli == QLatin1String("0") ? QString() : predcisli + QLatin1Char('-')) + bezNul(c.cislo)
           + QLatin1Char('/') + c.banka;
}

} // namespace

QString Normalizuj(const QString &text)
{
    QString t = text.trimmed();
    CeskeCislo c;
    if (rozeberCeske(t.remove(QLatin1Char(' ')), &c))
        return ceskaForma(c);
    const QString i = iban(text);
    if (i.isEmpty())
        return {};
    // CZkk BBBB PPPPPP NNNNNNNNNN: bank, prefix and number of the Czech form.
    if (i.startsWith(QLatin1String("CZ")) && i.size() == 24)
        return ceskaForma({i.mid(8, 6), i.mid(14, 10), i.mid(4, 4)});
    return i;
}

QString Chyba(const QString &text)
{
    QString t = text.trimmed();
    CeskeCislo c;
    if (rozeberCeske(t.remove(QLatin1Char(' ')), &c)) {
        if (!vahyCeskeKontroly(c.predcisli) || !vahyCeskeKontroly(c.cislo))
            return QStringLiteral("Číslo účtu %1 nemá správné kontrolní číslice (překlep?).").arg(text.trimmed());
        return {};
    }
    const QString i = iban(text);
    if (!i.isEmpty())
        return ibanPlatny(i) ? QString()
                             : QStringLiteral("IBAN %1 nemá správné kontrolní číslice (překlep?).").arg(text.trimmed());
    return QStringLiteral("Číslo účtu zadejte jako předčíslí-číslo/kód banky (např. 19-2000145399/0800) nebo jako "
                          "IBAN (např. CZ65 0800 0000 1920 0014 5399).");
}

QString NaIban(const QString &text)
{
    QString t = text.trimmed();
    CeskeCislo c;
    if (!rozeberCeske(t.remove(QLatin1Char(' ')), &c))
        return iban(text);
    const QString bban
            = c.banka + c.predcisli.rightJustified(6, QLatin1Char('0')) + c.cislo.rightJustified(10, QLatin1Char('0'));
    // With 00 in place of the check digits, 98 minus the remainder brings the finished IBAN to
    // remainder 1. For 19-2000145399/0800 the remainder is 33, which gives 65; results below 10
    // get a leading zero.
    const int kontrola = 98 - zbytekIban(QStringLiteral("CZ00") + bban);
    return QStringLiteral("CZ") + QString::number(kontrola).rightJustified(2, QLatin1Char('0')) + bban;
}

bool IbanPlatny(const QString &text)
{
    const QString i = iban(text);
    return !i.isEmpty() && ibanPlatny(i);
}

QString ProZobrazeni(const QString &text)
{
    const QString i = iban(text);
    if (i.isEmpty())
        return text.trimmed();
    QString vysledek;
    vysledek.reserve(i.size() + i.size() / 4);
    for (qsizetype j = 0; j < i.size(); j += 4) {
        if (j > 0)
            vysledek.append(QLatin1Char(' '));
        // The last group is simply shorter when the length is not a multiple of four.
        vysledek.append(QStringView(i).mid(j, 4));
    }
    return vysledek;
}

} // namespace CisloUctu
