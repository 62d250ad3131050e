#include "OutputFolder.h"
#include "RetryOnInterrupt.h"
#include "text/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tmb {

OutputFolder::~OutputFolder() {
    if (handle_ != -1) {
        ::close(static_cast<int>(handle_));
    }
}

std::optional<std::string> OutputFolder::open(const std::filesystem::path& folder) {
    // Read access rather than O_PATH, which fsync refuses; O_PATH only where
    // reading is refused, as a plain write needs no reading of the folder.
    int fd = retryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    readable_ = fd >= 0;
    if (fd < 0 && errno == EACCES) {
        fd = retryOnInterrupt(
            [&] { return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    }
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
    // A folder this user cannot read cannot be synced either; its rename is
    // as safe as the file system makes it unasked.
    if (!readable_) {
        return std::nullopt;
    }
    const int result = retryOnInterrupt([&] { return ::fsync(static_cast<int>(handle_)); });
    // Some file systems cannot sync a folder and say so; their renames are
    // as safe as they get.
    if (result != 0 && errno != EINVAL) {
        return systemReason(errno);
    }
    return std::nullopt;
}

// A folder that cannot be read tells no flags; its rename will say.
bool OutputFolder::refusesRemoval() const {
    int flags = 0;
    return readable_ && ::ioctl(static_cast<int>(handle_), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & FS_APPEND_FL) != 0;
}

} // namespace tmb
