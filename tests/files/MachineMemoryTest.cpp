/*
 * Checks how a memory limit is read from control group text, and that the process's own resource
 * limits lower the figure for usable memory. The first test only parses strings; the second really
 * lowers limits, each in a child process.
 */
#include "files/MachineMemory.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace tmb {
namespace {

TEST(MachineMemoryTest, ReadsTheControlGroupsMemoryLimit) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::uint64_t> limit;
    } cases[] = {
        {"Bytes", "8000000000\n", 8000000000},
        {"NoLimit", "max\n", std::nullopt},
        {"Empty", "", std::nullopt},
        {"NotANumber", "12ab\n", std::nullopt},
        {"Largest", "18446744073709551615\n", 18446744073709551615ULL},
        {"TooLarge", "18446744073709551616\n", std::nullopt},
    };
    // The last two rows sit on either side of the 64-bit limit: 18446744073709551615 still fits,
    // and one more must give no limit instead of wrapping round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cgroupLimitOf(c.text), c.limit);
    }
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// The address sanitizer's shadow memory is far beyond any limit set here.
TEST(MachineMemoryTest, AddressSpaceAndDataLimitsCount) {
    const std::uint64_t before = usableMemoryBytes();
    // 3 GiB, or 3221225472 bytes. Where less was usable before, the smaller figure is expected to
    // stand, hence the min below.
    const std::uint64_t limit = std::uint64_t{3} << 30;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        SCOPED_TRACE(resource);
        // The limit is lowered in the child that EXPECT_EXIT runs, so neither the next round nor
        // later tests inherit it.
        EXPECT_EXIT(
            {
                struct rlimit smaller = {};
                ::getrlimit(resource, &smaller);
                smaller.rlim_cur = limit;
                ::setrlimit(resource, &smaller);
                std::_Exit(usableMemoryBytes() == std::min(before, limit) ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}
#endif

} // namespace
} // namespace tmb
