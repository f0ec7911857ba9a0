/*
 * Reads a CSV statement by a mapping that says which column holds what, and turns its rows into
 * movements. CteniCsv feeds libcsv line by line; the callbacks collect raw fields, and at each row
 * end radek decodes them and pohyb builds the movement. The first error is kept with its line
 * number, and the result then has no movements. cisloUctu, kodovani and prvniRadky work on the
 * same bytes without a full import: they look for the account number, settle the encoding and
 * return the first rows as text.
 */
#include "statements/CsvVypis.h"

#include "statements/KodovaniVypisu.h"
#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <csv.h>

namespace {

class CteniCsv
{
public:
    CteniCsv(const QString &nazevSouboru, const MapovaniCsv &mapovani) : nazevSouboru(nazevSouboru), mapovani(mapovani)
    { }

    Vypis precti(const QByteArray &data)
    {
        // The mapping is the object's own copy, so the encoding found in the data can replace the
        // configured one. This comes before the first row, as radek decodes by it.
        mapovani.kodovani = CsvVypis::kodovani(data, mapovani);
        // An account given in the mapping wins; the file's heading is searched only when there is
        // none.
        vypis.ucet = mapovani.ucet.isEmpty() ? CsvVypis::cisloUctu(data) : mapovani.ucet;
        if (const QString chybaMapovani = mapovani.chyba(); !chybaMapovani.isEmpty()) {
            vypis.chyba = QStringLiteral("Soubor %1 nelze přečíst: %2").arg(nazevSouboru, chybaMapovani);
            return vypis;
        }
        csv_parser parser;
        if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
            vypis.chyba = QStringLiteral("Soubor %1 nelze přečíst: nedostatek paměti.").arg(nazevSouboru);
            return vypis;
        }
        // libcsv takes the delimiter as an unsigned char, so it has to be a single byte.
        csv_set_delim(&parser, static_cast<unsigned char>(mapovani.oddelovac));
        QByteArrayView zbytek = KodovaniVypisu::bezBom(data);
        // Fed a line at a time, so that a row's end knows the line it ended on.
        while (!zbytek.isEmpty() && vypis.chyba.isEmpty()) {
            const qsizetype konec = zbytek.indexOf('\n');
            // The newline stays in the piece, since the parser needs it to end the row. A last
            // line without one is passed as it is.
            const QByteArrayView radek = konec < 0 ? zbytek : zbytek.first(konec + 1);
            zbytek = zbytek.sliced(radek.size());
            ++cisloRadku;
            // csv_parse returns the number of bytes it processed; fewer than given means that it
            // failed.
            if (csv_parse(&parser, radek.data(), size_t(radek.size()), poleHotovo, radekHotov, this)
                != size_t(radek.size()))
                chyba(QStringLiteral("nedostatek paměti"));
        }
        // Delivers a last row that has no newline after it. After an error there is nothing more
        // to collect.
        if (vypis.chyba.isEmpty())
            csv_fini(&parser, poleHotovo, radekHotov, this);
        csv_free(&parser);
        if (!vypis.ok())
            vypis.pohyby.clear();
        return vypis;
    }

private:
    // Fields stay raw bytes until the row ends, so that radek can check the encoding and name the
    // faulty column. An empty field is stored as well, otherwise later columns would shift.
    static void poleHotovo(void *text, size_t delka, void *ja)
    {
        auto *cteni = static_cast<CteniCsv *>(ja);
        if (!cteni->vypis.chyba.isEmpty())
            return;
        cteni->pole.append(text ? QByteArray(static_cast<const char *>(text), qsizetype(delka)) : QByteArray());
    }

    static void radekHotov(int, void *ja)
    {
        auto *cteni = static_cast<CteniCsv *>(ja);
        // The parser cannot be stopped from inside a callback, so rows that still arrive after an
        // error are discarded here.
        if (cteni->vypis.chyba.isEmpty())
            cteni->radek();
        // Cleared on every path, or the next row would start with this row's fields.
        cteni->pole.clear();
    }

