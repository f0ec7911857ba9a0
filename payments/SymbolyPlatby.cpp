/*
 * Keeps the bank symbols of payments in their own table and builds the look-up by variable symbol.
 * Each statement starts with priprav, so one Query can serve several in turn. Nothing is committed
 * here: a write belongs to the transaction of the Query's owner.
 */
#include "payments/SymbolyPlatby.h"

#include "data/Query.h"

#include <QSet>

namespace Platby {

namespace {

// Clearing the parameters keeps values of the previous statement out of the new one.
void priprav(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
}

// An empty text becomes a NULL of string type, which NeuhrazenePodleVs relies on when it filters
// by `IS NOT NULL`.
QVariant text(const QString &hodnota)
{
    return hodnota.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(hodnota);
}

} // namespace

SymbolyPlatby NactiSymboly(Query &q, int id_platba)
{
    priprav(q, QStringLiteral("SELECT vs, ss, ks, protiucet FROM platba_symboly WHERE id_platba = :PId"));
    q.setParam(QStringLiteral("PId"), id_platba);
    q.open();
    SymbolyPlatby s;
    if (!q.eof()) {
        s.vs = q.field(QStringLiteral("vs")).toString().trimmed();
        s.ss = q.field(QStringLiteral("ss")).toString().trimmed();
        s.ks = q.field(QStringLiteral("ks")).toString().trimmed();
        s.protiucet = q.field(QStringLiteral("protiucet")).toString().trimmed();
    }
    q.close();
    return s;
}

void ZapisSymboly(Query &q, int id_platba, const SymbolyPlatby &s)
{
    if (s.prazdne()) {
        priprav(q, QStringLiteral("DELETE FROM platba_symboly WHERE id_platba = :PId"));
        q.setParam(QStringLiteral("PId"), id_platba);
        q.exec();
        return;
    }
    // MATCHING on the key overwrites an existing row. All four columns are written, so a symbol
    // the user removed is replaced by NULL.
    priprav(q, QStringLiteral("UPDATE OR INSERT INTO platba_symboly (id_platba, vs, ss, ks, protiucet) VALUES (:PId, "
                              ":PVs, :PSs, :PKs, :PProtiucet) MATCHING (id_platba)"));
    q.setParam(QStringLiteral("PId"), id_platba);
    q.setParam(QStringLiteral("PVs"), text(s.vs));
    q.setParam(QStringLiteral("PSs"), text(s.ss));
    q.setParam(QStringLiteral("PKs"), text(s.ks));
    q.setParam(QStringLiteral("PProtiucet"), text(s.protiucet));
    q.exec();
}

QString VariabilniSymbol(Connection &spojeni, int id_platba)
{
    Query q(spojeni);
    return NactiSymboly(q, id_platba).vs;
}

QString NormalizujVs(const QString &vs)
{
    QString t = vs.trimmed();
    qsizetype i = 0;
    // A text of zeros only, such as "000", ends up empty, and NeuhrazenePodleVs skips it.
    while (i < t.size() && t.at(i) == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}

QHash<QString, int> NeuhrazenePodleVs(Connection &spojeni)
{
    Query q(spojeni);
    priprav(q, QStringLiteral("SELECT s.vs, s.id_platba FROM platba_symboly s JOIN platba p ON p.id_platba = "
                              "s.id_platba WHERE p.datum_uhrazeni IS NULL AND s.vs IS NOT NULL"));
    q.open();
    QHash<QString, int> podleVs;
    // Shared symbols are removed only after the loop. Removing one at its second payment would let
    // a third put it back as if it were unique.
    QSet<QString> dvojite;
    while (!q.eof()) {
        const QString vs = NormalizujVs(q.field(QStringLiteral("vs")).toString());
        if (!vs.isEmpty()) {
            if (podleVs.contains(vs))
                dvojite.insert(vs);
            podleVs.insert(vs, q.field(QStringLiteral("id_platba")).toInt());
        }
        q.next();
    }
    q.close();
    for (const QString &vs : std::as_const(dvojite))
        podleVs.remove(vs);
    return podleVs;
}

} // namespace Platby
