#pragma once
// One run of the number, mask and list rules on arbitrary bytes, checking what must always hold.

#include <QString>

#include <cstddef>
#include <cstdint>

// Returns an empty string when every rule held, else what went wrong.
QString FuzzControlsRules(const std::uint8_t *data, std::size_t size);
