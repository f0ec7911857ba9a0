// The settings of the check for a new version of a product, in the program's settings store:
// the address of the version file and the interval of the unattended check.
#pragma once

#include <QString>

class NastaveniNovinek
{
public:
    explicit NastaveniNovinek(const QString &produkt);

    QString adresa() const;
    bool zapisAdresu(const QString &adresa) const;
    // 0 at every start, 1 weekly, 2 monthly, any other value never; -1 when not set.
    int interval() const;
    bool zapisInterval(int interval) const;

private:
    QString m_klic;
};
