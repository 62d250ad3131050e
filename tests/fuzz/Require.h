#pragma once

#include <cstdio>
#include <cstdlib>

namespace tmb::test {

// A broken invariant ends the run at once, so the fuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace tmb::test
