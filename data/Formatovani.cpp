#include "data/Formatovani.h"

#include <QLocale>
#include <cmath>

namespace {

QString formatted(const QVariant &value, const QString &suffix)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return QString();
    // The program's own formats are Czech whatever the system's locale or Qt's default is.
    return QLocale(QLocale::Czech, QLocale::Czechia).toString(number, 'f', 2) + suffix;
}

} // namespace

QString FormatujCenu(const QVariant &value)
{
    return formatted(value, QStringLiteral(" Kč"));
}

QString Formatuj2Desetiny(const QVariant &value)
{
    return formatted(value, QString());
}

QString FormatujProcenta(const QVariant &value)
{
    return formatted(value, QStringLiteral(" %"));
}

qint64 naHalere(double amount)
{
    return std::llround(amount * 100.0);
}

double zHaleru(qint64 cents)
{
    return double(cents) / 100.0;
}
