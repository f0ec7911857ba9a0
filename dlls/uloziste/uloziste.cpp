// The entries of uloziste.so: the program's per-user settings, kept as texts
// (dates as yyyy-MM-dd, booleans as true/false). A read that cannot hand back
// a value returns false and leaves the caller's variable as it was.
#include "dlls/include/dll_entry.h"
#include "dlls/include/uloziste_api.h"
#include "dlls/uloziste/HodnotaNastaveni.h"

#include <QDate>
#include <cstring>
#include <type_traits>

namespace {

// Shared by the writer and the reader, so that a stored date parses back.
const QString kFormatData = QStringLiteral("yyyy-MM-dd");

// Text that does not fit the format, or names no real day such as "2024-02-30", gives nothing.
std::optional<QDate> datum(const QString &text)
{
    const QDate den = QDate::fromString(text, kFormatData);
    return den.isValid() ? std::optional(den) : std::nullopt;
}

// Case and outer blanks do not matter: " TRUE " and "1" are true. Other words, such as "yes", give
// nothing rather than false.
std::optional<bool> logickaHodnota(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

// The capacity counts UTF-16 units including the terminator: a text of 5 units needs 6, and with 5
// the call fails without writing, so a text is never cut. A zero or negative capacity fails as
// well.
HOSPODAR_DLL_ENTRY bool RegistryCtiRetezec(const char16_t *key, const char16_t *name, char16_t *out, int capacity)
{
    if (!out)
        return false;
    const std::optional<QString> text = HodnotaNastaveni(key, name).cti();
    if (!text || text->size() >= capacity)
        return false;
    // The size excludes the terminator, which is therefore set separately.
    std::memcpy(out, text->utf16(), text->size() * sizeof(char16_t));
    out[text->size()] = u'\0';
    return true;
}

// A null value is refused before the conversion, but an empty text is passed on to be stored.
HOSPODAR_DLL_ENTRY bool RegistryZapisRetezec(const char16_t *key, const char16_t *name, const char16_t *value)
{
    return value && HodnotaNastaveni(key, name).zapis(QString::fromUtf16(value));
}

// The date crosses the interface as a Julian day number, while the file holds readable text.
HOSPODAR_DLL_ENTRY bool RegistryCtiDatum(const char16_t *key, const char16_t *name, long long *julianDay)
{
    if (!julianDay)
        return false;
    const std::optional<QString> text = HodnotaNastaveni(key, name).cti();
    // A missing text and an unreadable date both end as an empty optional, so one check serves
    // both.
    const std::optional<QDate> den = text ? datum(*text) : std::nullopt;
    if (!den)
        return false;
    *julianDay = den->toJulianDay();
    return true;
}

HOSPODAR_DLL_ENTRY bool RegistryZapisDatum(const char16_t *key, const char16_t *name, long long julianDay)
{
    // Only days that read back the same way are stored: years 1 to 9999.
    const QDate den = QDate::fromJulianDay(julianDay);
    if (!den.isValid() || den.year() < 1 || den.year() > 9999)
        return false;
    return HodnotaNastaveni(key, name).zapis(den.toString(kFormatData));
}

// Outer blanks are tolerated, so " 42 " reads as 42; "12a" and "3000000000", which exceeds a
// 32-bit int, are refused.
HOSPODAR_DLL_ENTRY bool RegistryCtiInteger(const char16_t *key, const char16_t *name, int *value)
{
    if (!value)
        return false;
    const std::optional<QString> text = HodnotaNastaveni(key, name).cti();
    // Stays false when there is no text, because toInt is then never called.
    bool cislo = false;
    const int precteno = text ? text->trimmed().toInt(&cislo) : 0;
    if (!cislo)
        return false;
    *value = precteno;
    return true;
}

// QString::number ignores the locale and adds no group separators, so toInt reads the text back.
HOSPODAR_DLL_ENTRY bool RegistryZapisInteger(const char16_t *key, const char16_t *name, int value)
{
    return HodnotaNastaveni(key, name).zapis(QString::number(value));
}

// The caller's variable is set only after the text has been recognised, so a default placed there
// beforehand survives a failed read.
HOSPODAR_DLL_ENTRY bool RegistryCtiBoolean(const char16_t *key, const char16_t *name, bool *value)
{
    if (!value)
        return false;
    const std::optional<QString> text = HodnotaNastaveni(key, name).cti();
    const std::optional<bool> precteno = text ? logickaHodnota(*text) : std::nullopt;
    if (!precteno)
        return false;
    *value = *precteno;
    return true;
}

// Writes two of the spellings that logickaHodnota accepts.
HOSPODAR_DLL_ENTRY bool RegistryZapisBoolean(const char16_t *key, const char16_t *name, bool value)
{
    return HodnotaNastaveni(key, name).zapis(value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Each entry is compared with its pointer type; a changed parameter or result fails the build
// instead of the call.
static_assert(std::is_same_v<decltype(&RegistryCtiRetezec), RegistryCtiRetezecFn>);
static_assert(std::is_same_v<decltype(&RegistryZapisRetezec), RegistryZapisRetezecFn>);
static_assert(std::is_same_v<decltype(&RegistryCtiDatum), RegistryCtiDatumFn>);
static_assert(std::is_same_v<decltype(&RegistryZapisDatum), RegistryZapisDatumFn>);
static_assert(std::is_same_v<decltype(&RegistryCtiInteger), RegistryCtiIntegerFn>);
static_assert(std::is_same_v<decltype(&RegistryZapisInteger), RegistryZapisIntegerFn>);
static_assert(std::is_same_v<decltype(&RegistryCtiBoolean), RegistryCtiBooleanFn>);
static_assert(std::is_same_v<decltype(&RegistryZapisBoolean), RegistryZapisBooleanFn>);
