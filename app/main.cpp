// The program entry: the main window does the start-up in its creation, up to the book, which it
// opens once its first frame is on the screen.
#include "app/CeskeProstredi.h"
#include "app/SignalyKonce.h"
#include "app/UHlavni.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before QApplication, which starts threads of its own.
    SignalyKonce::zablokujSignaly();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hospodar"));
    QApplication::setOrganizationName(QStringLiteral("Lesovka"));
    CeskeProstredi::nastav();

    // Watched from the start, so that a signal during a start-up message also ends the program.
    SignalyKonce signaly;
    // Every running event loop ends, open dialogs as if cancelled; the rest of the shutdown runs
    // below, once no dialog or command is on the stack any more.
    QObject::connect(&signaly, &SignalyKonce::konecPozadovan, &app, [] {
        TFormHlavni::zavriModalniOkna();
        QCoreApplication::exit(0);
    });

    TFormHlavni hlavni(QString(), nullptr, TFormHlavni::OtevreniKnihy::poZobrazeni);
    // For the start-up benchmark: a line when the window is painted and one when the book is open.
    if (qEnvironmentVariableIsSet("HOSPODAR_ZNACKY_STARTU")) {
        const auto vypis = [](const char *znacka) {
            std::printf("%s\n", znacka);
            std::fflush(stdout);
        };
        QObject::connect(&hlavni, &TFormHlavni::oknoVykresleno, [vypis] { vypis("okno"); });
        QObject::connect(&hlavni, &TFormHlavni::startDokoncen, [vypis] { vypis("pripraveno"); });
    }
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
