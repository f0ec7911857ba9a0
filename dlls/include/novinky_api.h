// The entries of novinky.so, the maker's library for new versions of a product.
// Strings are zero-terminated UTF-16; a version number is major * 65536 + minor.
#pragma once

extern "C" {
// Shows the newest version and where to get it. True means the program must end now.
typedef bool (*ZobrazUpdateFormOdVerzeFn)(const char16_t *product, int version);
// In: the program's version number; out: the newest one known. True when a number was obtained.
typedef bool (*VratVerziFn)(const char16_t *product, int *version);
// Shows the settings of the check for a new version; false when they were not shown.
typedef bool (*NastaveniKontrolyFn)(void *owner, const char16_t *product);
}
