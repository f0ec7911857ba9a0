/*
 * Carries the database's location and login between the program and five text settings. Reading
 * puts defaults in place of an unusable port or an empty path; writing stores all five values
 * under the same names.
 */
#include "service/NastaveniDatabaze.h"

#include "frames/SluzbyKnihoven.h"

NastaveniDatabaze NastaveniDatabaze::cti(const SluzbyKnihoven &knihovny)
{
    NastaveniDatabaze n;
    n.umisteni.server = knihovny.ctiRetezec(QStringLiteral("db_server")).trimmed();
    bool ok = false;
    // "3051" is taken as it is; an empty text, "abc", "0" and "70000" all give the default port.
    const int port = knihovny.ctiRetezec(QStringLiteral("db_port")).trimmed().toInt(&ok);
    n.umisteni.port = ok && port > 0 && port < 65536 ? port : UmisteniDatabaze::VychoziPort;
    const QString cesta = knihovny.ctiRetezec(QStringLiteral("db_cesta")).trimmed();
    n.umisteni.cesta = cesta.isEmpty() ? UmisteniDatabaze::vychoziCesta() : cesta;
    // Name and password are not trimmed, since a space may belong to them.
    n.uzivatel = knihovny.ctiRetezec(QStringLiteral("db_uzivatel"), QStringLiteral("SYSDBA"));
    n.heslo = knihovny.ctiRetezec(QStringLiteral("db_heslo"));
    return n;
}

bool NastaveniDatabaze::zapis(const SluzbyKnihoven &knihovny) const
{
    bool ok = knihovny.zapisRetezec(QStringLiteral("db_server"), umisteni.server.trimmed());
    // The write stands before `&& ok`, so the remaining values are still written after one fails;
    // the other way round they would be skipped.
    ok = knihovny.zapisRetezec(QStringLiteral("db_port"), QString::number(umisteni.port)) && ok;
    ok = knihovny.zapisRetezec(QStringLiteral("db_cesta"), umisteni.cesta.trimmed()) && ok;
    ok = knihovny.zapisRetezec(QStringLiteral("db_uzivatel"), uzivatel) && ok;
    ok = knihovny.zapisRetezec(QStringLiteral("db_heslo"), heslo) && ok;
    return ok;
}