    void radek()
    {
        // Counts physical lines of the file, not parsed rows. A quoted heading that spans two
        // lines therefore takes two of radkuHlavicky.
        if (cisloRadku <= mapovani.radkuHlavicky)
            return;
        QStringList hodnoty;
        for (qsizetype i = 0; i < pole.size(); ++i) {
            // Invalid bytes would otherwise turn silently into replacement characters in names and
            // messages.
            if (mapovani.kodovani == MapovaniCsv::Kodovani::Utf8 && !KodovaniVypisu::jeUtf8(pole[i]))
                return chyba(QStringLiteral("sloupec %1: text není v kódování UTF-8 (zkuste WIN1250)").arg(i + 1));
            hodnoty.append(mapovani.kodovani == MapovaniCsv::Kodovani::Utf8 ? QString::fromUtf8(pole[i])
                                                                            : KodovaniVypisu::zWin1250(pole[i]));
        }
        // A row of bare delimiters, such as ";;;", is a separator and not a movement with a
        // missing date.
        if (std::all_of(hodnoty.cbegin(), hodnoty.cend(), [](const QString &h) { return h.trimmed().isEmpty(); }))
            return;
        pohyb(hodnoty);
    }

    void pohyb(const QStringList &hodnoty)
    {
        // Column indexes start at zero and a negative one means "not mapped", so the maximum is
        // the last column needed. If it is 7, a row must have at least 8 fields; messages count
        // from one. This check makes the indexing in hodnota valid.
        const int potreba = std::max({mapovani.sloupecDatum, mapovani.sloupecCastka, mapovani.sloupecVydaj,
                                      mapovani.sloupecPrijem, mapovani.sloupecMena, mapovani.sloupecProtiucet,
                                      mapovani.sloupecKodBanky, mapovani.sloupecNazev, mapovani.sloupecVs,
                                      mapovani.sloupecZprava, mapovani.sloupecReference});
        if (hodnoty.size() <= potreba)
            return chyba(QStringLiteral("počet sloupců je %1, mapování čte sloupec %2")
                                 .arg(hodnoty.size())
                                 .arg(potreba + 1));
        const auto hodnota = [&hodnoty](int sloupec) {
            return sloupec < 0 ? QString() : hodnoty[sloupec].trimmed();
        };

        Pohyb p;
        p.radek = cisloRadku;
        p.ucet = vypis.ucet;
        p.datum = datum(hodnota(mapovani.sloupecDatum));
        if (!p.datum.isValid())
            return chyba(QStringLiteral("sloupec %1: „%2“ není datum ve tvaru %3")
                                 .arg(mapovani.sloupecDatum + 1)
                                 .arg(hodnota(mapovani.sloupecDatum).left(40), mapovani.formatData));
        const std::optional<qint64> castka = castkaRadku(hodnota);
        if (!castka)
            return;
        p.castkaHalere = *castka;
        p.mena = mapovani.sloupecMena >= 0 ? hodnota(mapovani.sloupecMena) : mapovani.mena;
        // A mapped currency column may be empty in some rows; those fall back to the mapping's
        // currency.
        if (p.mena.isEmpty())
            p.mena = mapovani.mena;
        p.protiucet = hodnota(mapovani.sloupecProtiucet);
        const QString kodBanky = hodnota(mapovani.sloupecKodBanky);
        // The bank code is joined only to a number that does not yet have one: "123456789" and
        // "1234" give "123456789/1234".
        if (!p.protiucet.isEmpty() && !kodBanky.isEmpty() && !p.protiucet.contains(u'/'))
            p.protiucet += u'/' + kodBanky;
        p.protiucetNazev = PoleVypisu::jednoduchyText(hodnota(mapovani.sloupecNazev));
        p.zprava = PoleVypisu::jednoduchyText(hodnota(mapovani.sloupecZprava));
        p.vs = PoleVypisu::normalizujVs(hodnota(mapovani.sloupecVs));
        // The message is searched only when no column is mapped for the symbol. An empty cell in a
        // mapped column means that the payment has none.
        if (p.vs.isEmpty() && mapovani.sloupecVs < 0)
            p.vs = PoleVypisu::vsZTextu(p.zprava);
        p.reference = hodnota(mapovani.sloupecReference);
        vypis.pohyby.append(p);
    }

