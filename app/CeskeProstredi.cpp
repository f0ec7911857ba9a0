#include "app/CeskeProstredi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's own words over Qt's where they differ: a message box's details button reads
// "Podrobnosti", as in the program's other notices, not "Ukázat/Skrýt podrobnosti...".
class SlovaProgramu : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QMessageBox") == 0
            && (qstrcmp(sourceText, "Show Details...") == 0 || qstrcmp(sourceText, "Hide Details...") == 0))
            return QStringLiteral("&Podrobnosti");
        return QString();
    }
};

} // namespace

void CeskeProstredi::nastav()
{
    const QLocale cestina(QLocale::Czech, QLocale::Czechia);
    QLocale::setDefault(cestina);
    static bool nastaveno = false;
    if (nastaveno || !QCoreApplication::instance())
        return;
    nastaveno = true;
    auto *qt = new QTranslator(QCoreApplication::instance());
    // Without the translation (package qt6-translations-l10n) Qt's words stay English; the
    // program still works.
    if (qt->load(cestina, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new SlovaProgramu(QCoreApplication::instance()));
}
