// The payment descriptor of Czech invoice codes ("SPD*1.0*ACC:…*AM:…"): read from a code's text
// into its fields, and written from them with its checksum. No widgets, no database.
#pragma once

#include "data/Castka.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace QrPlatba {

// An account of the descriptor: an IBAN, with the bank's BIC after "+" when given.
struct UcetPlatby
{
    QString iban;
    QString bic;
    bool operator==(const UcetPlatby &) const = default;
};

struct Spayd
{
    UcetPlatby ucet; // ACC
    QList<UcetPlatby> alternativni; // ALT-ACC
    std::optional<Castka> castka; // AM
    QString mena; // CC
    QString referencePrijemce; // RF
    QString prijemce; // RN
    QDate splatnost; // DT
    QString typPlatby; // PT
    QString zprava; // MSG
    QString vs; // X-VS
    QString ss; // X-SS
    QString ks; // X-KS
    QString idPlatby; // X-ID
    QString url; // X-URL
    // The fields this program has no use for (NT, NTA, X-PER, …), kept as they were read.
    QList<std::pair<QString, QString>> dalsi;

    bool operator==(const Spayd &) const = default;
};

// A read descriptor, or the Czech reason why the text is none.
struct CteniSpayd
{
    std::optional<Spayd> platba;
    QString chyba;
};

// Reads a code's text: every field of version 1.0, percent-encoded values, the checksum when
// present, the IBANs' check digits. A text that does not begin "SPD*" is "not a payment code".
CteniSpayd Precti(const QString &text);

// Whether the text is meant as a payment descriptor at all (its header), whatever its fields.
bool JePlatebniKod(const QString &text);

// The descriptor's text with its checksum last; '*' and '%' in values percent-encoded.
QString Zapis(const Spayd &platba);

// The checksum of a descriptor: CRC-32 (as zlib computes it) of the header and the fields
// other than CRC32 sorted by their keys, as eight hexadecimal digits in capitals.
QString KontrolniSoucet(const QString &hlavicka, QList<std::pair<QString, QString>> pole);

} // namespace QrPlatba
