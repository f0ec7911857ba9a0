// A program that starts like Hospodář on the data in APPDATA and creates the database at once,
// answering yes to the replace question: the tests kill it at chosen moments of the creation.
#include "app/UHlavni.h"
#include "tests/common/ScriptedMessages.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ScriptedMessages messages;
    TFormHlavni hlavni;
    hlavni.actDatabaze_VytvoreniExecute();
    // What a user would have read, for a look by hand.
    for (const RecordedMessage &m : messages.messages())
        std::printf("%s: %s\n", qPrintable(m.kind), qPrintable(m.text));
    return messages.texts().contains(QStringLiteral("Databáze úspěšně vytvořena.")) ? 0 : 1;
}
