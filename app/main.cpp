// The program entry: the main window does the whole start-up in its creation.
#include "CeskeProstredi.h"
#include "SignalyKonce.h"
#include "UHlavni.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before QApplication, which starts threads of its own.
    SignalyKonce::zablokujSignaly();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hospodar"));
    QApplication::setOrganizationName(QStringLiteral("Lesovka"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-calculator")));
    CeskeProstredi::nastav();

    // Watched from the start, so that a signal during a start-up message also ends the program.
    SignalyKonce signaly;
    // Every running event loop ends, open dialogs as if cancelled; the rest of the shutdown runs
    // below, once no dialog or command is on the stack any more.
    QObject::connect(&signaly, &SignalyKonce::konecPozadovan, &app, [] {
        TFormHlavni::zavriModalniOkna();
        QCoreApplication::exit(0);
    });

    TFormHlavni hlavni;
    if (!signaly.prijat()) {
        if (!hlavni.smiBytZobrazen())
            return 1;
        hlavni.ukazMaximalizovane();
        const int status = app.exec();
        if (!signaly.prijat())
            return status;
    }
    // Ended by the session: no closing question; the uncommitted work is rolled back.
    hlavni.ukonceni();
    return 0;
}
