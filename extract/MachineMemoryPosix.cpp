/*
 * Works out how much memory this process may use: physical memory, lowered by its resource limits
 * and by the limits of its control groups. Each source gives 0 when it has no figure, and
 * smallerLimit skips such zeros while combining them.
 */
#include "MachineMemory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tmb {

namespace {

// Keeps the smaller of two limits, where 0 means no limit.
std::uint64_t smallerLimit(std::uint64_t a, std::uint64_t b) {
    // With at most one of them nonzero, max picks the real limit: 0 and 5 give 5, and two zeros
    // stay 0.
    if (a == 0 || b == 0) {
        return std::max(a, b);
    }
    return std::min(a, b);
}

std::uint64_t resourceLimit(int resource) {
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 0;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::string fileText(const std::string& path) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unified control group hierarchy names this process's group on the
// line "0::/path" of /proc/self/cgroup; each group up to the root may set
// its own memory.max.
std::uint64_t cgroupLimit() {
    const std::string groups = fileText("/proc/self/cgroup");
    const auto start = groups.find("0::/");
    if (start == std::string::npos) {
        return 0;
    }
    const auto end = groups.find('\n', start);
    // Skipping three characters keeps the slash: "0::/a/b" gives "/a/b".
    std::string group = groups.substr(start + 3, end == std::string::npos ? end : end - start - 3);
    std::uint64_t smallest = 0;
    for (;;) {
        if (const auto limit = cgroupLimitOf(fileText("/sys/fs/cgroup" + group + "/memory.max"))) {
            smallest = smallerLimit(smallest, *limit);
        }
        if (group.empty() || group == "/") {
            return smallest;
        }
        // The group starts with a slash, so rfind finds one and the path shrinks each round:
        // "/a/b", "/a", then the empty root, where the loop returns.
        group.erase(group.rfind('/'));
    }
}

} // namespace

std::uint64_t physicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Both factors are widened before multiplying, so a 32-bit long cannot overflow.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t usableMemoryBytes() {
    std::uint64_t usable = physicalMemoryBytes();
    usable = smallerLimit(usable, resourceLimit(RLIMIT_AS));
    usable = smallerLimit(usable, resourceLimit(RLIMIT_DATA));
    return smallerLimit(usable, cgroupLimit());
}

} // namespace tmb
