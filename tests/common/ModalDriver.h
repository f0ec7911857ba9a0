// Answers a modal dialog from a test: the action runs as soon as a modal widget is shown
// (while exec() is running), as a person would act on it.
#pragma once

#include <QWidget>
#include <functional>

// Runs `action` on the next modal widget that appears; gives up after `timeoutMs`.
void whenModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// Types text into the focused widget, character by character (Czech letters included).
void typeText(QWidget *widget, const QString &text);
