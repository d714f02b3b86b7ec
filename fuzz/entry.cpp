// libFuzzer entry: one check per executable, chosen at build time. A broken
// invariant aborts, which libFuzzer reports as a crash with the input kept.

#include "fuzz/checks.h"

#include <cstdio>
#include <cstdlib>

#ifndef OSTREVO_FUZZ_CHECK
#error "OSTREVO_FUZZ_CHECK names the check this fuzz target runs"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ostrevo::fuzz::OSTREVO_FUZZ_CHECK(data, size);
    } catch (const ostrevo::fuzz::InvariantBroken& broken) {
        std::fprintf(stderr, "\n==== invariant broken: %s\n", broken.what());
        std::abort();
    }
    return 0;
}
