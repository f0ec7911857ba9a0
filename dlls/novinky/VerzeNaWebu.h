// The newest version of a product, read over HTTP from a small text file with "major.minor"
// at an address the user has set. Only the number is read; nothing downloaded is ever run.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class VerzeNaWebu
{
public:
    static constexpr int casovyLimitMs = 3000;

    // "1.2", "1.2.7" or "1.2.7.30" gives 1 * 65536 + 2: release and build numbers take no part.
    static std::optional<int> cisloVerze(const QString &text);
    static QString textVerze(int cislo);
    // Only plain web addresses are used.
    static bool jePlatnaAdresa(const QUrl &adresa);
    // Nothing when there is no usable address, no answer within the time limit, or no number.
    static std::optional<int> zjisti(const QUrl &adresa, int casovyLimit = casovyLimitMs);
};
