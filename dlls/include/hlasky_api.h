// The entries of hlasky.so, the maker's message-dialog library.
// Strings are zero-terminated UTF-16; the owner is a QWidget* or null.
#pragma once

extern "C" {
// Shows a modal message dialog: kind "W", "I" or "Q"; an empty button1 means no button 1.
// Returns result1 or result2 by the button pressed (result2 when closed otherwise).
typedef int (*ZobrazDlgFormFn)(void *owner, const char16_t *kind, const char16_t *caption,
                               const char16_t *text, const char16_t *button1,
                               const char16_t *button2, int result1, int result2);
// Shows the about box: a title and a further text under it.
typedef void (*ZobrazAboutBoxFn)(const char16_t *title, const char16_t *text);
}
