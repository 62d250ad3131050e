#include "ReportFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tmb {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

// Follows symbolic links, even dangling ones, to the path that gets the bytes.
std::filesystem::path followLinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            break;
        }
        const auto target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& destination) {
    static std::mt19937_64 random{std::random_device{}()};
    const auto folder =
        destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string suffix;
    for (auto bits = random(); suffix.size() < 12; bits >>= 4) {
        suffix += kHexDigits[bits & 15];
    }
    return folder / ("." + destination.filename().native() + "." + suffix + ".tmp");
}

} // namespace

ReportFile::ReportFile(std::filesystem::path target)
    : destination_(followLinks(std::move(target))) {}

ReportFile::~ReportFile() {
    discard();
}

std::optional<std::string> ReportFile::open() {
    struct stat status {};
    const bool exists = ::stat(destination_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        return systemReason(errno);
    }
    if (exists && S_ISDIR(status.st_mode)) {
        return systemReason(EISDIR);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // Non-blocking, so that a pipe with no reader fails instead of hanging.
        fd_ = ::open(destination_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            return systemReason(errno);
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return std::nullopt;
    }

    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        auto candidate = temporaryNameFor(destination_);
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST) {
            return systemReason(errno);
        }
    }
    if (fd_ < 0) {
        return systemReason(EEXIST);
    }
    if (exists) {
        // The replacement keeps the permissions of the report it replaces.
        ::fchmod(fd_, status.st_mode & 07777);
    }
    buffer_.reserve(kBufferSize);
    return std::nullopt;
}

void ReportFile::write(std::string_view bytes) {
    if (fd_ < 0 || writeError_ != 0) {
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize && !flush()) {
        return;
    }
    if (bytes.size() >= kBufferSize) {
        buffer_ = bytes;
        flush();
        return;
    }
    buffer_ += bytes;
}

bool ReportFile::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            writeError_ = errno;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
    return true;
}

std::optional<std::string> ReportFile::commit() {
    if (fd_ < 0) {
        return systemReason(EBADF);
    }
    if (writeError_ != 0 || !flush()) {
        return fail(writeError_);
    }
    // The bytes reach the disk before the name does, so a crash cannot leave
    // an empty report in place of the old one.
    if (!temporary_.empty() && ::fsync(fd_) != 0) {
        return fail(errno);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        return fail(errno);
    }
    if (!temporary_.empty() && ::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        return fail(errno);
    }
    temporary_.clear();
    return std::nullopt;
}

std::optional<std::string> ReportFile::fail(int error) {
    discard();
    return systemReason(error);
}

void ReportFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace tmb
