#include "MachineMemory.h"
#include "RetryOnInterrupt.h"
#include "text/Message.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tmb {

namespace {

// Keeps the smaller of two limits, where 0 means no limit.
std::uint64_t smallerLimit(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) {
        return std::max(a, b);
    }
    return std::min(a, b);
}

std::uint64_t resourceLimit(int resource) {
    struct rlimit limit = {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 0;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// Empty where the file is missing, as where the system keeps no groups; a
// read that fails part way is an error like any other, and names the file.
std::string fileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char piece[4096];
    for (;;) {
        const ssize_t got = retryOnInterrupt([&] { return ::read(fd, piece, sizeof(piece)); });
        if (got <= 0) {
            const int error = errno;
            ::close(fd);
            if (got < 0) {
                throw std::runtime_error(
                    fileErrorMessage(path, "could not be read", systemReason(error)).text);
            }
            return text;
        }
        text.append(piece, static_cast<std::size_t>(got));
    }
}

// The group named after marker on its line of /proc/self/cgroup, such as
// "0::/user.slice" or "4:memory:/docker/1f2e"; empty when there is none.
std::string groupOf(const std::string& groups, const std::string& marker) {
    for (std::size_t start = 0; start < groups.size();) {
        auto end = groups.find('\n', start);
        if (end == std::string::npos) {
            end = groups.size();
        }
        const auto line = groups.substr(start, end - start);
        const auto at = line.find(marker);
        if ((at == 0 || (at != std::string::npos && marker.front() == ':')) &&
            at + marker.size() < line.size() && line[at + marker.size()] == '/') {
            return line.substr(at + marker.size());
        }
        start = end + 1;
    }
    return {};
}

// Each group up to the root may set its own limit.
std::uint64_t smallestLimitUp(std::string group, const std::string& root,
                              const std::string& limitFile) {
    std::uint64_t smallest = 0;
    while (!group.empty()) {
        if (const auto limit = cgroupLimitOf(fileText(root + group + "/" + limitFile))) {
            smallest = smallerLimit(smallest, *limit);
        }
        group.erase(group.rfind('/'));
    }
    return smallest;
}

// memory.max of the unified hierarchy ("0::/path"), and memory.limit_in_bytes
// of the older memory controller where that is mounted instead.
std::uint64_t cgroupLimit() {
    const std::string groups = fileText("/proc/self/cgroup");
    const auto unified = smallestLimitUp(groupOf(groups, "0::"), "/sys/fs/cgroup", "memory.max");
    const auto legacy = smallestLimitUp(groupOf(groups, ":memory:"), "/sys/fs/cgroup/memory",
                                        "memory.limit_in_bytes");
    return smallerLimit(unified, legacy);
}

} // namespace

std::uint64_t physicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t usableMemoryBytes() {
    std::uint64_t usable = physicalMemoryBytes();
    usable = smallerLimit(usable, resourceLimit(RLIMIT_AS));
    usable = smallerLimit(usable, resourceLimit(RLIMIT_DATA));
    return smallerLimit(usable, cgroupLimit());
}

} // namespace tmb
