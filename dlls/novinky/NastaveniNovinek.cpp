#include "dlls/novinky/NastaveniNovinek.h"

#include "dlls/uloziste/HodnotaNastaveni.h"

namespace {

const QString hodnotaAdresa = QStringLiteral("adresa_nove_verze");
const QString hodnotaInterval = QStringLiteral("kontrola_nove_verze");

HodnotaNastaveni hodnota(const QString &klic, const QString &nazev)
{
    return HodnotaNastaveni(reinterpret_cast<const char16_t *>(klic.utf16()),
                            reinterpret_cast<const char16_t *>(nazev.utf16()));
}

} // namespace

NastaveniNovinek::NastaveniNovinek(const QString &produkt)
    : m_klic(QStringLiteral("Software\\Lesovka\\") + produkt + QLatin1Char('\\'))
{ }

QString NastaveniNovinek::adresa() const
{
    return hodnota(m_klic, hodnotaAdresa).cti().value_or(QString()).trimmed();
}

bool NastaveniNovinek::zapisAdresu(const QString &adresa) const
{
    return hodnota(m_klic, hodnotaAdresa).zapis(adresa.trimmed());
}

int NastaveniNovinek::interval() const
{
    bool cislo = false;
    const int interval = hodnota(m_klic, hodnotaInterval).cti().value_or(QString()).trimmed().toInt(&cislo);
    return cislo ? interval : -1;
}

bool NastaveniNovinek::zapisInterval(int interval) const
{
    return hodnota(m_klic, hodnotaInterval).zapis(QString::number(interval));
}
