#include "OutputFolder.h"
#include "RetryOnInterrupt.h"
#include "text/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tmb {

OutputFolder::~OutputFolder() {
    if (handle_ != -1) {
        ::close(static_cast<int>(handle_));
    }
}

std::optional<std::string> OutputFolder::open(const std::filesystem::path& folder) {
    // Read access rather than O_PATH, which fsync refuses.
    const int fd = retryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) {
        return systemReason(errno);
    }
    path_ = folder;
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> OutputFolder::replace(const std::filesystem::path& from,
                                                 const std::filesystem::path& to) const {
    const int fd = static_cast<int>(handle_);
    // Not retried: an interrupted rename may have been made all the same.
    if (::renameat(fd, from.c_str(), fd, to.c_str()) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

void OutputFolder::remove(const std::filesystem::path& name) const {
    retryOnInterrupt([&] { return ::unlinkat(static_cast<int>(handle_), name.c_str(), 0); });
}

std::optional<std::string> OutputFolder::sync() const {
    const int result = retryOnInterrupt([&] { return ::fsync(static_cast<int>(handle_)); });
    // Some file systems cannot sync a folder and say so; their renames are
    // as safe as they get.
    if (result != 0 && errno != EINVAL) {
        return systemReason(errno);
    }
    return std::nullopt;
}

} // namespace tmb
