// One value of the per-user settings store, addressed by a key path and a value name.
// The values live in an INI file under the user's configuration folder, as texts.
#pragma once

#include <QString>
#include <optional>

class HodnotaNastaveni
{
public:
    // "Software\Lesovka\Hospodar\" becomes the INI group "Software/Lesovka/Hospodar".
    HodnotaNastaveni(const char16_t *key, const char16_t *name);

    // The stored text; nothing when the value is missing, not a plain text, or the address is unusable.
    std::optional<QString> cti() const;
    // Writes the text and flushes the file; false when it could not be stored.
    bool zapis(const QString &hodnota) const;

private:
    bool platnaAdresa() const;
    QString celyKlic() const;

    bool m_zadana;
    QString m_skupina;
    QString m_nazev;
};
