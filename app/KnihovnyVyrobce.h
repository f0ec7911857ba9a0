// The maker's two libraries loaded for the whole run: hlasky.so (message dialogs, about box)
// and uloziste.so (the settings store), with their entries looked up by name.
#pragma once

#include "dlls/include/hlasky_api.h"
#include "dlls/include/uloziste_api.h"
#include "frames/SluzbyKnihoven.h"

#include <QDate>
#include <QLibrary>
#include <QString>

class KnihovnyVyrobce : public SluzbyKnihoven
{
public:
    // The key under which the program keeps its settings.
    static QString klicNastaveni() { return QStringLiteral("Software\\Lesovka\\Hospodar\\"); }

    // Start-up steps 3 and 4, for a program in `adresarProgramu`: each reports its own problems
    // with plain system messages (a missing library with the folders searched) and returns
    // false when the program has to end.
    bool nactiHlasky(const QString &adresarProgramu);
    bool nactiUloziste(const QString &adresarProgramu);
    bool hlaskyNacteny() const { return m_hlasky.isLoaded(); }
    bool ulozisteNacteno() const { return m_uloziste.isLoaded(); }

    // Shutdown: releases uloziste, then hlasky, each failure reported as the shutdown demands.
    void uvolniUloziste();
    void uvolniHlasky();

    void ZobrazAboutBox(const QString &title, const QString &text) const override;

    // Settings, read and written through uloziste; a read that fails gives the default.
    QString ctiRetezec(const QString &name, const QString &defaultValue = QString()) const override;
    bool zapisRetezec(const QString &name, const QString &value) const override;
    QDate ctiDatum(const QString &name) const override;
    bool zapisDatum(const QString &name, const QDate &value) const override;
    int ctiInteger(const QString &name, int defaultValue) const override;

private:
    void installDialogEntry();

    QLibrary m_hlasky;
    QLibrary m_uloziste;
    ZobrazDlgFormFn m_zobrazDlgForm = nullptr;
    // Optional: the same dialog with a chosen default button; without it questions use the above.
    ZobrazDlgFormExFn m_zobrazDlgFormEx = nullptr;
    // Optional: the same dialog with folded details; without it the details follow the text.
    ZobrazDlgFormPodrobnostiFn m_zobrazDlgFormPodrobnosti = nullptr;
    ZobrazAboutBoxFn m_zobrazAboutBox = nullptr;
    RegistryCtiDatumFn m_ctiDatum = nullptr;
    RegistryZapisDatumFn m_zapisDatum = nullptr;
    RegistryCtiRetezecFn m_ctiRetezec = nullptr;
    RegistryZapisRetezecFn m_zapisRetezec = nullptr;
    RegistryCtiIntegerFn m_ctiInteger = nullptr;
    RegistryZapisIntegerFn m_zapisInteger = nullptr;
    RegistryCtiBooleanFn m_ctiBoolean = nullptr;
    RegistryZapisBooleanFn m_zapisBoolean = nullptr;
};