    // Returns the signed amount, or nothing after reporting the error. A single amount column
    // carries its own sign; otherwise the sign comes from the column in which the number stands.
    template<typename Hodnota>
    std::optional<qint64> castkaRadku(const Hodnota &hodnota)
    {
        if (mapovani.sloupecCastka >= 0)
            return castka(mapovani.sloupecCastka, hodnota(mapovani.sloupecCastka));
        qint64 soucet = 0;
        bool nejaka = false;
        for (const int sloupec : {mapovani.sloupecPrijem, mapovani.sloupecVydaj}) {
            if (sloupec < 0 || hodnota(sloupec).isEmpty())
                continue;
            const std::optional<qint64> cast = castka(sloupec, hodnota(sloupec));
            if (!cast)
                return std::nullopt;
            // Some files write expenses with a minus and some without, so the sign is dropped
            // first: 15000 and -15000 in the expense column both give -15000. If both columns are
            // filled, 20000 in and 5000 out give 15000.
            const qint64 velikost = *cast < 0 ? -*cast : *cast;
            soucet += sloupec == mapovani.sloupecVydaj ? -velikost : velikost;
            nejaka = true;
        }
        if (!nejaka) {
            chyba(QStringLiteral("chybí částka (prázdný sloupec výdajů i příjmů)"));
            return std::nullopt;
        }
        return soucet;
    }

    std::optional<qint64> castka(int sloupec, const QString &text)
    {
        QString duvod;
        const std::optional<qint64> halere = PoleVypisu::castkaHalere(text, mapovani.desetinnaCarka, &duvod);
        if (!halere)
            chyba(QStringLiteral("sloupec %1: %2").arg(sloupec + 1).arg(duvod));
        return halere;
    }

    // The mapping's format; a time after the day ("5.3.2024 10:15") is left aside.
    QDate datum(const QString &text) const
    {
        // The whole text is tried first, because the format may itself contain spaces: with "d. M.
        // yyyy", cutting "5. 3. 2024" at the first space would leave only "5.".
        QDate d = QDate::fromString(text, mapovani.formatData);
        if (!d.isValid())
            d = QDate::fromString(text.section(QRegularExpression(QStringLiteral("[ T]")), 0, 0), mapovani.formatData);
        return d;
    }

    void chyba(const QString &duvod)
    {
        // Later errors are ignored, so the message names the first faulty line.
        if (vypis.chyba.isEmpty())
            vypis.chyba = QStringLiteral("Soubor %1 nelze přečíst jako výpis CSV: řádek %2: %3.")
                                  .arg(nazevSouboru)
                                  .arg(cisloRadku)
                                  .arg(duvod);
    }

    QString nazevSouboru;
    MapovaniCsv mapovani;
    Vypis vypis;
    QList<QByteArray> pole;
    // Number of the physical line being parsed, from one; for a row spread over several lines it
    // is the last of them.
    int cisloRadku = 0;
};

} // namespace

Vypis CsvVypis::zeSouboru(const QString &cesta, const MapovaniCsv &mapovani)
{
    const ObsahSouboru obsah = SouborVypisu::nacti(cesta);
    if (!obsah.chyba.isEmpty())
        return Vypis{{}, {}, obsah.chyba};
    return zDat(obsah.data, SouborVypisu::nazev(cesta), mapovani);
}

Vypis CsvVypis::zDat(const QByteArray &data, const QString &nazevSouboru, const MapovaniCsv &mapovani)
{
    return CteniCsv(nazevSouboru, mapovani).precti(data);
}

namespace {

// Collects decoded rows for prvniRadky. It holds the mapping by reference, so the mapping has to
// outlive it.
struct SberRadku
{
    const MapovaniCsv &mapovani;
    int pocet;
    QList<QStringList> radky;
    QStringList pole;

    static void poleHotovo(void *text, size_t delka, void *ja)
    {
        auto *sber = static_cast<SberRadku *>(ja);
        const QByteArray bajty = text ? QByteArray(static_cast<const char *>(text), qsizetype(delka)) : QByteArray();
        sber->pole.append(sber->mapovani.kodovani == MapovaniCsv::Kodovani::Utf8 ? QString::fromUtf8(bajty)
                                                                                 : KodovaniVypisu::zWin1250(bajty));
    }
    static void radekHotov(int, void *ja)
    {
        auto *sber = static_cast<SberRadku *>(ja);
        // One more row can arrive after the limit, for instance when csv_fini closes an unfinished
        // one; it is dropped.
        if (sber->radky.size() < sber->pocet)
            sber->radky.append(sber->pole);
        sber->pole.clear();
    }
};

} // namespace

