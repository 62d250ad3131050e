#pragma once

#include <filesystem>

namespace tmb {

// The temporary file of the save under way, kept where a signal handler can
// remove it: the name lives in a fixed buffer, and removing touches nothing
// but that buffer and one system call.
class PendingTemporaryFile {
public:
    static void note(const std::filesystem::path& path);
    static void forget();
    // Async-signal-safe.
    static void removeNow();
};

} // namespace tmb
