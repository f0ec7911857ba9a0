// What the maker's two libraries loaded for the whole run give the windows: the settings store
// and the about box. The main window's binding of the libraries is the one implementation.
#pragma once

#include <QDate>
#include <QString>

class SluzbyKnihoven
{
public:
    virtual ~SluzbyKnihoven() = default;

    virtual void ZobrazAboutBox(const QString &title, const QString &text) const = 0;

    // Settings, read and written through the settings store; a read that fails gives the default.
    virtual QString ctiRetezec(const QString &name, const QString &defaultValue = QString()) const = 0;
    virtual bool zapisRetezec(const QString &name, const QString &value) const = 0;
    virtual QDate ctiDatum(const QString &name) const = 0;
    virtual bool zapisDatum(const QString &name, const QDate &value) const = 0;
    virtual int ctiInteger(const QString &name, int defaultValue) const = 0;
};
