// The statements of the three financial reports, without any window: the balances of the
// accounts to a day, the sums of one category month by month, and the sums per category.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Query;

namespace StavyUctu {

// The statement up to its grouping: the signed paid amounts of every payment paid on or before
// the day, summed per active account. A null day is bound as a typed NULL and matches nothing.
// The payments are read once, summed per account and category; the categories' directions
// give the signs of those few sums.
QStringList pevneRadky();
// The same pass with each account's key in place of its name ("ID_UCET", "STAVUCTU"), grouped
// by pridejSeskupeniPodleKlice: today's balances the forecast starts from.
QStringList pevneRadkyPodleKlice();
// The same figures from three blocks, one per sign, each reading every payment: the form the
// one-pass statement is checked and measured against.
QStringList pevneRadkyPoBlocich();
// The one pass alone: the sums per account and category, without names or signs.
QStringList holySoucet();
void nastavDen(Query &q, const QDate &den);
void pridejRazeni(Query &q);
void pridejSeskupeniPodleKlice(Query &q);

} // namespace StavyUctu

namespace Vyvoj {

// The engine allows 256 contexts in a statement and a month block with its sum takes two, so a
// statement holds at most 127 months; a longer period runs as several statements of ten years.
constexpr int mesicuNaDotaz = 120;
// The earliest start year the window accepts.
constexpr int nejmensiRok = 1900;

// The first days of the months from the month of `start` up to the month of `dnes`, in order;
// empty when the start lies after the current month or is no valid date.
QList<QDate> mesice(const QDate &start, const QDate &dnes);
// How many statements the months take.
int pocetDotazu(qsizetype pocetMesicu);
// Adds the month blocks of statement `cast` (months cast*mesicuNaDotaz and on) joined by
// UNION ALL, each bounded by typed date parameters; `firma` <= 0 means any company.
void pridejMesice(Query &q, const QList<QDate> &mesice, int cast, int kategorie, int firma);
void pridejRazeni(Query &q);
// The label of a month in the chart: month/year without leading zeros ("3/2019").
QString popisek(int rok, int mesic);

} // namespace Vyvoj

namespace Vyhled {

// The active accounts, by name: "ID_UCET", "NAZEV"; `ucet` > 0 keeps that one only.
void sestavUcty(Query &q, int ucet);
// Every category ("ID_KATEGORIE", "NAZEV", "SMER") and every company ("ID_FIRMA", "NAZEV"): the
// names and signs of the movements.
void sestavKategorie(Query &q);
void sestavFirmy(Query &q);
// The movements ahead: every unpaid payment with an amount due and a due day up to `doDne` (an
// overdue one included), and every payment paid after `dnes` up to `doDne`; of one account when
// `ucet` > 0. Columns ID_PLATBA, ID_UCET, ID_KATEGORIE, ID_FIRMA, POZNAMKA, DATUM_SPLATNOSTI,
// DATUM_UHRAZENI, CASTKA_K_UHRADE, UHRAZENO. The unpaid ones are found through the index of the
// unpaid payments, the paid ones through that of the days of payment.
void sestavPohyby(Query &q, const QDate &dnes, const QDate &doDne, int ucet);

} // namespace Vyhled

namespace Sumarizace {

// The statement's first line and its grouping depend on whether one account is chosen
// (`ucet` > 0) or all of them.
QStringList pevneRadky(bool jedenUcet);
void pridejPodminky(Query &q, const QString &smer, const QDate &od, const QDate &do_, int ucet);
void pridejRazeni(Query &q, bool jedenUcet);

} // namespace Sumarizace
