#include "app/CeskeProstredi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void CeskeProstredi::nastav()
{
    const QLocale cestina(QLocale::Czech, QLocale::Czechia);
    QLocale::setDefault(cestina);
    static QTranslator *preklad = nullptr;
    if (preklad || !QCoreApplication::instance())
        return;
    auto *novy = new QTranslator(QCoreApplication::instance());
    // Without the translation (package qt6-translations-l10n) Qt's words stay English; the
    // program still works.
    if (novy->load(cestina, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(novy);
        preklad = novy;
    } else {
        delete novy;
    }
}
