// The entries of hlasky.so: the program's message dialog and about box.
#include "dlls/hlasky/AboutBox.h"
#include "dlls/hlasky/DlgForm.h"
#include "dlls/include/dll_entry.h"
#include "dlls/include/hlasky_api.h"

#include <QApplication>
#include <type_traits>

namespace {

QString zRetezce(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The dialogs need the program's QApplication; without one there is nothing to show on.
bool lzeZobrazit()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

HOSPODAR_DLL_ENTRY int ZobrazDlgFormPodrobnosti(void *owner, const char16_t *kind, const char16_t *caption,
                                                const char16_t *text, const char16_t *details, const char16_t *button1,
                                                const char16_t *button2, int result1, int result2, int defaultButton)
{
    if (!lzeZobrazit())
        return result2;
    DlgForm dialog(static_cast<QWidget *>(owner), zRetezce(kind), zRetezce(caption), zRetezce(text), zRetezce(button1),
                   zRetezce(button2), result1, result2, defaultButton, zRetezce(details));
    return dialog.exec();
}

HOSPODAR_DLL_ENTRY int ZobrazDlgFormEx(void *owner, const char16_t *kind, const char16_t *caption, const char16_t *text,
                                       const char16_t *button1, const char16_t *button2, int result1, int result2,
                                       int defaultButton)
{
    return ZobrazDlgFormPodrobnosti(owner, kind, caption, text, nullptr, button1, button2, result1, result2,
                                    defaultButton);
}

HOSPODAR_DLL_ENTRY int ZobrazDlgForm(void *owner, const char16_t *kind, const char16_t *caption, const char16_t *text,
                                     const char16_t *button1, const char16_t *button2, int result1, int result2)
{
    return ZobrazDlgFormEx(owner, kind, caption, text, button1, button2, result1, result2, 1);
}

HOSPODAR_DLL_ENTRY void ZobrazAboutBox(const char16_t *title, const char16_t *text)
{
    if (!lzeZobrazit())
        return;
    AboutBox dialog(QApplication::activeWindow(), zRetezce(title), zRetezce(text));
    dialog.exec();
}

static_assert(std::is_same_v<decltype(&ZobrazDlgForm), ZobrazDlgFormFn>);
static_assert(std::is_same_v<decltype(&ZobrazDlgFormEx), ZobrazDlgFormExFn>);
static_assert(std::is_same_v<decltype(&ZobrazDlgFormPodrobnosti), ZobrazDlgFormPodrobnostiFn>);
static_assert(std::is_same_v<decltype(&ZobrazAboutBox), ZobrazAboutBoxFn>);
