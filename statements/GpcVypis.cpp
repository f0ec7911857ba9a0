/*
 * Turns the fixed-width records of a GPC file into a Vypis with its account, balances and
 * movements. One CteniGpc serves one file: precti decodes the bytes, walks the lines and sends
 * each record by its type to hlavicka, pohyb or zprava, which fill the shared vypis. Order
 * matters, because a movement may borrow the account of the header above it and a message is added
 * to the last movement read. The first error stops the walk and the movements read so far are
 * dropped, so a statement is never imported in part.
 */
#include "statements/GpcVypis.h"

#include "statements/KodovaniVypisu.h"
#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QStringList>

namespace {

// A field by its first and last column, counted from 1 as the format's description does.
struct Pole
{
    int od;
    int po;
    // Both ends are inclusive: columns 4 to 19 become sliced(3, 16). The record must reach column
    // `po`, so its length is checked before any field is cut out.
    QStringView z(QStringView radek) const { return radek.sliced(od - 1, po - od + 1); }
};

constexpr int delkaZaznamu = 128;
// A header whose blank tail was cut off still holds everything up to the statement date.
constexpr int nejkratsiHlavicka = 114;

namespace Hlavicka {
constexpr Pole ucet{4, 19};
constexpr Pole datumStarehoZustatku{40, 45};
constexpr Pole staryZustatek{46, 59};
constexpr Pole znamenkoStarehoZustatku{60, 60};
constexpr Pole novyZustatek{61, 74};
constexpr Pole znamenkoNovehoZustatku{75, 75};
constexpr Pole datumVypisu{109, 114};
} // namespace Hlavicka

namespace Zaznam {
constexpr Pole ucet{4, 19};
constexpr Pole protiucet{20, 35};
constexpr Pole cisloTransakce{36, 48};
constexpr Pole castka{49, 60};
constexpr Pole kodUctovani{61, 61};
constexpr Pole vs{62, 71};
constexpr Pole kodBanky{74, 77};
constexpr Pole valuta{92, 97};
constexpr Pole nazev{98, 117};
constexpr Pole mena{119, 122};
constexpr Pole splatnost{123, 128};
} // namespace Zaznam

constexpr int delkaZpravy = 35;

class CteniGpc
{
public:
    explicit CteniGpc(const QString &nazevSouboru) : nazevSouboru(nazevSouboru) { }

    Vypis precti(const QByteArray &data)
    {
        const QByteArrayView bajty = KodovaniVypisu::bezBom(data);
        // WIN1250 is the format's encoding; a file that is UTF-8 with letters beyond ASCII was
        // converted on the way and is read as such, as its columns count in characters.
        const bool utf8 = KodovaniVypisu::maNeAscii(bajty) && KodovaniVypisu::jeUtf8(bajty);
        const QString text = utf8 ? QString::fromUtf8(bajty) : KodovaniVypisu::zWin1250(bajty);
        // The lines and the fields cut from them are views into `text`, which therefore has to
        // live until the loop ends; whatever goes into vypis is copied to a QString.
        const QList<QStringView> radky = QStringView(text).split(u'\n');
        bool hlavickaPrectena = false;
        for (qsizetype i = 0; i < radky.size() && vypis.chyba.isEmpty(); ++i) {
            QStringView radek = radky[i];
            // Takes off the CR of a CRLF line end and the 0x1A that DOS programs put at the end of
            // a file; either would make the record one character too long.
            while (!radek.isEmpty() && (radek.back() == u'\r' || radek.back() == QChar(0x1A)))
                radek.chop(1);
            if (radek.trimmed().isEmpty())
                continue;
            // Blank lines are counted too, so the number in a message agrees with what a text
            // editor shows.
            cisloRadku = int(i + 1);
            if (!hlavickaPrectena && !radek.startsWith(u"074")) {
                chyba(QStringLiteral("první záznam není hlavička 074"));
                break;
            }
            hlavickaPrectena = true;
            zaznam(radek);
        }
        if (vypis.chyba.isEmpty() && !hlavickaPrectena)
            chybaSouboru(QStringLiteral("soubor je prázdný"));
        if (!vypis.ok())
            vypis.pohyby.clear();
        return vypis;
    }

private:
    void zaznam(QStringView radek)
    {
        // A line may be shorter than three characters; it then matches no type and is reported as
        // unknown.
        const QStringView typ = radek.first(std::min<qsizetype>(3, radek.size()));
        if (typ == u"074")
            hlavicka(radek);
        else if (typ == u"075")
            pohyb(radek);
        else if (typ == u"076" || typ == u"078" || typ == u"079")
            zprava(radek);
        else
            chyba(QStringLiteral("neznámý typ záznamu „%1“ (čeká se 074, 075, 076, 078 nebo 079)").arg(typ));
    }

