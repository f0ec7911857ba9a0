#include "frames/HlavniOkno.h"

#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/Kurzor.h"

#include <QApplication>

HlavniOkno *FormHlavni = nullptr;

QString HlavniOkno::TextVerze()
{
    return QStringLiteral("v. %1.%2 build %3.%4")
            .arg(HOSPODAR_VERSION_MAJOR)
            .arg(HOSPODAR_VERSION_MINOR)
            .arg(HOSPODAR_VERSION_PATCH)
            .arg(HOSPODAR_VERSION_TWEAK);
}

void HlavniOkno::Transakce(Databaze::TTransakce jaka)
{
    using T = Databaze::TTransakce;
    const bool busy = jaka == T::start || jaka == T::beh;
    if (busy && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy)
        obnovVychoziKurzor();
    data().Transakce(jaka);
}

int HlavniOkno::VerzeDB()
{
    try {
        return data().VerzeDB();
    } catch (const DbError &e) {
        data().QPom1.close();
        Transakce(Databaze::TTransakce::normal);
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit verzi databáze."), e, okno());
        return -1;
    }
}
