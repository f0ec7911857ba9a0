/*
 * Finds the kept imports of one statement file and works out the value under which its next import
 * is stored. The query, the parsing of numbers and the building of new values share one prefix, so
 * they must change together.
 */
#include "statements/OtiskVypisu.h"

#include "data/Connection.h"
#include "data/Query.h"

namespace Vypisy {

namespace {

// The prefix and "#" take 57 of the 64 characters, leaving seven digits for the number.
constexpr int DelkaSloupce = 64;
constexpr int DelkaPredpony = 56;

QString predpona(const QString &otisk)
{
    return otisk.left(DelkaPredpony) + QLatin1Char('#');
}

} // namespace

QString OtiskImportu(const QString &otisk, int cislo)
{
    if (cislo <= 1)
        return otisk;
    return (predpona(otisk) + QString::number(cislo)).left(DelkaSloupce);
}

ImportySouboru NajdiImportySouboru(Connection &connection, const QString &otisk)
{
    ImportySouboru i;
    Query q(connection);
    // Oldest first, so the account and time left after the loop are those of the latest import.
    q.add(QStringLiteral("SELECT otisk, id_ucet, datum_importu FROM vypis_import WHERE otisk = :POtisk OR otisk "
                         "STARTING WITH :PPredpona ORDER BY datum_importu, id_vypis_import"));
    q.setParam(QStringLiteral("POtisk"), otisk);
    q.setParam(QStringLiteral("PPredpona"), predpona(otisk));
    q.open();
    bool prvniVolny = true;
    // The plain fingerprint counts as number one, so the first repeat gets 2.
    int posledni = 1;
    for (const QVariantList &r : q.result().rows) {
        const QString ulozeny = r.at(0).toString().trimmed();
        if (ulozeny == otisk) {
            prvniVolny = false;
        } else {
            bool ok = false;
            const int cislo = ulozeny.mid(predpona(otisk).size()).toInt(&ok);
            // The highest number counts, not gaps: with the plain value, 2 and 4 kept, the next is
            // 5.
            if (ok)
                posledni = std::max(posledni, cislo);
        }
        ++i.pocet;
        i.id_ucet = r.at(1).toInt();
        i.kdy = r.at(2).toDateTime();
    }
    q.close();
    // The first import taken back frees the fingerprint itself; otherwise the next number, so
    // that a number once given is not given again while its import is kept.
    i.novyOtisk = prvniVolny ? otisk : OtiskImportu(otisk, posledni + 1);
    return i;
}

} // namespace Vypisy
