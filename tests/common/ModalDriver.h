// Answers a modal dialog from a test: the action runs as soon as a modal widget is shown
// (while exec() is running), as a person would act on it.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

// Runs `action` on the next modal widget that appears; gives up after `timeoutMs`.
void whenModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// Runs `action` and tells whether a modal widget appeared within `waitMs`; one that did is closed.
bool showsModal(const std::function<void()> &action, int waitMs = 400);

// Types text into the focused widget, character by character (Czech letters included).
void typeText(QWidget *widget, const QString &text);

// Replaces a field's text as a person would: focus, select all, then type it key by key;
// text with characters no key can type (an emoji) is pasted; an empty text deletes.
void replaceText(QLineEdit *field, const QString &text);

// A named child of a dialog or window; warns when there is none.
template<class T>
T *child(QWidget *w, const QString &name)
{
    T *found = w->findChild<T *>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}
