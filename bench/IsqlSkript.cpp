/*
 * Turns the database creation into text by going through the creation steps and writing the
 * parameter values into their SQL. vytvoreni() has each step filled into the caller's krok, which
 * is reused from step to step, and sLiteraly() replaces its placeholders one by one.
 */
#include "bench/IsqlSkript.h"

#include "data/Query.h"
#include "data/VytvoreniDatabaze.h"

#include <QDate>
#include <QStringList>

namespace IsqlSkript {

namespace {

QString literal(const QVariant &value)
{
    // Tested before the type, since a null value still has one and would come out as 0 or an empty
    // text.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    default: {
        QString text = value.toString();
        // A quote inside the text is doubled: O'Neil becomes 'O''Neil'.
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    }
}

} // namespace

QString sLiteraly(const Query &query)
{
    const Query::Positional positional = Query::toPositional(query.text());
    QString out;
    qsizetype dalsi = 0;
    QChar quote;
    // Question marks count as placeholders only outside quotes. A doubled quote closes and reopens
    // the literal, so 'it''s ?' is copied unchanged.
    for (const QChar c : positional.text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?') && dalsi < positional.names.size()) {
            out += literal(query.param(positional.names.at(dalsi++)));
            continue;
        }
        out += c;
    }
    return out;
}

QString vytvoreni(const QString &cesta, Query &krok)
{
    // The creation script ends with SET TERM ^ ; so every later statement ends with "^".
    QStringList radky = {VytvoreniDatabaze::Skript(cesta, QStringLiteral("SYSDBA"), QString())};
    for (int i = 1; i <= VytvoreniDatabaze::PocetKroku; ++i) {
        if (!VytvoreniDatabaze::KrokSQL(i, krok))
            continue;
        radky.append(sLiteraly(krok) + QStringLiteral(" ^"));
        radky.append(QStringLiteral("COMMIT ^"));
    }
    return radky.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace IsqlSkript