    void hlavicka(QStringView radek)
    {
        QString doplneny = radek.toString();
        // A header of 114 to 127 characters is padded with spaces to the full width. A shorter one
        // has lost part of the statement date and is left as it is for maDelku to refuse.
        if (radek.size() >= nejkratsiHlavicka && radek.size() < delkaZaznamu)
            doplneny = doplneny.leftJustified(delkaZaznamu);
        if (!maDelku(doplneny))
            return;
        const QString ucet = cisloUctu(Hlavicka::ucet.z(doplneny), {});
        if (ucet.isEmpty())
            return chyba(QStringLiteral("sloupce 4–19: číslo vlastního účtu „%1“ není číslo")
                                 .arg(Hlavicka::ucet.z(doplneny).trimmed()));
        // Set anew by each header, for the movements below it, while vypis.ucet keeps the account
        // of the first header.
        ucetVypisu = ucet;
        if (vypis.ucet.isEmpty())
            vypis.ucet = ucet;
        // A file of several statements starts at the first one's old balance and ends at the
        // last one's new balance.
        const ZustatekVypisu stary = zustatek(doplneny, Hlavicka::staryZustatek, Hlavicka::znamenkoStarehoZustatku,
                                              Hlavicka::datumStarehoZustatku);
        if (!vypis.pocatecni.platny())
            vypis.pocatecni = stary;
        // Overwritten by each further header, which leaves the last one's new balance in place.
        vypis.konecny
                = zustatek(doplneny, Hlavicka::novyZustatek, Hlavicka::znamenkoNovehoZustatku, Hlavicka::datumVypisu);
    }

    // A balance of the header; none when its digits, sign or day are not readable (the
    // balances only check the import, so a bank that leaves them blank is still read).
    static ZustatekVypisu zustatek(QStringView radek, Pole castka, Pole znamenko, Pole den)
    {
        const QStringView cislice = castka.z(radek);
        const QChar z = znamenko.z(radek).front();
        const QDate d = datum(den.z(radek));
        if (!jenCislice(cislice) || (z != u'+' && z != u'-') || !d.isValid())
            return {};
        // Fourteen digits fit a qint64 with room to spare. The sign stands in its own column after
        // them: "00000000012550" with "-" gives -12550 hellers.
        const qint64 halere = cislice.toLongLong();
        return {z == u'-' ? -halere : halere, d, {}};
    }

