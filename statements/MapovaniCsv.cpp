/*
 * Checks a column mapping, converts it to and from compact JSON, and guesses a first one from a
 * file's bytes. One table ties JSON keys to column fields, so that writing, reading and the range
 * check cover the same columns. Reading ends with the check, so a mapping it returns has passed
 * chyba(). The guess leaves the columns unset, and chyba() refuses it until a date and an amount
 * column are chosen.
 */
#include "statements/MapovaniCsv.h"

#include "statements/KodovaniVypisu.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct SloupecMapovani
{
    const char *klic;
    int MapovaniCsv::*pole;
};

// The keys are the stored format: after a rename, mappings already kept would read that column as
// -1. A column field without a row here is neither stored nor range-checked.
constexpr SloupecMapovani sloupce[] = {
        {"datum", &MapovaniCsv::sloupecDatum},
        {"castka", &MapovaniCsv::sloupecCastka},
        {"vydaj", &MapovaniCsv::sloupecVydaj},
        {"prijem", &MapovaniCsv::sloupecPrijem},
        {"mena", &MapovaniCsv::sloupecMena},
        {"protiucet", &MapovaniCsv::sloupecProtiucet},
        {"kodBanky", &MapovaniCsv::sloupecKodBanky},
        {"nazev", &MapovaniCsv::sloupecNazev},
        {"vs", &MapovaniCsv::sloupecVs},
        {"zprava", &MapovaniCsv::sloupecZprava},
        {"reference", &MapovaniCsv::sloupecReference},
};

constexpr int nejvicSloupcu = 1000;

} // namespace

QString MapovaniCsv::chyba() const
{
    // Lets -1 through as "no such column", so the checks below need only test for a negative
    // number. The highest column accepted is 999.
    for (const SloupecMapovani &s : sloupce)
        if (this->*s.pole < -1 || this->*s.pole >= nejvicSloupcu)
            return QStringLiteral("Sloupec „%1“ má neplatné číslo.").arg(QLatin1String(s.klic));
    if (sloupecDatum < 0)
        return QStringLiteral("Mapování sloupců neurčuje sloupec s datem.");
    // One of the three is enough, so an export with only debits passes.
    if (sloupecCastka < 0 && sloupecVydaj < 0 && sloupecPrijem < 0)
        return QStringLiteral("Mapování sloupců neurčuje sloupec s částkou ani sloupce výdajů a příjmů.");
    if (oddelovac == '"' || oddelovac == '\n' || oddelovac == '\r' || oddelovac == '\0')
        return QStringLiteral("Oddělovač sloupců nesmí být uvozovka ani konec řádku.");
    if (formatData.isEmpty())
        return QStringLiteral("Mapování sloupců neurčuje tvar data.");
    if (radkuHlavicky < 0)
        return QStringLiteral("Počet řádků hlavičky nesmí být záporný.");
    return {};
}

QString MapovaniCsv::toString() const
{
    QJsonObject objekt;
    for (const SloupecMapovani &s : sloupce)
        objekt.insert(QLatin1String(s.klic), this->*s.pole);
    objekt.insert(QStringLiteral("oddelovac"), QString(QChar::fromLatin1(oddelovac)));
    objekt.insert(QStringLiteral("desetinnaCarka"), desetinnaCarka);
    objekt.insert(QStringLiteral("kodovani"),
                  kodovani == Kodovani::Win1250 ? QStringLiteral("WIN1250") : QStringLiteral("UTF-8"));
    objekt.insert(QStringLiteral("formatData"), formatData);
    objekt.insert(QStringLiteral("radkuHlavicky"), radkuHlavicky);
    // Not "mena", because the table above already uses that key for the currency column's number,
    // which this would overwrite.
    objekt.insert(QStringLiteral("menaVypisu"), mena);
    objekt.insert(QStringLiteral("ucet"), ucet);
    return QString::fromUtf8(QJsonDocument(objekt).toJson(QJsonDocument::Compact));
}

std::optional<MapovaniCsv> MapovaniCsv::fromString(const QString &text)
{
    const QJsonDocument dokument = QJsonDocument::fromJson(text.toUtf8());
    if (!dokument.isObject())
        return std::nullopt;
    const QJsonObject objekt = dokument.object();
    MapovaniCsv m;
    // A missing key or a value that is not a number becomes -1, the same as a column the export
    // lacks.
    for (const SloupecMapovani &s : sloupce)
        m.*s.pole = objekt.value(QLatin1String(s.klic)).toInt(-1);
    const QString oddelovac = objekt.value(QStringLiteral("oddelovac")).toString();
    // The size is tested first because front() needs a non-empty string. A missing separator
    // refuses the whole mapping, while most other missing values fall back to a default.
    if (oddelovac.size() != 1 || oddelovac.front().unicode() >= 0x80)
        return std::nullopt;
    m.oddelovac = oddelovac.front().toLatin1();
    m.desetinnaCarka = objekt.value(QStringLiteral("desetinnaCarka")).toBool(true);
    m.kodovani = objekt.value(QStringLiteral("kodovani")).toString() == u"WIN1250" ? Kodovani::Win1250 : Kodovani::Utf8;
    // A missing format has no default here; it stays empty and chyba() refuses it below.
    m.formatData = objekt.value(QStringLiteral("formatData")).toString();
    m.radkuHlavicky = objekt.value(QStringLiteral("radkuHlavicky")).toInt(0);
    m.mena = objekt.value(QStringLiteral("menaVypisu")).toString(QStringLiteral("CZK"));
    m.ucet = objekt.value(QStringLiteral("ucet")).toString();
    if (!m.chyba().isEmpty())
        return std::nullopt;
    return m;
}

MapovaniCsv MapovaniCsv::odhad(const QByteArray &obsah)
{
    MapovaniCsv m;
    const QByteArrayView data = KodovaniVypisu::bezBom(obsah);
    const qsizetype konec = data.indexOf('\n');
    const QByteArrayView prvni = konec < 0 ? data : data.first(konec);
    qsizetype nejvic = 0;
    for (const char oddelovac : {';', ',', '\t', '|'}) {
        const qsizetype pocet = prvni.count(oddelovac);
        // Strictly greater, so a tie keeps the earlier candidate: "a,b;c" has one of each and
        // gives the semicolon. With no candidate on the line, the default separator stays.
        if (pocet > nejvic) {
            nejvic = pocet;
            m.oddelovac = oddelovac;
        }
    }
    if (!KodovaniVypisu::jeUtf8(data))
        m.kodovani = Kodovani::Win1250;
    return m;
}
