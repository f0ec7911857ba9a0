// The entries of uloziste.so, the maker's per-user settings store.
// A value is addressed by a key path ("Software\Lesovka\Hospodar\") and a value name.
// Strings are zero-terminated UTF-16. Dates travel as Julian day numbers.
// A read returns true only when the value exists and could be handed back.
#pragma once

extern "C" {
// Reads a text into `out`, which holds `capacity` UTF-16 units including the terminator.
typedef bool (*RegistryCtiRetezecFn)(const char16_t *key, const char16_t *name, char16_t *out, int capacity);
typedef bool (*RegistryZapisRetezecFn)(const char16_t *key, const char16_t *name, const char16_t *value);
typedef bool (*RegistryCtiDatumFn)(const char16_t *key, const char16_t *name, long long *julianDay);
typedef bool (*RegistryZapisDatumFn)(const char16_t *key, const char16_t *name, long long julianDay);
typedef bool (*RegistryCtiIntegerFn)(const char16_t *key, const char16_t *name, int *value);
typedef bool (*RegistryZapisIntegerFn)(const char16_t *key, const char16_t *name, int value);
typedef bool (*RegistryCtiBooleanFn)(const char16_t *key, const char16_t *name, bool *value);
typedef bool (*RegistryZapisBooleanFn)(const char16_t *key, const char16_t *name, bool value);
}
