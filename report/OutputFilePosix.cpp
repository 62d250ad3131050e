#include "OutputFile.h"
#include "extract/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb {

OutputFile::~OutputFile() {
    close();
}

std::optional<std::string> OutputFile::inspect(const std::filesystem::path& path, Target& target) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return systemReason(errno);
        }
        target = {};
        return std::nullopt;
    }
    target.kind = S_ISDIR(status.st_mode)   ? Kind::Folder
                  : S_ISREG(status.st_mode) ? Kind::Regular
                                            : Kind::Other;
    // The replacement takes the old report's access bits, never its
    // set-user-ID, set-group-ID or sticky bits.
    target.permissions = status.st_mode & 0777;
    return std::nullopt;
}

std::optional<std::string> OutputFile::replace(const std::filesystem::path& from,
                                               const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

void OutputFile::remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::optional<std::string> OutputFile::openInPlace(const std::filesystem::path& path) {
    // Non-blocking, so that a pipe with no reader fails instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return systemReason(errno);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> OutputFile::create(const std::filesystem::path& path, bool& taken) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

void OutputFile::takePermissionsOf(const Target& target) {
    ::fchmod(static_cast<int>(handle_), static_cast<mode_t>(target.permissions));
}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::write(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return systemReason(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::sync() {
    if (::fsync(static_cast<int>(handle_)) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close() {
    if (handle_ == -1) {
        return std::nullopt;
    }
    const int closed = ::close(static_cast<int>(handle_));
    handle_ = -1;
    if (closed != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

} // namespace tmb
