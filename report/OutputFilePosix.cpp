/*
 * Carries out the file operations behind a save with POSIX calls, handing back systemReason's text
 * for errno when one fails. The descriptor lives in handle_, which the opening methods set,
 * reading, writing and syncing use, and close puts back to -1. Opening methods overwrite handle_
 * without closing what it held, so an object must be closed before it is opened again. Reads,
 * writes, syncs and truncations that a signal interrupts are made again, while close is not.
 */
#include "OutputFile.h"
#include "extract/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb {

namespace {

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Opens, again as long as a signal interrupts the call.
int openRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        // O_CLOEXEC keeps the descriptor out of programs this one starts, and O_NOCTTY keeps a
        // terminal named as the target from becoming the controlling terminal.
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Non-blocking, so that a pipe with no reader fails instead of hanging; the
// writes that follow block as usual.
int openWithoutWaiting(const std::filesystem::path& path, int flags) {
    const int fd = openRetrying(path, flags | O_NONBLOCK);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

} // namespace

OutputFile::~OutputFile() {
    close();
}

// stat follows symbolic links, so target describes the file a link leads to, and a dangling link
// counts as Missing.
std::optional<std::string> OutputFile::inspect(const std::filesystem::path& path, Target& target) {
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return systemReason(errno);
        }
        // Clears whatever an earlier call left in target, so that Missing never comes with old
        // permissions.
        target = {};
        return std::nullopt;
    }
    target.kind = S_ISDIR(status.st_mode)   ? Kind::Folder
                  : S_ISREG(status.st_mode) ? Kind::Regular
                                            : Kind::Other;
    // The replacement takes the old report's access bits, never its
    // set-user-ID, set-group-ID or sticky bits.
    target.permissions = status.st_mode & 0777;
    target.links = status.st_nlink;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return std::nullopt;
}

// Opens for writing and closes again. Without O_CREAT or O_TRUNC this neither makes a missing file
// nor changes the content of a regular one.
std::optional<std::string> OutputFile::checkWritable(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_WRONLY);
    if (fd < 0) {
        return systemReason(errno);
    }
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> OutputFile::replace(const std::filesystem::path& from,
                                               const std::filesystem::path& to) {
    // rename swaps the name in one step, but only within one file system; across two it fails with
    // EXDEV.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

// A rename changes the folder, not the file, so syncing the file alone need not bring the new name
// to disk.
std::optional<std::string> OutputFile::syncFolder(const std::filesystem::path& folder) {
    const int fd = openRetrying(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return systemReason(errno);
    }
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // Saved before close, which may change errno.
    const int error = result != 0 ? errno : 0;
    ::close(fd);
    // Some file systems cannot sync a folder and say so; their renames are
    // as safe as they get.
    if (error != 0 && error != EINVAL) {
        return systemReason(error);
    }
    return std::nullopt;
}

void OutputFile::remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::optional<std::string> OutputFile::openInPlace(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_WRONLY);
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

// Unlike openInPlace this also allows reading; the old content stays until truncate is called.
std::optional<std::string> OutputFile::openForUpdate(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_RDWR);
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> OutputFile::create(const std::filesystem::path& path, Refusal& refusal) {
    // O_EXCL makes the check for an existing name and the creation one step, so two programs
    // cannot both get the name. The umask still cuts 0666, for example to 0644 under 022.
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        const int error = errno;
        // NameTaken tells the caller that another name may work, FolderRefuses that the folder or
        // system denies creation. None also comes with other errors, so success shows in the
        // returned value and not in refusal.
        refusal = error == EEXIST                     ? Refusal::NameTaken
                  : error == EACCES || error == EPERM ? Refusal::FolderRefuses
                                                      : Refusal::None;
        return systemReason(error);
    }
    refusal = Refusal::None;
    handle_ = fd;
    return std::nullopt;
}

// fchmod ignores the umask, so a report of mode 0664 keeps it even where a new file would get
// 0644. A failure is not reported.
void OutputFile::takePermissionsOf(const Target& target) {
    ::fchmod(descriptorOf(handle_), static_cast<mode_t>(target.permissions));
}

bool OutputFile::takeOwnerOf(const Target& target) {
    struct stat status = {};
    if (::fstat(descriptorOf(handle_), &status) != 0) {
        return false;
    }
    // Nothing to change when owner and group match already, so fchown, which often needs
    // privileges, is left out.
    if (status.st_uid == target.owner && status.st_gid == target.group) {
        return true;
    }
    if (::fchown(descriptorOf(handle_), static_cast<uid_t>(target.owner),
                 static_cast<gid_t>(target.group)) != 0) {
        return false;
    }
    return true;
}

// Makes one successful read, which may give fewer bytes than size; got is 0 at the end of the
// file.
std::optional<std::string> OutputFile::read(char* data, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t count = ::read(descriptorOf(handle_), data, size);
        if (count >= 0) {
            got = static_cast<std::size_t>(count);
            return std::nullopt;
        }
        if (errno != EINTR) {
            return systemReason(errno);
        }
    }
}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptorOf(handle_), bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            return systemReason(errno);
        }
        // Trying again would loop for ever.
        if (wrote == 0) {
            return std::string(kNothingWrittenReason);
        }
        // A write may take only part: of 10 bytes with 4 taken, the next turn offers the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return std::nullopt;
}

// ftruncate leaves the file position alone, so without the rewind the next write would land at the
// old position, with zeros before it.
std::optional<std::string> OutputFile::truncate() {
    int result = 0;
    do {
        result = ::ftruncate(descriptorOf(handle_), 0);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return systemReason(errno);
    }
    return rewind();
}

std::optional<std::string> OutputFile::rewind() {
    // lseek returns the new position, so anything but 0 is a failure, as on a pipe, which cannot
    // seek.
    if (::lseek(descriptorOf(handle_), 0, SEEK_SET) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::sync() {
    int result = 0;
    do {
        result = ::fsync(descriptorOf(handle_));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close() {
    // Makes a second close harmless, as when the destructor runs after an explicit one.
    if (handle_ == -1) {
        return std::nullopt;
    }
    // Not retried: on Linux the descriptor is gone whatever close returns,
    // and an interrupted close has still closed it.
    const int closed = ::close(descriptorOf(handle_));
    handle_ = -1;
    if (closed != 0 && errno != EINTR) {
        return systemReason(errno);
    }
    return std::nullopt;
}

} // namespace tmb
