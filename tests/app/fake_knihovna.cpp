// A stand-in for a maker's library that lacks most of its entries: it has only the dialog
// entry and the text-reading entry, so the program must report every other one as missing.
#include "dlls/include/dll_entry.h"

HOSPODAR_DLL_ENTRY int ZobrazDlgForm(void *, const char16_t *, const char16_t *, const char16_t *, const char16_t *,
                                     const char16_t *, int, int result2)
{
    return result2;
}

HOSPODAR_DLL_ENTRY bool RegistryCtiRetezec(const char16_t *, const char16_t *, char16_t *, int)
{
    return false;
}
