#include "OutputFolder.h"
#include "text/WindowsText.h"

#include <windows.h>

namespace tmb {

OutputFolder::~OutputFolder() = default;

// Nothing is held open: the files are created, renamed and removed by their
// whole paths, and a missing folder is reported by the call that needs it.
std::optional<std::string> OutputFolder::open(const std::filesystem::path& folder) {
    path_ = folder;
    return std::nullopt;
}

std::optional<std::string> OutputFolder::replace(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const {
    if (!::MoveFileExW((path_ / from).c_str(), (path_ / to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

void OutputFolder::remove(const std::filesystem::path& name) const {
    ::DeleteFileW((path_ / name).c_str());
}

// MOVEFILE_WRITE_THROUGH has made the rename durable already.
std::optional<std::string> OutputFolder::sync() const {
    return std::nullopt;
}

// Windows folders have no append-only state.
bool OutputFolder::refusesRemoval() const {
    return false;
}

} // namespace tmb
