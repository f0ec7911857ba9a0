/*
 * Turns payment descriptor text into a Spayd and back. Precti splits the text at '*', decodes each
 * value and hands it to nactiPole, which checks its form and fills the matching member; the first
 * error ends the reading with a message in Czech. Zapis goes the other way and appends the
 * checksum. Both use KontrolniSoucet over the still encoded values, so the sum covers the same
 * form of the text in either direction.
 */
#include "qrplatba/Spayd.h"

#include "data/CisloUctu.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cctype>

namespace QrPlatba {

namespace {

const QString Hlavicka = QStringLiteral("SPD*1.0*");

// Table-driven CRC-32 in its reflected form. The register starts with all bits set and is inverted
// at the end; both belong to the standard sum, and without them the codes of other programs would
// stop matching. The ASCII text "123456789" gives CBF43926.
quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> tabulka = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : data)
        c = tabulka[(c ^ quint8(b)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// '*' separates the fields and '%' starts an escape: both are escaped inside a value.
QString zakoduj(const QString &hodnota)
{
    QString v = hodnota;
    // The percent sign goes first, otherwise the '%' of a fresh "%2A" would be escaped again.
    // "5*10%" becomes "5*10%25" and then "5%2A10%25".
    v.replace(QLatin1Char('%'), QLatin1String("%25"));
    v.replace(QLatin1Char('*'), QLatin1String("%2A"));
    return v;
}

// A value's escapes as UTF-8 bytes; nullopt when they make no UTF-8 text or an escape is broken.
std::optional<QString> dekoduj(const QString &hodnota)
{
    if (!hodnota.contains(QLatin1Char('%')))
        return hodnota;
    const QByteArray bajty = hodnota.toUtf8();
    QByteArray vysledek;
    for (qsizetype i = 0; i < bajty.size(); ++i) {
        if (bajty.at(i) != '%') {
            vysledek.append(bajty.at(i));
            continue;
        }
        bool ok = false;
        // A '%' with fewer than two bytes after it leaves ok false, and the test below then stops
        // before at() could read past the end. The digit checks are needed because toInt alone
        // would also accept a sign, as in "+5".
        const int kod = i + 2 < bajty.size() ? bajty.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (!ok || !std::isxdigit(quint8(bajty.at(i + 1))) || !std::isxdigit(quint8(bajty.at(i + 2))))
            return std::nullopt;
        vysledek.append(char(kod));
        i += 2;
    }
    const QString text = QString::fromUtf8(vysledek);
    // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so finding that character is taken
    // as a sign of broken UTF-8.
    if (text.contains(QChar::ReplacementCharacter) || text.toUtf8() != vysledek)
        return std::nullopt;
    return text;
}

bool odpovida(const QString &vzor, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(vzor)).match(text).hasMatch();
}

// Splits "IBAN+BIC" at the first plus and checks the form before the check digits. Only the IBAN
// is put in capitals, spaces are refused, and an empty BIC, even after a plus, counts as none.
std::optional<UcetPlatby> ucet(const QString &hodnota, QString *chyba)
{
    const qsizetype plus = hodnota.indexOf(QLatin1Char('+'));
    UcetPlatby u{plus < 0 ? hodnota : hodnota.left(plus), plus < 0 ? QString() : hodnota.mid(plus + 1)};
    u.iban = u.iban.toUpper();
    if (!odpovida(QStringLiteral("[A-Z]{2}\\d{2}[A-Z0-9]{1,30}"), u.iban)) {
        *chyba = QStringLiteral("Účet %1 v kódu není IBAN.").arg(hodnota);
        return std::nullopt;
    }
    if (!CisloUctu::IbanPlatny(u.iban)) {
        *chyba = QStringLiteral("IBAN %1 v kódu nemá správné kontrolní číslice.").arg(u.iban);
        return std::nullopt;
    }
    if (!u.bic.isEmpty() && !odpovida(QStringLiteral("[A-Z0-9]{8}([A-Z0-9]{3})?"), u.bic)) {
        *chyba = QStringLiteral("Kód banky (BIC) %1 v kódu není platný.").arg(u.bic);
        return std::nullopt;
    }
    return u;
}

QString textUctu(const UcetPlatby &u)
{
    return u.bic.isEmpty() ? u.iban : u.iban + QLatin1Char('+') + u.bic;
}

// Reads one known field into the descriptor; false with the reason for a value of a wrong form.
bool nactiPole(Spayd &p, const QString &klic, const QString &v, QString *chyba)
{
    // The digits stay text, so leading zeros survive. An empty value is refused, and cil is left
    // untouched on failure.
    const auto cislice = [&](QString &cil, int nejvyse, const QString &nazev) {
        if (!odpovida(QStringLiteral("\\d{1,%1}").arg(nejvyse), v)) {
            *chyba = QStringLiteral("%1 „%2“ v kódu nemá nejvýše %3 číslic.").arg(nazev, v).arg(nejvyse);
            return false;
        }
        cil = v;
        return true;
    };
    if (klic == QLatin1String("ACC")) {
        const auto u = ucet(v, chyba);
        if (!u)
            return false;
        p.ucet = *u;
    } else if (klic == QLatin1String("ALT-ACC")) {
        for (const QString &cast : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto u = ucet(cast, chyba);
            if (!u)
                return false;
            p.alternativni << *u;
        }
    } else if (klic == QLatin1String("AM")) {
        static const QRegularExpression vzor(QStringLiteral("^(\\d{1,7})(?:\\.(\\d{0,2}))?$"));
        const QRegularExpressionMatch m = vzor.match(v);
        if (!m.hasMatch()) {
            *chyba = QStringLiteral("Částka „%1“ v kódu není číslo s nejvýše dvěma desetinnými místy.").arg(v);
            return false;
        }
        // The fraction is padded on the right to two digits before it is read as haléře: "1234.5"
        // gives 1234 * 100 + 50 = 123450, and "100" gives 10000. At most seven digits before the
        // point keep the product far from overflow.
        p.castka = Castka::zHaleru(m.captured(1).toLongLong() * 100
                                   + m.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong());
    } else if (klic == QLatin1String("CC")) {
        if (!odpovida(QStringLiteral("[A-Za-z]{3}"), v)) {
            *chyba = QStringLiteral("Měna „%1“ v kódu není třípísmenný kód měny.").arg(v);
            return false;
        }
        p.mena = v.toUpper();
    } else if (klic == QLatin1String("RF")) {
        return cislice(p.referencePrijemce, 16, QStringLiteral("Identifikátor platby pro příjemce"));
    } else if (klic == QLatin1String("RN")) {
        p.prijemce = v;
    } else if (klic == QLatin1String("DT")) {
        p.splatnost
                = odpovida(QStringLiteral("\\d{8}"), v) ? QDate::fromString(v, QStringLiteral("yyyyMMdd")) : QDate();
        if (!p.splatnost.isValid()) {
            *chyba = QStringLiteral("Datum splatnosti „%1“ v kódu není platné datum.").arg(v);
            return false;
        }
    } else if (klic == QLatin1String("PT")) {
        p.typPlatby = v;
    } else if (klic == QLatin1String("MSG")) {
        p.zprava = v;
    } else if (klic == QLatin1String("X-VS")) {
        return cislice(p.vs, 10, QStringLiteral("Variabilní symbol"));
    } else if (klic == QLatin1String("X-SS")) {
        return cislice(p.ss, 10, QStringLiteral("Specifický symbol"));
    } else if (klic == QLatin1String("X-KS")) {
        return cislice(p.ks, 10, QStringLiteral("Konstantní symbol"));
    } else if (klic == QLatin1String("X-ID")) {
        p.idPlatby = v;
    } else if (klic == QLatin1String("X-URL")) {
        p.url = v;
    } else if (!v.isEmpty()) {
        // Kept with the key in capitals and the value decoded, so that Zapis can write it back; an
        // unknown field without a value is dropped.
        p.dalsi.append({klic, v});
    }
    return true;
}

CteniSpayd chyba(const QString &text)
{
    return {std::nullopt, text};
}

} // namespace

bool JePlatebniKod(const QString &text)
{
    return text.trimmed().startsWith(QLatin1String("SPD*"), Qt::CaseInsensitive);
}

// Sorts its own copy of the list, so the caller's order stays. The values must come in their
// encoded form, and no '*' follows the last field. The result is padded with zeros, so a sum of
// 1A2B comes out as "00001A2B".
QString KontrolniSoucet(const QString &hlavicka, QList<std::pair<QString, QString>> pole)
{
    std::stable_sort(pole.begin(), pole.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList casti;
    for (const auto &[klic, hodnota] : pole)
        casti << klic + QLatin1Char(':') + hodnota;
    const QString kanonicky = hlavicka + casti.join(QLatin1Char('*'));
    return QStringLiteral("%1").arg(crc32(kanonicky.toUtf8()), 8, 16, QLatin1Char('0')).toUpper();
}

CteniSpayd Precti(const QString &vstup)
{
    const QString text = vstup.trimmed();
    if (!JePlatebniKod(text))
        return chyba(QStringLiteral("Kód neobsahuje QR platbu (platební údaje začínají „SPD*“)."));
    const QStringList casti = text.split(QLatin1Char('*'));
    // Any minor version is let through: "1.0" and "1.2" pass, "2.0" is refused.
    if (casti.size() < 2 || !odpovida(QStringLiteral("1\\.\\d+"), casti.at(1)))
        return chyba(QStringLiteral("Verzi QR platby „%1“ program nezná.").arg(casti.value(1)));

    Spayd p;
    QStringList videne;
    QList<std::pair<QString, QString>> surova;
    QString crc;
    for (qsizetype i = 2; i < casti.size(); ++i) {
        const QString &cast = casti.at(i);
        // A closing '*' or a doubled one gives an empty part, which is no error.
        if (cast.isEmpty())
            continue;
        // Only the first colon separates, so a value such as a web address may hold more of them.
        // Zero or less means an empty key or no colon at all.
        const qsizetype dvojtecka = cast.indexOf(QLatin1Char(':'));
        if (dvojtecka <= 0)
            return chyba(QStringLiteral("Část „%1“ kódu nemá tvar KLÍČ:hodnota.").arg(cast.left(40)));
        const QString klic = cast.left(dvojtecka).toUpper();
        const QString hodnotaTextu = cast.mid(dvojtecka + 1);
        if (videne.contains(klic))
            return chyba(QStringLiteral("Pole %1 je v kódu dvakrát.").arg(klic.left(40)));
        videne << klic;
        if (klic == QLatin1String("CRC32")) {
            crc = hodnotaTextu.toUpper();
            continue;
        }
        // The checksum covers the text as it stands in the code, so here the key keeps its case
        // and the value its escapes.
        surova.append({cast.left(dvojtecka), hodnotaTextu});
        const std::optional<QString> hodnota = dekoduj(hodnotaTextu);
        if (!hodnota)
            return chyba(QStringLiteral("Hodnota pole %1 v kódu je chybně zakódovaná.").arg(klic.left(40)));
        QString duvod;
        if (!nactiPole(p, klic, *hodnota, &duvod))
            return chyba(duvod);
    }
    if (p.ucet.iban.isEmpty())
        return chyba(QStringLiteral("Kód neobsahuje účet příjemce (pole ACC)."));
    // An empty or absent CRC32 is no error. The header is rebuilt from the parts that were read,
    // so its own case and version enter the sum.
    if (!crc.isEmpty()
        && crc != KontrolniSoucet(casti.at(0) + QLatin1Char('*') + casti.at(1) + QLatin1Char('*'), surova))
        return chyba(QStringLiteral("Kontrolní součet kódu (CRC32) nesouhlasí: kód je poškozený nebo pozměněný."));
    return {p, {}};
}

QString Zapis(const Spayd &p)
{
    QList<std::pair<QString, QString>> pole;
    const auto pridej = [&pole](const QString &klic, const QString &hodnota) {
        if (!hodnota.isEmpty())
            pole.append({klic, zakoduj(hodnota)});
    };
    pridej(QStringLiteral("ACC"), textUctu(p.ucet));
    QStringList alternativni;
    for (const UcetPlatby &u : p.alternativni)
        alternativni << textUctu(u);
    pridej(QStringLiteral("ALT-ACC"), alternativni.join(QLatin1Char(',')));
    if (p.castka) {
        const qint64 h = p.castka->halere();
        // The remainder is padded to two digits: 123405 haléře are written as "1234.05".
        pridej(QStringLiteral("AM"), QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0')));
    }
    pridej(QStringLiteral("CC"), p.mena);
    pridej(QStringLiteral("RF"), p.referencePrijemce);
    pridej(QStringLiteral("RN"), p.prijemce);
    if (p.splatnost.isValid())
        pridej(QStringLiteral("DT"), p.splatnost.toString(QStringLiteral("yyyyMMdd")));
    pridej(QStringLiteral("PT"), p.typPlatby);
    pridej(QStringLiteral("MSG"), p.zprava);
    pridej(QStringLiteral("X-VS"), p.vs);
    pridej(QStringLiteral("X-SS"), p.ss);
    pridej(QStringLiteral("X-KS"), p.ks);
    pridej(QStringLiteral("X-ID"), p.idPlatby);
    pridej(QStringLiteral("X-URL"), p.url);
    for (const auto &[klic, hodnota] : p.dalsi)
        pridej(klic, hodnota);

    QString text = Hlavicka;
    // Each field ends with '*', so CRC32 can follow directly. KontrolniSoucet gets the same
    // encoded pairs and sorts them itself, so the order written here does not affect the sum.
    for (const auto &[klic, hodnota] : pole)
        text += klic + QLatin1Char(':') + hodnota + QLatin1Char('*');
    return text + QStringLiteral("CRC32:") + KontrolniSoucet(Hlavicka, pole);
}

} // namespace QrPlatba
