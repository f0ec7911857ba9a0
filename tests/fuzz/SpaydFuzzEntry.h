#pragma once
// One run of the payment descriptor's reader on arbitrary bytes, checking what must always hold:
// a descriptor or a Czech reason, never both, never a crash; and a read descriptor, written
// again, reads back the same.

#include <QString>

#include <cstddef>
#include <cstdint>

// Returns an empty string when everything held, else what went wrong.
QString FuzzSpayd(const std::uint8_t *data, std::size_t size);