// Finds the account in the heading lines above the movements. Returns an empty string when there
// is none or when different numbers appear, since choosing one would be a guess.
QString CsvVypis::cisloUctu(const QByteArray &data)
{
    static const QRegularExpression den(
            QStringLiteral("\\b(\\d{1,2}\\.\\s?\\d{1,2}\\.\\s?\\d{4}|\\d{4}-\\d{2}-\\d{2})\\b"));
    // Group 1 is a domestic number with an optional prefix and a four-digit bank code, group 2 an
    // IBAN with or without spaces. The lookarounds keep a match from starting or ending in the
    // middle of a longer number.
    static const QRegularExpression cislo(
            QStringLiteral("(?<![\\d-])((?:\\d{1,6}-)?\\d{2,10}/\\d{4})(?!\\d)|\\b([A-Z]{2}\\d{2}(?: "
                           "?[0-9A-Z]{4}){3,7}(?: ?[0-9A-Z]{1,4})?)\\b"));
    constexpr int nejvicRadku = 20;
    MapovaniCsv jakJeSoubor;
    jakJeSoubor.kodovani = kodovani(data, MapovaniCsv{});
    QByteArrayView zbytek = KodovaniVypisu::bezBom(data);
    QString nalezene;
    for (int i = 0; i < nejvicRadku && !zbytek.isEmpty(); ++i) {
        const qsizetype konec = zbytek.indexOf('\n');
        const QByteArrayView bajty = konec < 0 ? zbytek : zbytek.first(konec + 1);
        zbytek = zbytek.sliced(bajty.size());
        const QString radek = jakJeSoubor.kodovani == MapovaniCsv::Kodovani::Utf8 ? QString::fromUtf8(bajty)
                                                                                  : KodovaniVypisu::zWin1250(bajty);
        // A line with a date is taken for the first movement. Numbers from there on may belong to
        // counterparties, so the search ends.
        if (den.match(radek).hasMatch())
            break;
        for (QRegularExpressionMatchIterator it = cislo.globalMatch(radek); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Spaces are removed so that a grouped and an ungrouped IBAN compare equal. The same
            // number repeated is fine, but a domestic number next to an IBAN counts as two.
            const QString kandidat = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).remove(u' ');
            if (!nalezene.isEmpty() && nalezene != kandidat)
                return {};
            nalezene = kandidat;
        }
    }
    return nalezene;
}

// A byte order mark decides at once; next, non-ASCII bytes that form valid UTF-8 are taken as
// UTF-8. Pure ASCII reads the same in both encodings, so the mapping's choice stands there, as it
// does for bytes that are not valid UTF-8.
MapovaniCsv::Kodovani CsvVypis::kodovani(const QByteArray &data, const MapovaniCsv &mapovani)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return MapovaniCsv::Kodovani::Utf8;
    const QByteArrayView bajty = KodovaniVypisu::bezBom(data);
    if (KodovaniVypisu::maNeAscii(bajty) && KodovaniVypisu::jeUtf8(bajty))
        return MapovaniCsv::Kodovani::Utf8;
    return mapovani.kodovani;
}

QList<QStringList> CsvVypis::prvniRadky(const QByteArray &data, const MapovaniCsv &mapovaniSouboru, int pocet)
{
    MapovaniCsv mapovani = mapovaniSouboru;
    mapovani.kodovani = kodovani(data, mapovaniSouboru);
    SberRadku sber{mapovani, pocet, {}, {}};
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0)
        return {};
    csv_set_delim(&parser, static_cast<unsigned char>(mapovani.oddelovac));
    QByteArrayView zbytek = KodovaniVypisu::bezBom(data);
    // Stops as soon as enough rows are gathered, so a preview of a long file does not parse all of
    // it.
    while (!zbytek.isEmpty() && sber.radky.size() < pocet) {
        const qsizetype konec = zbytek.indexOf('\n');
        const QByteArrayView radek = konec < 0 ? zbytek : zbytek.first(konec + 1);
        zbytek = zbytek.sliced(radek.size());
        // A parser failure is not reported here; the rows gathered so far are returned.
        if (csv_parse(&parser, radek.data(), size_t(radek.size()), SberRadku::poleHotovo, SberRadku::radekHotov, &sber)
            != size_t(radek.size()))
            break;
    }
    csv_fini(&parser, SberRadku::poleHotovo, SberRadku::radekHotov, &sber);
    csv_free(&parser);
    return sber.radky;
}
