/*
 * Builds the SQL text of the balance, monthly, forecast and summary reports and binds its
 * parameters, but runs nothing itself. Some functions return fixed lines as a list; the others
 * append lines and values to a Query supplied by the caller. Order matters where a statement is
 * split: the fixed lines stop inside their WHERE clause, so conditions must follow them directly,
 * and grouping and sorting come last. The forecast functions add whole statements instead.
 */
#include "reports/DotazySestav.h"

#include "data/Query.h"

namespace {

// An invalid day still gets bound, as a NULL that keeps the date type. Comparing a column with it
// is neither true nor false in SQL, so such a condition lets no row through.
void nastavDatum(Query &q, const QString &jmeno, const QDate &datum)
{
    if (datum.isValid())
        q.setParam(jmeno, datum);
    else
        q.setNull(jmeno, QMetaType::fromType<QDate>());
}

} // namespace

namespace StavyUctu {

namespace {

// The one pass, its accounts named by `ucet` (the name for the window, the key for the forecast).
QStringList jedenPruchod(const QString &ucet)
{
    // The inner query shrinks the payments to one row per account and category before the joins. V
    // and O are subtracted, while Z, P and N are added: 500 under Z and 200 under V give 300. The
    // result is incomplete until a GROUP BY on the same column as `ucet` is appended.
    return {
            QStringLiteral("SELECT ") + ucet
                    + QStringLiteral(", SUM(CASE WHEN K.smer = 'V' OR K.smer = 'O' THEN -S.uhrazeno ELSE "
                                     "S.uhrazeno END) as stavuctu"),
            QStringLiteral("FROM (SELECT P.id_ucet, P.id_kategorie, SUM(P.uhrazeno) as uhrazeno FROM platba P"),
            QStringLiteral("WHERE P.datum_uhrazeni <= :Pdatum GROUP BY P.id_ucet, P.id_kategorie) as S"),
            QStringLiteral("JOIN ucet U ON U.id_ucet = S.id_ucet"),
            QStringLiteral("JOIN kategorie K ON K.id_kategorie = S.id_kategorie"),
            QStringLiteral("WHERE K.smer IN ('Z', 'V', 'O', 'P', 'N')"),
            QStringLiteral("AND U.aktivni = 'A' "),
    };
}

} // namespace

QStringList pevneRadky()
{
    return jedenPruchod(QStringLiteral("U.nazev"));
}

QStringList pevneRadkyPodleKlice()
{
    return jedenPruchod(QStringLiteral("U.id_ucet"));
}

QStringList pevneRadkyPoBlocich()
{
    // UNION ALL is essential here: a plain UNION would merge equal rows, so two payments of 100
    // from one account would count once. The last lines match those of the one-pass form, so the
    // same pridejRazeni completes either statement.
    return {
            QStringLiteral("SELECT U.nazev, SUM(puhrazeno) as stavuctu FROM ucet U, ("),
            QStringLiteral("SELECT P.id_ucet, P.uhrazeno as puhrazeno"),
            QStringLiteral("FROM platba P, kategorie K"),
            QStringLiteral("WHERE P.datum_uhrazeni <= :Pdatum AND P.id_kategorie = K.id_kategorie AND K.smer = 'Z'"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT P.id_ucet, -(P.uhrazeno) as puhrazeno"),
            QStringLiteral("FROM platba P, kategorie K"),
            QStringLiteral("WHERE P.datum_uhrazeni <= :Pdatum AND P.id_kategorie = K.id_kategorie AND (K.smer = 'V' OR "
                           "K.smer = 'O')"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT P.id_ucet, P.uhrazeno as puhrazeno"),
            QStringLiteral("FROM platba P, kategorie K"),
            QStringLiteral("WHERE P.datum_uhrazeni <= :Pdatum AND P.id_kategorie = K.id_kategorie AND (K.smer = 'P' OR "
                           "K.smer = 'N')"),
            QStringLiteral(") as V"),
            QStringLiteral("WHERE U.id_ucet = V.id_ucet"),
            QStringLiteral("AND U.aktivni = 'A' "),
    };
}

QStringList holySoucet()
{
    // This repeats the inner query of jedenPruchod and must change together with it, or the two no
    // longer measure the same work. It already has its grouping, so only the day remains to be
    // bound.
    return {QStringLiteral("SELECT P.id_ucet, P.id_kategorie, SUM(P.uhrazeno) as uhrazeno FROM platba P"),
            QStringLiteral("WHERE P.datum_uhrazeni <= :Pdatum GROUP BY P.id_ucet, P.id_kategorie")};
}

void nastavDen(Query &q, const QDate &den)
{
    nastavDatum(q, QStringLiteral("PDatum"), den);
}

void pridejRazeni(Query &q)
{
    // Fits the statements that select U.nazev. Accounts sharing a name fall into one row, and an
    // account without a matching payment gets no row.
    q.add(QStringLiteral("GROUP BY U.nazev"));
    q.add(QStringLiteral("ORDER BY U.nazev"));
}

void pridejSeskupeniPodleKlice(Query &q)
{
    q.add(QStringLiteral("GROUP BY U.id_ucet"));
}

} // namespace StavyUctu

namespace Vyvoj {

// Both ends are moved to the first of their month, so the current month is included and addMonths
// never has to shorten a day such as the 31st. From 15 November 2023 to 10 February 2024 the list
// holds the firsts of November, December, January and February.
QList<QDate> mesice(const QDate &start, const QDate &dnes)
{
    QList<QDate> vysledek;
    if (!start.isValid() || !dnes.isValid())
        return vysledek;
    const QDate posledni(dnes.year(), dnes.month(), 1);
    for (QDate x(start.year(), start.month(), 1); x <= posledni; x = x.addMonths(1))
        vysledek.append(x);
    return vysledek;
}

int pocetDotazu(qsizetype pocetMesicu)
{
    // Division rounded up: 120 months take one statement, 121 take two, and none take zero.
    return int((pocetMesicu + mesicuNaDotaz - 1) / mesicuNaDotaz);
}

void pridejMesice(Query &q, const QList<QDate> &mesice, int cast, int kategorie, int firma)
{
    // `cast` counts from zero. With 130 months, part 1 covers indexes 120 to 129, because the end
    // is cut to the length of the list.
    const qsizetype od = qsizetype(cast) * mesicuNaDotaz;
    const qsizetype do_ = qMin(mesice.size(), od + mesicuNaDotaz);
    for (qsizetype i = od; i < do_; ++i) {
        const QDate x = mesice.at(i);
        // The suffix restarts at 0 in every statement, which keeps the date parameters of its
        // blocks apart from one another.
        const QString n = QString::number(i - od);
        q.add(QStringLiteral("SELECT %1 as rok, %2 as mesic, ").arg(x.year()).arg(x.month()));
        // A sum without GROUP BY returns one row even when no payment matches. A month without
        // payments is therefore still present, with NULL as its sum.
        q.add(QStringLiteral("SUM(uhrazeno) as soucet"));
        q.add(QStringLiteral("FROM platba P"));
        // Each month runs from its first day (included) to the first day of the next (excluded).
        q.add(QStringLiteral("WHERE P.datum_uhrazeni >= :POd%1 ").arg(n));
        q.setParam(QStringLiteral("POd") + n, x);
        q.add(QStringLiteral("AND P.datum_uhrazeni < :PDo%1 ").arg(n));
        q.setParam(QStringLiteral("PDo") + n, x.addMonths(1));
        q.add(QStringLiteral("AND P.id_kategorie = :PKategorie"));
        // The category and company parameters carry no suffix: the blocks share one name and set
        // it to the same value again.
        q.setParam(QStringLiteral("PKategorie"), kategorie);
        if (firma > 0) {
            q.add(QStringLiteral("AND P.id_firma = :PFirma"));
            q.setParam(QStringLiteral("PFirma"), firma);
        }
        // The joining words go only between blocks; after the last one they would leave the
        // statement unfinished.
        if (i + 1 < do_)
            q.add(QStringLiteral("UNION ALL"));
    }
}

void pridejRazeni(Query &q)
{
    // Columns are named by position because the order applies to the whole union. Year and month
    // are numbers, so month 2 comes before month 10.
    q.add(QStringLiteral("ORDER BY 1, 2, 3"));
}

QString popisek(int rok, int mesic)
{
    return QStringLiteral("%1/%2").arg(mesic).arg(rok);
}

} // namespace Vyvoj

namespace Vyhled {

void sestavUcty(Query &q, int ucet)
{
    q.add(QStringLiteral("SELECT U.id_ucet, U.nazev FROM ucet U WHERE U.aktivni = 'A'"));
    if (ucet > 0) {
        q.add(QStringLiteral("AND U.id_ucet = :PUcet"));
        q.setParam(QStringLiteral("PUcet"), ucet);
    }
    q.add(QStringLiteral("ORDER BY U.nazev"));
}

void sestavKategorie(Query &q)
{
    q.add(QStringLiteral("SELECT K.id_kategorie, K.nazev, K.smer FROM kategorie K"));
}

void sestavFirmy(Query &q)
{
    q.add(QStringLiteral("SELECT F.id_firma, F.nazev FROM firma F"));
}

void sestavPohyby(Query &q, const QDate &dnes, const QDate &doDne, int ucet)
{
    // The payments alone, without joins: the accounts, categories and companies are few and
    // read once, so each row's names and sign are looked up in memory.
    const QString sloupce = QStringLiteral(
            "SELECT P.id_platba, P.id_ucet, P.id_kategorie, P.id_firma, P.poznamka, P.datum_splatnosti, "
            "P.datum_uhrazeni, P.castka_k_uhrade, P.uhrazeno FROM platba P");
    // The same condition is added to both halves, and the parameter is bound below under the same
    // test, so text and parameters stay in agreement.
    const QString jedenUcet = ucet > 0 ? QStringLiteral(" AND P.id_ucet = :PUcet") : QString();
    q.add(sloupce);
    // The halves cannot overlap, one needing an empty payment day and the other a filled one, so
    // UNION ALL repeats no payment. A payment made up to `dnes` is in neither half, since the
    // opening balance already contains it.
    q.add(QStringLiteral("WHERE P.datum_uhrazeni IS NULL AND P.datum_splatnosti <= :PDoDne "
                         "AND P.castka_k_uhrade IS NOT NULL")
          + jedenUcet);
    q.add(QStringLiteral("UNION ALL"));
    q.add(sloupce);
    q.add(QStringLiteral("WHERE P.datum_uhrazeni > :PDnes AND P.datum_uhrazeni <= :PDoDne") + jedenUcet);
    nastavDatum(q, QStringLiteral("PDnes"), dnes);
    nastavDatum(q, QStringLiteral("PDoDne"), doDne);
    if (ucet > 0)
        q.setParam(QStringLiteral("PUcet"), ucet);
}

} // namespace Vyhled

namespace Sumarizace {

QStringList pevneRadky(bool jedenUcet)
{
    // `jedenUcet` must have the same value here and in pridejRazeni, because the account name has
    // to be both selected and grouped. Unlike the balances, these sums include inactive accounts.
    return {
            jedenUcet ? QStringLiteral(
                    "SELECT U.nazev as nucet, K.smer, K.nazev as nkategorie, SUM(uhrazeno) as soucet_uhrazeno")
                      : QStringLiteral("SELECT K.smer, K.nazev as nkategorie, SUM(uhrazeno) as soucet_uhrazeno"),
            QStringLiteral("FROM ucet U, kategorie K, platba P"),
            QStringLiteral("WHERE P.id_ucet = U.id_ucet"),
            QStringLiteral("AND P.id_kategorie = K.id_kategorie"),
            QStringLiteral("AND P.datum_uhrazeni IS NOT NULL"),
            QStringLiteral("AND K.smer = :Psmer "),
    };
}

// Both ends of the period are included, unlike the month blocks of Vyvoj, which exclude their end.
void pridejPodminky(Query &q, const QString &smer, const QDate &od, const QDate &do_, int ucet)
{
    // An empty end of the period leaves that side open (from the first payment, or up to the
    // last one), as an empty day of the balances does, rather than matching nothing.
    if (od.isValid()) {
        q.add(QStringLiteral("AND P.datum_uhrazeni >= :PDatumOd"));
        nastavDatum(q, QStringLiteral("PDatumOd"), od);
    }
    if (do_.isValid()) {
        q.add(QStringLiteral("AND P.datum_uhrazeni <= :PDatumDo"));
        nastavDatum(q, QStringLiteral("PDatumDo"), do_);
    }
    // Bound regardless of the other choices, because the fixed lines always contain this
    // parameter.
    q.setParam(QStringLiteral("Psmer"), smer);
    if (ucet > 0) {
        q.add(QStringLiteral("AND U.id_ucet = :Pid_ucet"));
        q.setParam(QStringLiteral("PID_Ucet"), ucet);
    }
}

void pridejRazeni(Query &q, bool jedenUcet)
{
    if (jedenUcet) {
        q.add(QStringLiteral("GROUP BY U.nazev, K.smer, K.nazev"));
        q.add(QStringLiteral("ORDER BY U.nazev, K.smer, K.nazev"));
    } else {
        q.add(QStringLiteral("GROUP BY K.smer, K.nazev"));
        q.add(QStringLiteral("ORDER BY K.smer, K.nazev"));
    }
}

} // namespace Sumarizace
