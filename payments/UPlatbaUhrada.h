// The settlement of a payment: the amount paid, the day and the remainder.
#pragma once

namespace UPlatbaUhrada {
bool OtevriUhradu(int id);
} // namespace UPlatbaUhrada
