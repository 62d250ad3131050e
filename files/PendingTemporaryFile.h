#pragma once

#include "OutputFolder.h"

#include <filesystem>

namespace tmb {

// The temporary file of the save under way, kept where a signal handler can
// remove it: the name lives in a fixed buffer, and removing touches nothing
// but that buffer and one system call. The folder stays open while noted.
class PendingTemporaryFile {
public:
    static void note(const OutputFolder& folder, const std::filesystem::path& name);
    static void forget();
    // Async-signal-safe.
    static void removeNow();
};

} // namespace tmb
