#pragma once

#include <cerrno>

namespace tmb {

// Makes a POSIX call again for as long as a signal interrupts it, and
// returns what the last call returned; errno is that call's.
template <class Call> auto retryOnInterrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

} // namespace tmb
