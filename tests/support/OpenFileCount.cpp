#include "OpenFileCount.h"

#include <filesystem>
#include <iterator>

namespace tmb::test {

std::size_t openFileCount() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    // The iterator itself holds one descriptor open while counting.
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries))) - 1;
}

} // namespace tmb::test
