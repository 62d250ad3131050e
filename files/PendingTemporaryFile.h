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
    // Removes the temporary files of destination that earlier saves, cut
    // short, left in folder: those that no save holds locked (a save locks
    // its own) and that have not changed for a minute, so that one just
    // made and not yet locked stays. Nothing on Windows, where an open file
    // cannot be removed anyway.
    static void removeLeftovers(const OutputFolder& folder,
                                const std::filesystem::path& destination);
};

} // namespace tmb
