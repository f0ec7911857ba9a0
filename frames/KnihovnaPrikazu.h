// A maker's library loaded for one command from "<program folder>/../Dlls/" and released on
// every way out of it.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

class KnihovnaPrikazu
{
public:
    KnihovnaPrikazu(const QString &adresarProgramu, const QString &jmeno)
        : m_library(QDir::cleanPath(adresarProgramu + QStringLiteral("/../Dlls/") + jmeno))
    { }
    ~KnihovnaPrikazu() { uvolni(); }
    KnihovnaPrikazu(const KnihovnaPrikazu &) = delete;
    KnihovnaPrikazu &operator=(const KnihovnaPrikazu &) = delete;

    bool existuje() const { return QFileInfo::exists(m_library.fileName()); }
    bool nacti() { return m_library.load(); }
    void uvolni()
    {
        if (m_library.isLoaded())
            m_library.unload();
    }
    template<typename Fn>
    Fn funkce(const char *name)
    {
        return reinterpret_cast<Fn>(m_library.resolve(name));
    }

private:
    QLibrary m_library;
};
