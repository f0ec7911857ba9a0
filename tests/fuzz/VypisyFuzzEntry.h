#pragma once
// One run of a statement reader on arbitrary bytes, checking what must always hold: a read
// statement or a Czech message naming the file, never both, never a crash.

#include <QString>

#include <cstddef>
#include <cstdint>

// The first byte picks the reader (camt.053, GPC, CSV with a mapping from the next bytes, or
// the content-based choice); OFX only when withOfx, as libofx runs through a temporary file
// (with the second byte 1 the rest is the amount of an OFX transaction).
// A first byte from ContentKeysFirstByte up drives the keys of movements without a bank
// reference instead: the rest, three bytes a movement, makes a statement (twins, a reference
// reused for other content), and the second and third bytes two overlapping statements of it.
// Returns an empty string when everything held, else what went wrong.
constexpr std::uint8_t ContentKeysFirstByte = 0xF0;
QString FuzzStatementReaders(const std::uint8_t *data, std::size_t size, bool withOfx);
