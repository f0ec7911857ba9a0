// An amount of money in whole hellers: what a money field reads, what the rules add and compare,
// and what is bound to a NUMERIC(8,2) parameter, exact to the heller whatever the number of
// rows. A double appears only where the database driver hands a value over (naDouble, zDouble).
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

class QLocale;

class Castka
{
public:
    constexpr Castka() = default;
    static constexpr Castka zHaleru(qint64 halere) { return Castka(halere); }
    // The nearest heller of a value from the driver or a field's numeric value (halves away from zero).
    static Castka zDouble(double hodnota);
    // The number a money field's text holds: an optional "-", digits and at most one decimal
    // separator `desetinna`; group separators `skupiny` (when given) between the digits. Digits
    // beyond the hellers round to the nearest heller, halves away from zero. A value far beyond
    // any column saturates (so that a range check refuses it) instead of failing. Empty when
    // the text is no number.
    static std::optional<Castka> zTextu(const QString &text, QChar desetinna, QChar skupiny = QChar());
    // The same with the separators of a locale (its group separator and a plain space allowed).
    static std::optional<Castka> zTextu(const QString &text, const QLocale &locale);

    constexpr qint64 halere() const { return m_halere; }
    // The value for the driver: hellers / 100.
    double naDouble() const;

    // "1 234,50" in the locale's separators (groups of three, always two decimals).
    QString text(const QLocale &locale) const;
    // The program's display of money: Czech, "1 234,50 Kč", as FormatujCenu shows it.
    QString textKc() const;

    constexpr bool jeNula() const { return m_halere == 0; }
    constexpr Castka operator-() const { return Castka(-m_halere); }
    constexpr Castka operator+(Castka b) const { return Castka(m_halere + b.m_halere); }
    constexpr Castka operator-(Castka b) const { return Castka(m_halere - b.m_halere); }
    constexpr Castka &operator+=(Castka b)
    {
        m_halere += b.m_halere;
        return *this;
    }
    constexpr Castka &operator-=(Castka b)
    {
        m_halere -= b.m_halere;
        return *this;
    }
    constexpr auto operator<=>(const Castka &) const = default;
    constexpr bool operator==(const Castka &) const = default;

private:
    constexpr explicit Castka(qint64 halere) : m_halere(halere) { }

    qint64 m_halere = 0;
};
