// The repetition plan: copies of a payment on later dates.
#pragma once

namespace UPlatbaOpakovat {
bool OtevriOpakovani(int id);
} // namespace UPlatbaOpakovat
