#include "app/KnihovnyVyrobce.h"

#include "frames/AdresarKnihoven.h"
#include "frames/Hlasky.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const char16_t *utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

template<typename Fn>
void lookUp(QLibrary &library, const char *name, Fn &entry)
{
    entry = reinterpret_cast<Fn>(library.resolve(name));
}

// The loader's own reason goes to standard error, for whoever has to mend the installation.
void hlasDuvodNenacteni(const QLibrary &library)
{
    qWarning("Knihovnu %s nelze načíst: %s", qPrintable(library.fileName()), qPrintable(library.errorString()));
}

} // namespace

bool KnihovnyVyrobce::nactiHlasky(const QString &adresarProgramu)
{
    const QString path = AdresarKnihoven::slozka(adresarProgramu) + QStringLiteral("hlasky.so");
    m_hlasky.setFileName(path);
    // A file that is there but cannot be loaded (damaged, wrong machine) is as good as missing.
    const bool existuje = QFileInfo::exists(path);
    if (!existuje || !m_hlasky.load()) {
        if (existuje)
            hlasDuvodNenacteni(m_hlasky);
        Hlasky::Systemova(QStringLiteral("Nebyla nalezena knihovna hlasky.so. Program bude ukončen.\n")
                          + AdresarKnihoven::hledaneSlozky(adresarProgramu));
        return false;
    }
    lookUp(m_hlasky, "ZobrazDlgForm", m_zobrazDlgForm);
    lookUp(m_hlasky, "ZobrazDlgFormEx", m_zobrazDlgFormEx);
    lookUp(m_hlasky, "ZobrazDlgFormPodrobnosti", m_zobrazDlgFormPodrobnosti);
    lookUp(m_hlasky, "ZobrazAboutBox", m_zobrazAboutBox);
    if (!m_zobrazDlgForm)
        Hlasky::Systemova(QStringLiteral("Nepodařilo se načíst funkci ZobrazDLGForm!"));
    if (!m_zobrazAboutBox)
        Hlasky::Systemova(QStringLiteral("Nepodařilo se načíst funkci ZobrazAboutBox!"));
    installDialogEntry();
    return true;
}

bool KnihovnyVyrobce::nactiUloziste(const QString &adresarProgramu)
{
    m_uloziste.setFileName(AdresarKnihoven::slozka(adresarProgramu) + QStringLiteral("uloziste.so"));
    if (!m_uloziste.load()) {
        if (QFileInfo::exists(m_uloziste.fileName()))
            hlasDuvodNenacteni(m_uloziste);
        Hlasky::Systemova(QStringLiteral("Nepodařilo se načíst knihovnu uloziste.so, program bude ukončen.\n")
                          + AdresarKnihoven::hledaneSlozky(adresarProgramu));
        return false;
    }
    lookUp(m_uloziste, "RegistryCtiDatum", m_ctiDatum);
    lookUp(m_uloziste, "RegistryZapisDatum", m_zapisDatum);
    lookUp(m_uloziste, "RegistryCtiRetezec", m_ctiRetezec);
    lookUp(m_uloziste, "RegistryZapisRetezec", m_zapisRetezec);
    lookUp(m_uloziste, "RegistryCtiInteger", m_ctiInteger);
    lookUp(m_uloziste, "RegistryZapisInteger", m_zapisInteger);
    lookUp(m_uloziste, "RegistryCtiBoolean", m_ctiBoolean);
    lookUp(m_uloziste, "RegistryZapisBoolean", m_zapisBoolean);
    const std::pair<const void *, const char *> entries[] = {
            {reinterpret_cast<const void *>(m_ctiDatum), "RegistryCtiDatum"},
            {reinterpret_cast<const void *>(m_zapisDatum), "RegistryZapisDatum"},
            {reinterpret_cast<const void *>(m_ctiRetezec), "RegistryCtiRetezec"},
            {reinterpret_cast<const void *>(m_zapisRetezec), "RegistryZapisRetezec"},
            {reinterpret_cast<const void *>(m_ctiInteger), "RegistryCtiInteger"},
            {reinterpret_cast<const void *>(m_zapisInteger), "RegistryZapisInteger"},
            {reinterpret_cast<const void *>(m_ctiBoolean), "RegistryCtiBoolean"},
            {reinterpret_cast<const void *>(m_zapisBoolean), "RegistryZapisBoolean"},
    };
    for (const auto &[entry, name] : entries) {
        if (!entry)
            Hlasky::Systemova(QStringLiteral("Nepodařilo se načíst funkci %1!").arg(QLatin1String(name)));
    }
    return true;
}

