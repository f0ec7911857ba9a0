// The gallery of input controls; with "--snimek file.png" it saves a picture of itself and ends.

#include "controls/gallery/GalerieOkno.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without regional settings of its own the gallery shows the Czech ones, as the program's users have.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    TGalerieOkno okno;
    okno.resize(900, 560);
    okno.show();
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--snimek"));
    if (at >= 0 && at + 1 < args.size()) {
        QTimer::singleShot(300, &okno, [&okno, file = args.at(at + 1)] {
            okno.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
