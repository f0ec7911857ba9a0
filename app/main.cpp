// The program entry: the main window does the whole start-up in its creation.
#include "UHlavni.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hospodar"));
    QApplication::setOrganizationName(QStringLiteral("Lesovka"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-calculator")));

    TFormHlavni hlavni;
    if (!hlavni.smiBytZobrazen())
        return 1;
    hlavni.showMaximized();
    return app.exec();
}
