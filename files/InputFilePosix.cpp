/*
 * Wraps a POSIX descriptor that the object owns and closes when destroyed. After open succeeds,
 * inspect tells what was opened, and each read goes on from where the last one stopped.
 */
#include "InputFile.h"
#include "RetryOnInterrupt.h"
#include "text/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb {

InputFile::~InputFile() {
    // Descriptor 0 is a valid one, so only negative values count as none.
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

std::optional<std::string> InputFile::open(const std::filesystem::path& path) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> InputFile::inspect(Kind& kind, std::uint64_t& size) const {
    struct stat status = {};
    if (::fstat(static_cast<int>(handle_), &status) != 0) {
        return systemReason(errno);
    }
    kind = S_ISDIR(status.st_mode)   ? Kind::Folder
           : S_ISREG(status.st_mode) ? Kind::Regular
                                     : Kind::Other;
    size = static_cast<std::uint64_t>(status.st_size);
    return std::nullopt;
}

std::optional<std::string> InputFile::read(char* data, std::size_t size, std::size_t& got) {
    const ssize_t count =
        retryOnInterrupt([&] { return ::read(static_cast<int>(handle_), data, size); });
    if (count < 0) {
        return systemReason(errno);
    }
    got = static_cast<std::size_t>(count);
    return std::nullopt;
}

} // namespace tmb
