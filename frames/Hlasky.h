// The program's way to its message dialogs: the notice, the question and the failure report,
// all shown through the dialog entry of hlasky.so. A test can put a scripted stand-in in its place.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class DbError;

namespace Hlasky {

// The dialog entry with Qt types: owner, kind, caption, text, button 1, button 2, results.
using DialogEntry = std::function<int(QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                                      const QString &button1, const QString &button2, int result1, int result2)>;
// The same with the button that has the focus when the dialog opens: 1 or 2.
using DialogEntryWithDefault = std::function<int(QWidget *owner, const QString &kind, const QString &caption,
                                                 const QString &text, const QString &button1, const QString &button2,
                                                 int result1, int result2, int defaultButton)>;
// A plain system message, used where the dialog library may be the thing that is missing.
using SystemEntry = std::function<void(const QString &text, bool isError)>;

// An entry that ignores the default button: the dialog then chooses its own (button 1 when present).
void setDialogEntry(DialogEntry entry);
void setDialogEntryWithDefault(DialogEntryWithDefault entry);
// A test's scripted stand-in; it takes the place of whatever entry the library gave.
void setStandIn(DialogEntry entry);
void setStandInWithDefault(DialogEntryWithDefault entry);
bool hasDialogEntry();
void setSystemEntry(SystemEntry entry);
void setOwner(QWidget *owner);

// Kind "W" or "I", the single button "&Budiž".
void Oznameni(const QString &kind, const QString &caption, const QString &text, QWidget *owner = nullptr);
void Upozorneni(const QString &text, QWidget *owner = nullptr); // W, "Upozornění"
void Informace(const QString &text, QWidget *owner = nullptr); // I, "Informace"
// Kind "Q" with "&Ano" and "&Ne"; true when the answer is yes.
bool Otazka(const QString &caption, const QString &text, QWidget *owner = nullptr);
// The same question where yes destroys data: "&Ne" has the focus, so Enter never destroys.
bool OtazkaNevratna(const QString &caption, const QString &text, QWidget *owner = nullptr);
// Two notices: the operation's text, then the error's message, a blank and its context number.
void ChybaOperace(const QString &text, const QString &message, int context, QWidget *owner = nullptr);
void ChybaOperace(const QString &text, const DbError &error, QWidget *owner = nullptr);
void ChybaOperace(const QString &text, const std::exception &error, QWidget *owner = nullptr);

void Systemova(const QString &text, bool isError = false);
// A failed read of a window's rows: the database's message as a system message, or for a lost
// connection to the server the plain Czech notice followed by the engine's text.
void ChybaCteni(const DbError &error, QWidget *owner = nullptr);

} // namespace Hlasky