    void pohyb(QStringView radek)
    {
        // Must come first, since every field below is cut out by position. Unlike a header, a
        // short movement is not padded but refused.
        if (!maDelku(radek))
            return;
        Pohyb p;
        p.radek = cisloRadku;
        p.ucet = cisloUctu(Zaznam::ucet.z(radek), {});
        // The record's own account may be zeros; the movement then belongs to the account of the
        // nearest header above.
        if (p.ucet.isEmpty())
            p.ucet = ucetVypisu;

        const QStringView castka = Zaznam::castka.z(radek);
        if (!jenCislice(castka))
            return chyba(QStringLiteral("sloupce 49–60: částka „%1“ není číslo").arg(castka.trimmed()));
        const qint64 halere = castka.toLongLong();
        // The amount field has no sign, so the accounting code decides the direction: 12550
        // hellers come out as -12550 under codes 1 and 5 and as 12550 under 2 and 4. An unknown
        // code is an error, because a guess could turn an expense into income.
        switch (Zaznam::kodUctovani.z(radek).front().unicode()) {
        case u'1': // debit
        case u'5': // a credit reversed takes the money back out
            p.castkaHalere = -halere;
            break;
        case u'2': // credit
        case u'4': // a debit reversed brings the money back
            p.castkaHalere = halere;
            break;
        default:
            return chyba(QStringLiteral("sloupec 61: kód účtování „%1“ není 1, 2, 4 ani 5")
                                 .arg(Zaznam::kodUctovani.z(radek)));
        }

        p.datum = datum(Zaznam::splatnost.z(radek));
        // The value date stands in when the due date is blank, zeros or no real day; a movement
        // with neither stops the reading.
        if (!p.datum.isValid())
            p.datum = datum(Zaznam::valuta.z(radek));
        if (!p.datum.isValid())
            return chyba(QStringLiteral("sloupce 123–128 ani 92–97: chybí platné datum (DDMMRR)"));

        p.protiucet = cisloUctu(Zaznam::protiucet.z(radek), Zaznam::kodBanky.z(radek));
        // cisloUctu gives nothing both for zeros and for a field that is not a number. Zeros mean
        // no counterparty account and stay empty, while anything with other characters is kept as
        // written, without the blanks around it.
        if (p.protiucet.isEmpty() && !jenCislice(Zaznam::protiucet.z(radek)))
            p.protiucet = Zaznam::protiucet.z(radek).trimmed().toString();
        p.protiucetNazev = PoleVypisu::jednoduchyText(Zaznam::nazev.z(radek));
        p.vs = PoleVypisu::normalizujVs(Zaznam::vs.z(radek));
        p.reference = Zaznam::cisloTransakce.z(radek).trimmed().toString();
        p.mena = mena(Zaznam::mena.z(radek));
        vypis.pohyby.append(p);
    }

    void zprava(QStringView radek)
    {
        if (vypis.pohyby.isEmpty())
            return chyba(QStringLiteral("zpráva %1 nenásleduje po žádném pohybu 075").arg(radek.first(3)));
        QStringList casti;
        // Starts right after the three characters of the type and goes in steps of 35; the last
        // piece may be shorter. A record of 80 characters gives pieces of 35, 35 and 7, and those
        // left empty by the clean-up are not joined.
        for (qsizetype od = 3; od < radek.size(); od += delkaZpravy) {
            const QString cast
                    = PoleVypisu::jednoduchyText(radek.sliced(od, std::min<qsizetype>(delkaZpravy, radek.size() - od)));
            if (!cast.isEmpty())
                casti.append(cast);
        }
        // A reference into the last movement, so several message records in a row build up one
        // text, parted by spaces.
        QString &text = vypis.pohyby.last().zprava;
        if (!casti.isEmpty())
            text = text.isEmpty() ? casti.join(u' ') : text + u' ' + casti.join(u' ');
    }

    // Reports the error itself when the length is wrong, so callers only return. It counts
    // characters after decoding, not bytes, which keeps the columns right in a UTF-8 file with
    // accented letters.
    bool maDelku(QStringView radek)
    {
        // Spaces past the record's end are tolerated; anything else shifts the columns.
        if (radek.size() > delkaZaznamu && radek.sliced(delkaZaznamu).trimmed().isEmpty())
            return true;
        if (radek.size() == delkaZaznamu)
            return true;
        chyba(QStringLiteral("záznam %1 má %2 znaků místo %3").arg(radek.first(3)).arg(radek.size()).arg(delkaZaznamu));
        return false;
    }

