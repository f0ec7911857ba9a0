#include "frames/AdresarKnihoven.h"

#include <QDir>
#include <QFileInfo>

namespace AdresarKnihoven {

namespace {

const QString slozkaStromu = QStringLiteral("/../Dlls/");
const QString slozkaDebianu = QStringLiteral("/../lib/hospodar/");

QString cesta(const QString &adresarProgramu, const QString &relativni)
{
    return QDir::cleanPath(adresarProgramu + relativni) + QLatin1Char('/');
}

} // namespace

QString slozka(const QString &adresarProgramu)
{
    const QString stromu = cesta(adresarProgramu, slozkaStromu);
    const QString debianu = cesta(adresarProgramu, slozkaDebianu);
    if (!QFileInfo::exists(stromu) && QFileInfo::exists(debianu))
        return debianu;
    return stromu;
}

QString hledaneSlozky(const QString &adresarProgramu)
{
    return QStringLiteral("Knihovny programu se hledají ve složkách %1 a %2.")
            .arg(cesta(adresarProgramu, slozkaStromu), cesta(adresarProgramu, slozkaDebianu));
}

} // namespace AdresarKnihoven
