// The statement's balances set beside the book's balance of the account on the same days: the
// line the import window shows, and what it says after the import.
#pragma once

#include "statements/Pohyb.h"

#include <QString>

#include <functional>

namespace KontrolaZustatku {

// The book's balance of the chosen account at the end of a day, in hellers.
using ZustatekKnihy = std::function<qint64(const QDate &den)>;

// "Počáteční zůstatek k 29.02.2024: výpis 10 000,00 Kč, kniha 10 000,00 Kč; konečný ..." or
// that the statement gives none.
QString popis(const Vypis &vypis, const ZustatekKnihy &kniha);
// "Zůstatek souhlasí s výpisem." or, for each balance that does not, both amounts and the
// difference (statement less book);
// empty when the statement gives no balance in crowns.
QString porovnani(const Vypis &vypis, const ZustatekKnihy &kniha);

} // namespace KontrolaZustatku
