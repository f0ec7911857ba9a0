// A maker's library loaded for one command from the folder of the maker's libraries
// (AdresarKnihoven) and released on every way out of it.
#pragma once

#include "frames/AdresarKnihoven.h"

#include <QFileInfo>
#include <QLibrary>

class KnihovnaPrikazu
{
public:
    KnihovnaPrikazu(const QString &adresarProgramu, const QString &jmeno)
        : m_library(AdresarKnihoven::slozka(adresarProgramu) + jmeno)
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
