// The entries of hlasky.so, the maker's message-dialog library.
// Strings are zero-terminated UTF-16; the owner is a QWidget* or null.
#pragma once

extern "C" {
// Shows a modal message dialog: kind "W", "I" or "Q"; an empty button1 means no button 1.
// Returns result1 or result2 by the button pressed (result2 when closed otherwise).
typedef int (*ZobrazDlgFormFn)(void *owner, const char16_t *kind, const char16_t *caption, const char16_t *text,
                               const char16_t *button1, const char16_t *button2, int result1, int result2);
// The same dialog with the button that has the focus (and answers Enter) when it opens:
// defaultButton 1 or 2; any other value, or 1 without a button 1, keeps ZobrazDlgForm's choice
// (button 1 when there is one). A question whose yes destroys data passes 2, so Enter answers no.
// A program looks this entry up beside ZobrazDlgForm and falls back to ZobrazDlgForm without it.
typedef int (*ZobrazDlgFormExFn)(void *owner, const char16_t *kind, const char16_t *caption, const char16_t *text,
                                 const char16_t *button1, const char16_t *button2, int result1, int result2,
                                 int defaultButton);
// The same dialog with a details text under its text, folded at first and shown by the
// button "&Podrobnosti" (an empty or null details text shows no such button). A program looks
// this entry up beside the others and, without it, puts the details after the text.
typedef int (*ZobrazDlgFormPodrobnostiFn)(void *owner, const char16_t *kind, const char16_t *caption,
                                          const char16_t *text, const char16_t *details, const char16_t *button1,
                                          const char16_t *button2, int result1, int result2, int defaultButton);
// Shows the about box: a title and a further text under it.
typedef void (*ZobrazAboutBoxFn)(const char16_t *title, const char16_t *text);
}
