/*
 * Turns a key path and a value name into one slash-separated INI key and reads or writes the text
 * under it. The constructor normalises the address once; reading and writing check it first and
 * then open their own short-lived QSettings object, so no settings object is held between calls.
 */
#include "dlls/uloziste/HodnotaNastaveni.h"

#include <QFile>
#include <QSettings>

namespace {

QSettings souborNastaveni()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lesovka"), QStringLiteral("uloziste"));
}

// "\Software\Lesovka\" becomes "Software/Lesovka"; a path of separators alone becomes empty, which
// means no group.
QString skupinaKlice(QString klic)
{
    klic.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (klic.endsWith(QLatin1Char('/')))
        klic.chop(1);
    while (klic.startsWith(QLatin1Char('/')))
        klic.remove(0, 1);
    return klic;
}

} // namespace

HodnotaNastaveni::HodnotaNastaveni(const char16_t *key, const char16_t *name) : m_zadana(key && name)
{
    // A null pointer leaves the address unusable, and every later read or write refuses it.
    if (!m_zadana)
        return;
    m_skupina = skupinaKlice(QString::fromUtf16(key));
    m_nazev = QString::fromUtf16(name);
}

std::optional<QString> HodnotaNastaveni::cti() const
{
    if (!platnaAdresa())
        return std::nullopt;
    const QVariant hodnota = souborNastaveni().value(celyKlic());
    // A hand-edited "a, b" comes back as a list; that is no value of ours.
    if (hodnota.typeId() != QMetaType::QString)
        return std::nullopt;
    return hodnota.toString();
}

bool HodnotaNastaveni::zapis(const QString &hodnota) const
{
    if (!platnaAdresa())
        return false;
    QSettings nastaveni = souborNastaveni();
    nastaveni.setValue(celyKlic(), hodnota);
    // setValue only changes the memory copy; sync writes the file, so the permissions and the
    // status below concern the written result.
    nastaveni.sync();
    // The store holds the database password (db_heslo): readable by its owner only.
    QFile::setPermissions(nastaveni.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return nastaveni.status() == QSettings::NoError;
}

// The group may be empty, the name may not.
bool HodnotaNastaveni::platnaAdresa() const
{
    return m_zadana && !m_nazev.isEmpty();
}

QString HodnotaNastaveni::celyKlic() const
{
    return m_skupina.isEmpty() ? m_nazev : m_skupina + QLatin1Char('/') + m_nazev;
}
