// libFuzzer entry: the camt.053, GPC and CSV readers (and the choice among them) must hold for
// any bytes. Built with HOSPODAR_FUZZ_OFX defined it drives libofx too (see fuzz_vypisy_ofx).

#include "tests/fuzz/VypisyFuzzEntry.h"

#include <cstdio>
#include <cstdlib>

#ifdef HOSPODAR_FUZZ_OFX
constexpr bool withOfx = true;
#else
constexpr bool withOfx = false;
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString failure = FuzzStatementReaders(data, size, withOfx);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