void KnihovnyVyrobce::installDialogEntry()
{
    if (m_zobrazDlgForm && m_zobrazDlgFormPodrobnosti) {
        const ZobrazDlgFormPodrobnostiFn entry = m_zobrazDlgFormPodrobnosti;
        Hlasky::setDialogEntryWithDetails([entry](QWidget *owner, const QString &kind, const QString &caption,
                                                  const QString &text, const QString &details, const QString &button1,
                                                  const QString &button2, int result1, int result2, int defaultButton) {
            return entry(owner, utf16(kind), utf16(caption), utf16(text), utf16(details), utf16(button1),
                         utf16(button2), result1, result2, defaultButton);
        });
        return;
    }
    if (m_zobrazDlgForm && m_zobrazDlgFormEx) {
        const ZobrazDlgFormExFn entry = m_zobrazDlgFormEx;
        Hlasky::setDialogEntryWithDefault([entry](QWidget *owner, const QString &kind, const QString &caption,
                                                  const QString &text, const QString &button1, const QString &button2,
                                                  int result1, int result2, int defaultButton) {
            return entry(owner, utf16(kind), utf16(caption), utf16(text), utf16(button1), utf16(button2), result1,
                         result2, defaultButton);
        });
        return;
    }
    if (!m_zobrazDlgForm)
        return;
    const ZobrazDlgFormFn entry = m_zobrazDlgForm;
    Hlasky::setDialogEntry([entry](QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                                   const QString &button1, const QString &button2, int result1, int result2) {
        return entry(owner, utf16(kind), utf16(caption), utf16(text), utf16(button1), utf16(button2), result1, result2);
    });
}

void KnihovnyVyrobce::uvolniUloziste()
{
    if (!m_uloziste.isLoaded())
        return;
    m_ctiDatum = nullptr;
    m_zapisDatum = nullptr;
    m_ctiRetezec = nullptr;
    m_zapisRetezec = nullptr;
    m_ctiInteger = nullptr;
    m_zapisInteger = nullptr;
    m_ctiBoolean = nullptr;
    m_zapisBoolean = nullptr;
    if (!m_uloziste.unload())
        Hlasky::ChybaOperace(QStringLiteral("Chyba unload uloziste.so"), m_uloziste.errorString(), 0);
}

void KnihovnyVyrobce::uvolniHlasky()
{
    if (!m_hlasky.isLoaded())
        return;
    Hlasky::setDialogEntry(nullptr);
    m_zobrazDlgForm = nullptr;
    m_zobrazDlgFormEx = nullptr;
    m_zobrazDlgFormPodrobnosti = nullptr;
    m_zobrazAboutBox = nullptr;
    if (!m_hlasky.unload())
        Hlasky::Systemova(m_hlasky.errorString() + QStringLiteral(" 0"));
}

void KnihovnyVyrobce::ZobrazAboutBox(const QString &title, const QString &text) const
{
    if (m_zobrazAboutBox)
        m_zobrazAboutBox(utf16(title), utf16(text));
}

QString KnihovnyVyrobce::ctiRetezec(const QString &name, const QString &defaultValue) const
{
    if (!m_ctiRetezec)
        return defaultValue;
    char16_t buffer[4096];
    if (!m_ctiRetezec(utf16(klicNastaveni()), utf16(name), buffer, int(std::size(buffer))))
        return defaultValue;
    return QString::fromUtf16(buffer);
}

bool KnihovnyVyrobce::zapisRetezec(const QString &name, const QString &value) const
{
    return m_zapisRetezec && m_zapisRetezec(utf16(klicNastaveni()), utf16(name), utf16(value));
}

QDate KnihovnyVyrobce::ctiDatum(const QString &name) const
{
    long long julianDay = 0;
    if (!m_ctiDatum || !m_ctiDatum(utf16(klicNastaveni()), utf16(name), &julianDay))
        return QDate();
    return QDate::fromJulianDay(julianDay);
}

bool KnihovnyVyrobce::zapisDatum(const QString &name, const QDate &value) const
{
    return m_zapisDatum && value.isValid() && m_zapisDatum(utf16(klicNastaveni()), utf16(name), value.toJulianDay());
}

int KnihovnyVyrobce::ctiInteger(const QString &name, int defaultValue) const
{
    int value = defaultValue;
    if (!m_ctiInteger || !m_ctiInteger(utf16(klicNastaveni()), utf16(name), &value))
        return defaultValue;
    return value;
}
