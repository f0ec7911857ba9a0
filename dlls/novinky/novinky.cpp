// The entries of novinky.so: the newest version of a product from the address in its
// settings, the update window and the settings dialog.
#include "dlls/include/dll_entry.h"
#include "dlls/include/novinky_api.h"
#include "dlls/novinky/NastaveniDialog.h"
#include "dlls/novinky/NastaveniNovinek.h"
#include "dlls/novinky/UpdateDialog.h"
#include "dlls/novinky/VerzeNaWebu.h"

#include <QApplication>
#include <type_traits>

namespace {

QString zRetezce(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

bool lzeZobrazit()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

std::optional<int> nejnovejsiVerze(const NastaveniNovinek &nastaveni)
{
    const QString adresa = nastaveni.adresa();
    if (adresa.isEmpty())
        return std::nullopt;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const std::optional<int> verze = VerzeNaWebu::zjisti(QUrl(adresa));
    QApplication::restoreOverrideCursor();
    return verze;
}

} // namespace

HOSPODAR_DLL_ENTRY bool ZobrazUpdateFormOdVerze(const char16_t *product, int version)
{
    const QString produkt = zRetezce(product);
    if (produkt.isEmpty() || !lzeZobrazit())
        return false;
    const NastaveniNovinek nastaveni(produkt);
    UpdateDialog dialog(QApplication::activeWindow(), version, nejnovejsiVerze(nastaveni), nastaveni.adresa());
    dialog.exec();
    return false;
}

HOSPODAR_DLL_ENTRY bool VratVerzi(const char16_t *product, int *version)
{
    const QString produkt = zRetezce(product);
    if (produkt.isEmpty() || !version || !QCoreApplication::instance())
        return false;
    const std::optional<int> verze = nejnovejsiVerze(NastaveniNovinek(produkt));
    if (!verze)
        return false;
    *version = *verze;
    return true;
}

HOSPODAR_DLL_ENTRY bool NastaveniKontroly(void *owner, const char16_t *product)
{
    const QString produkt = zRetezce(product);
    if (produkt.isEmpty() || !lzeZobrazit())
        return false;
    const NastaveniNovinek nastaveni(produkt);
    NastaveniDialog dialog(static_cast<QWidget *>(owner), nastaveni);
    dialog.exec();
    return true;
}

static_assert(std::is_same_v<decltype(&ZobrazUpdateFormOdVerze), ZobrazUpdateFormOdVerzeFn>);
static_assert(std::is_same_v<decltype(&VratVerzi), VratVerziFn>);
static_assert(std::is_same_v<decltype(&NastaveniKontroly), NastaveniKontrolyFn>);
