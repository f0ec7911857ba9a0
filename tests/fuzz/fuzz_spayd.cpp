// libFuzzer entry: the payment descriptor's reader must hold for any bytes, and what it reads
// must survive being written and read again.

#include "tests/fuzz/SpaydFuzzEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString failure = FuzzSpayd(data, size);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
