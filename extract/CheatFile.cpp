#include "CheatFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tmb {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

CheatFileBytes failure(const std::filesystem::path& path, std::string_view what,
                       std::string_view reason) {
    CheatFileBytes result;
    result.failure = fileErrorMessage(path, what, reason);
    return result;
}

CheatFileBytes openFailure(const std::filesystem::path& path, std::string_view reason) {
    return failure(path, "could not be opened", reason);
}

CheatFileBytes readFailure(const std::filesystem::path& path, std::string_view reason) {
    return failure(path, "could not be read", reason);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

CheatFileBytes readCheatFile(const std::filesystem::path& path,
                             const std::function<void()>& afterLengthTaken) {
    // Non-blocking, so that naming a pipe cannot hang the program in open().
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return openFailure(path, systemReason(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return openFailure(path, systemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return openFailure(path, systemReason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return openFailure(path, "it is not a regular file");
    }

    CheatFileBytes result;
    result.size = static_cast<std::size_t>(status.st_size);
    if (afterLengthTaken) {
        afterLengthTaken();
    }
    try {
        result.data = std::make_unique_for_overwrite<char[]>(result.size);
    } catch (const std::bad_alloc&) {
        return readFailure(path, "there is not enough memory to hold it");
    }

    std::size_t done = 0;
    while (done < result.size) {
        const ssize_t got = ::read(file.get(), result.data.get() + done, result.size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return readFailure(path, systemReason(errno));
        }
        if (got == 0) {
            return readFailure(path, "it became shorter while it was read");
        }
        done += static_cast<std::size_t>(got);
    }
    return result;
}

} // namespace tmb