    // Only ASCII 0 to 9 pass, no sign, space or other script's digits, and an empty text is not a
    // number. The conversions to integers rely on this check and do not test for failure.
    static bool jenCislice(QStringView text)
    {
        for (const QChar znak : text)
            if (znak < u'0' || znak > u'9')
                return false;
        return !text.isEmpty();
    }

    // "0000190000123457" with bank code "0800" -> "19-123457/0800"; empty for zeros or
    // anything but digits.
    static QString cisloUctu(QStringView pole, QStringView kodBanky)
    {
        if (!jenCislice(pole) || pole.size() != 16)
            return {};
        const qint64 predcisli = pole.first(6).toLongLong();
        const qint64 cislo = pole.sliced(6).toLongLong();
        if (cislo == 0)
            return {};
        QString ucet = predcisli ? QStringLiteral("%1-%2").arg(predcisli).arg(cislo) : QString::number(cislo);
        // The code is added as text to keep its leading zero, "0800" rather than 800. Own accounts
        // are passed with an empty code and so end without a slash.
        if (jenCislice(kodBanky) && kodBanky.toInt() != 0)
            ucet += u'/' + kodBanky.toString();
        return ucet;
    }

    static QDate datum(QStringView ddmmrr)
    {
        if (!jenCislice(ddmmrr))
            return {};
        // Two digits of the year are split at 70: 69 becomes 2069 and 70 becomes 1970. An
        // impossible day such as 310225 gives an invalid QDate, which the callers test for.
        const int rok = ddmmrr.sliced(4, 2).toInt();
        return QDate(rok < 70 ? 2000 + rok : 1900 + rok, ddmmrr.sliced(2, 2).toInt(), ddmmrr.first(2).toInt());
    }

    // The numeric ISO 4217 code to its letters for the currencies a Czech household meets;
    // blank or zeros is the domestic currency, an unknown code stays as written.
    static QString mena(QStringView kod)
    {
        const QStringView orezany = kod.trimmed();
        if (orezany.isEmpty() || (jenCislice(orezany) && orezany.toInt() == 0))
            return QStringLiteral("CZK");
        if (!jenCislice(orezany))
            return orezany.toString();
        // Compared as a number, so the four-column "0203" and a plain "203" are the same currency.
        switch (orezany.toInt()) {
        case 203:
            return QStringLiteral("CZK");
        case 978:
            return QStringLiteral("EUR");
        case 840:
            return QStringLiteral("USD");
        case 826:
            return QStringLiteral("GBP");
        case 756:
            return QStringLiteral("CHF");
        case 985:
            return QStringLiteral("PLN");
        case 348:
            return QStringLiteral("HUF");
        default:
            return orezany.toString();
        }
    }

    // Setting vypis.chyba is also what ends the loop in precti; the method that calls this has to
    // return by itself.
    void chyba(const QString &duvod)
    {
        vypis.chyba = QStringLiteral("Soubor %1 není čitelný výpis GPC: řádek %2: %3.")
                              .arg(nazevSouboru)
                              .arg(cisloRadku)
                              .arg(duvod);
    }
    void chybaSouboru(const QString &duvod)
    {
        vypis.chyba = QStringLiteral("Soubor %1 není výpis GPC: %2.").arg(nazevSouboru, duvod);
    }

    QString nazevSouboru;
    Vypis vypis;
    // The account of the header read last, in the form cisloUctu gives it.
    QString ucetVypisu;
    int cisloRadku = 0;
};

} // namespace

Vypis GpcVypis::zeSouboru(const QString &cesta)
{
    const ObsahSouboru obsah = SouborVypisu::nacti(cesta);
    if (!obsah.chyba.isEmpty())
        return Vypis{{}, {}, obsah.chyba};
    return zDat(obsah.data, SouborVypisu::nazev(cesta));
}

Vypis GpcVypis::zDat(const QByteArray &data, const QString &nazevSouboru)
{
    // A new reader for each call, so no account, balance or error carries over from another file.
    return CteniGpc(nazevSouboru).precti(data);
}
