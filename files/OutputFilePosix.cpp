#include "ExtendedAttributes.h"
#include "OutputFile.h"
#include "RetryOnInterrupt.h"
#include "text/Message.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <linux/fs.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tmb {

namespace {

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

int openRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    return retryOnInterrupt(
        [&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode); });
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

OutputFile::Refusal refusalFor(int error) {
    return error == EEXIST                     ? OutputFile::Refusal::NameTaken
           : error == EACCES || error == EPERM ? OutputFile::Refusal::FolderRefuses
                                               : OutputFile::Refusal::None;
}

// The descriptor of a file just created, or why it could not be.
std::optional<std::string> tookNewFile(int fd, OutputFile::Refusal& refusal,
                                       std::intptr_t& handle) {
    if (fd < 0) {
        refusal = refusalFor(errno);
        return systemReason(errno);
    }
    refusal = OutputFile::Refusal::None;
    handle = fd;
    return std::nullopt;
}

// The name through which another call reaches the file an open descriptor
// stands for.
std::string nameOfDescriptor(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Linking an unnamed file takes a name for its descriptor; without /proc
// (a bare chroot, say) there is none.
bool canBeNamed(int fd) {
    struct stat own = {};
    struct stat named = {};
    return ::fstat(fd, &own) == 0 && ::stat(nameOfDescriptor(fd).c_str(), &named) == 0 &&
           own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

// A file with no name in folder, open with access; Unsupported where the
// kernel or the file system makes none that can be named later.
std::optional<std::string> openUnnamedIn(const OutputFolder& folder, int access, mode_t mode,
                                         OutputFile::Refusal& refusal, std::intptr_t& handle) {
    const int fd = retryOnInterrupt([&] {
        return ::openat(descriptorOf(folder.handle()), ".", O_TMPFILE | access | O_CLOEXEC, mode);
    });
    if (fd < 0) {
        const int error = errno;
        // What kernels and file systems without unnamed files answer.
        refusal = error == EOPNOTSUPP || error == EISDIR || error == EINVAL
                      ? OutputFile::Refusal::Unsupported
                      : refusalFor(error);
        return systemReason(error);
    }
    if (!canBeNamed(fd)) {
        ::close(fd);
        refusal = OutputFile::Refusal::Unsupported;
        return systemReason(ENOENT);
    }
    refusal = OutputFile::Refusal::None;
    handle = fd;
    return std::nullopt;
}

constexpr const char* kAccessList = "system.posix_acl_access";
constexpr const char* kDefaultList = "system.posix_acl_default";

// The flags a write into the file leaves as they are, and which its owner
// may set on a new file.
constexpr int kKeptFlags = FS_NODUMP_FL | FS_SYNC_FL | FS_NOATIME_FL;

// A write by a program with this capability leaves a file's set-user-ID and
// set-group-ID bits; without it the system clears them.
bool keepsSetIdBits() {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capget, &header, data) == 0 &&
           (data[CAP_FSETID / 32].effective & (1U << (CAP_FSETID % 32))) != 0;
}

// A write into a file removes its file capabilities, whoever writes, so
// that changed contents never run with them; the replacement has none
// either.
std::optional<ExtendedAttributes> attributesAWriteKeeps(const std::filesystem::path& path) {
    auto attributes = extendedAttributesAt(path);
    if (attributes) {
        attributes->erase("security.capability");
    }
    return attributes;
}

// The umask, read where no other thread can see it change.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The access ACL that a file created with mode 0666 takes from its folder's
// default ACL: the owner's, the mask's (the group's without one) and the
// others' entries lose what 0666 lacks. The kernel's layout: a 4-byte
// version, then entries of a 2-byte tag, 2-byte permissions, 4-byte id.
std::string inheritedAccessList(std::string list) {
    constexpr std::size_t kHeader = 4;
    constexpr std::size_t kEntry = 8;
    constexpr std::uint16_t kOwner = 0x01;
    constexpr std::uint16_t kGroup = 0x04;
    constexpr std::uint16_t kMask = 0x10;
    constexpr std::uint16_t kOthers = 0x20;
    const auto tagAt = [&](std::size_t at) {
        std::uint16_t tag = 0;
        std::memcpy(&tag, list.data() + at, sizeof(tag));
        return tag;
    };
    bool hasMask = false;
    for (std::size_t at = kHeader; at + kEntry <= list.size(); at += kEntry) {
        hasMask = hasMask || tagAt(at) == kMask;
    }
    for (std::size_t at = kHeader; at + kEntry <= list.size(); at += kEntry) {
        const auto tag = tagAt(at);
        if (tag == kOwner || tag == kOthers || tag == (hasMask ? kMask : kGroup)) {
            std::uint16_t permissions = 0;
            std::memcpy(&permissions, list.data() + at + 2, sizeof(permissions));
            permissions &= 06;
            std::memcpy(list.data() + at + 2, &permissions, sizeof(permissions));
        }
    }
    return list;
}

} // namespace

OutputFile::~OutputFile() {
    close();
}

std::optional<std::string> OutputFile::inspect(const std::filesystem::path& path, Target& target) {
    struct stat status = {};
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
    // The replacement takes what a plain write leaves of the old report's
    // mode: its access and sticky bits, and its set-user-ID and set-group-ID
    // bits only where this program's writes would not clear them.
    // (The system leaves a set-group-ID bit without group execution, which
    // marks a file for mandatory locking, whoever writes.)
    const bool groupRuns = (status.st_mode & S_IXGRP) != 0;
    target.permissions = status.st_mode & (keepsSetIdBits() ? 07777 : groupRuns ? 01777 : 03777);
    target.links = status.st_nlink;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    target.identity = (static_cast<std::uint64_t>(status.st_dev) * 0x9E3779B97F4A7C15ULL) ^
                      static_cast<std::uint64_t>(status.st_ino);
    target.changedAt = static_cast<std::uint64_t>(status.st_ctim.tv_sec) * 1000000000U +
                       static_cast<std::uint64_t>(status.st_ctim.tv_nsec);
    return std::nullopt;
}

std::optional<std::string> OutputFile::checkWritable(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_WRONLY);
    if (fd < 0) {
        return systemReason(errno);
    }
    ::close(fd);
    return std::nullopt;
}

void OutputFile::remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::optional<std::string> OutputFile::openInPlace(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_WRONLY | O_APPEND);
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

bool OutputFile::openDescriptorOf(const std::filesystem::path& link) {
    const auto folder = link.parent_path();
    const bool own = folder == "/dev/fd" || folder == "/proc/self/fd" ||
                     folder == "/proc/" + std::to_string(::getpid()) + "/fd";
    const auto name = link.filename().string();
    if (!own || name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int fd = ::fcntl(std::stoi(name), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    return true;
}

std::optional<std::string> OutputFile::openForUpdate(const std::filesystem::path& path) {
    const int fd = openWithoutWaiting(path, O_RDWR);
    if (fd < 0) {
        return systemReason(errno);
    }
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> OutputFile::create(const std::filesystem::path& path, Refusal& refusal) {
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    return tookNewFile(fd, refusal, handle_);
}

std::optional<std::string> OutputFile::createUnnamedIn(const OutputFolder& folder,
                                                       unsigned permissions, Refusal& refusal) {
    return openUnnamedIn(folder, O_WRONLY, static_cast<mode_t>(permissions), refusal, handle_);
}

std::optional<std::string> OutputFile::createIn(const OutputFolder& folder,
                                                const std::filesystem::path& name,
                                                unsigned permissions, Refusal& refusal) {
    const int fd = retryOnInterrupt([&] {
        return ::openat(descriptorOf(folder.handle()), name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                        static_cast<mode_t>(permissions));
    });
    return tookNewFile(fd, refusal, handle_);
}

// Through /proc rather than AT_EMPTY_PATH, which only a privileged user may
// use.
std::optional<std::string> OutputFile::nameIn(const OutputFolder& folder,
                                              const std::filesystem::path& name, Refusal& refusal) {
    const auto source = nameOfDescriptor(descriptorOf(handle_));
    if (retryOnInterrupt([&] {
            return ::linkat(AT_FDCWD, source.c_str(), descriptorOf(folder.handle()), name.c_str(),
                            AT_SYMLINK_FOLLOW);
        }) != 0) {
        refusal = refusalFor(errno);
        return systemReason(errno);
    }
    refusal = Refusal::None;
    return std::nullopt;
}

std::optional<std::string> OutputFile::takePermissionsOf(const Target& target) {
    if (retryOnInterrupt([&] {
            return ::fchmod(descriptorOf(handle_), static_cast<mode_t>(target.permissions));
        }) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::takeOwnerOf(const Target& target, bool& kept) {
    kept = false;
    struct stat status = {};
    if (::fstat(descriptorOf(handle_), &status) != 0) {
        return systemReason(errno);
    }
    if (status.st_uid != target.owner || status.st_gid != target.group) {
        if (retryOnInterrupt([&] {
                return ::fchown(descriptorOf(handle_), static_cast<uid_t>(target.owner),
                                static_cast<gid_t>(target.group));
            }) != 0) {
            // EINVAL: an owner that this user namespace does not map.
            return errno == EPERM || errno == EINVAL ? std::nullopt
                                                     : std::optional(systemReason(errno));
        }
    }
    kept = true;
    return std::nullopt;
}

bool OutputFile::takeAttributesOf(const std::filesystem::path& path, const Target& target) {
    const auto attributes = attributesAWriteKeeps(path);
    if (!attributes || !giveExtendedAttributes(descriptorOf(handle_), *attributes)) {
        return false;
    }
    // An ACL sets the group bits to its mask; they must end as the target's.
    struct stat status = {};
    return ::fstat(descriptorOf(handle_), &status) == 0 &&
           (status.st_mode & 07777) == target.permissions;
}

bool OutputFile::takeAttributesButAccessOf(const std::filesystem::path& path) {
    auto attributes = attributesAWriteKeeps(path);
    if (!attributes) {
        return false;
    }
    // Without it, the one the file took from its folder goes too.
    attributes->erase(kAccessList);
    return giveExtendedAttributes(descriptorOf(handle_), *attributes);
}

std::optional<std::string> OutputFile::dropAccessList() {
    if (retryOnInterrupt([&] { return ::fremovexattr(descriptorOf(handle_), kAccessList); }) != 0 &&
        errno != ENODATA && errno != ENOTSUP) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::takeWhatANewFileGetsIn(const OutputFolder& folder) {
    const auto defaults = extendedAttributesAt(folder.path());
    const auto list =
        defaults ? defaults->find(kDefaultList) : ExtendedAttributes::const_iterator{};
    if (defaults && list != defaults->end()) {
        const auto access = inheritedAccessList(list->second);
        // Setting the ACL sets the permission bits from it, as a create does.
        if (retryOnInterrupt([&] {
                return ::fsetxattr(descriptorOf(handle_), kAccessList, access.data(), access.size(),
                                   0);
            }) != 0) {
            return systemReason(errno);
        }
        return std::nullopt;
    }
    Target plain;
    plain.permissions = 0666 & ~currentUmask();
    return takePermissionsOf(plain);
}

std::optional<std::string> OutputFile::takeFlagsOf(const std::filesystem::path& path, bool& kept) {
    kept = true;
    // Flags are read through any open file; a file that can be written but
    // not read is opened for writing, which changes nothing in it.
    int fd = openRetrying(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) {
        fd = openRetrying(path, O_WRONLY | O_NONBLOCK);
    }
    if (fd < 0) {
        return systemReason(errno);
    }
    int flags = 0;
    const bool told = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    // A file system that keeps no flags has none to keep.
    if (!told) {
        return std::nullopt;
    }
    // Some, such as synchronous writes, a new file takes from its folder.
    int own = 0;
    if (::ioctl(descriptorOf(handle_), FS_IOC_GETFLAGS, &own) != 0) {
        kept = (flags & kKeptFlags) == 0;
        return std::nullopt;
    }
    if ((own & kKeptFlags) == (flags & kKeptFlags)) {
        return std::nullopt;
    }
    own = (own & ~kKeptFlags) | (flags & kKeptFlags);
    kept = ::ioctl(descriptorOf(handle_), FS_IOC_SETFLAGS, &own) == 0;
    return std::nullopt;
}

std::optional<std::string> OutputFile::read(char* data, std::size_t size, std::size_t& got) {
    const ssize_t count =
        retryOnInterrupt([&] { return ::read(descriptorOf(handle_), data, size); });
    if (count < 0) {
        return systemReason(errno);
    }
    got = static_cast<std::size_t>(count);
    return std::nullopt;
}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = retryOnInterrupt(
            [&] { return ::write(descriptorOf(handle_), bytes.data(), bytes.size()); });
        if (wrote < 0) {
            return systemReason(errno);
        }
        // Trying again would loop for ever.
        if (wrote == 0) {
            return std::string(kNothingWrittenReason);
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::truncate() {
    if (retryOnInterrupt([&] { return ::ftruncate(descriptorOf(handle_), 0); }) != 0) {
        return systemReason(errno);
    }
    return rewind();
}

std::optional<std::string> OutputFile::rewind() {
    if (::lseek(descriptorOf(handle_), 0, SEEK_SET) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

// Pipes, devices and some file systems refuse it (ESPIPE, EINVAL, ENOSYS),
// and a failing disk tells the fsync that follows.
void OutputFile::startWriteBack(std::uint64_t from, std::uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
    static_cast<void>(::sync_file_range(descriptorOf(handle_), static_cast<off_t>(from),
                                        static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE));
#else
    static_cast<void>(from);
    static_cast<void>(length);
#endif
}

std::optional<std::string> OutputFile::sync() {
    if (retryOnInterrupt([&] { return ::fsync(descriptorOf(handle_)); }) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close() {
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

std::optional<std::string> OutputFile::createPrivate(const std::filesystem::path& path,
                                                     Refusal& refusal) {
    const int fd = openRetrying(path, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        const int error = errno;
        refusal = error == EEXIST                     ? Refusal::NameTaken
                  : error == EACCES || error == EPERM ? Refusal::FolderRefuses
                                                      : Refusal::None;
        return systemReason(error);
    }
    refusal = Refusal::None;
    handle_ = fd;
    return std::nullopt;
}

std::optional<std::string> OutputFile::lock() {
    int result = 0;
#ifdef F_OFD_SETLKW
    // Held by the open file, not by the process as a record lock is (any
    // close of the file in the process would drop that), and seen by other
    // programs' record locks and over NFS.
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    do {
        result = ::fcntl(descriptorOf(handle_), F_OFD_SETLKW, &whole);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return std::nullopt;
    }
    // A kernel older than such locks says EINVAL; flock does the same job.
    if (errno != EINVAL) {
        return errno == ENOLCK || errno == EOPNOTSUPP ? std::nullopt
                                                      : std::optional(systemReason(errno));
    }
#endif
    do {
        result = ::flock(descriptorOf(handle_), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::uint64_t OutputFile::identity() const {
    struct stat status = {};
    if (::fstat(descriptorOf(handle_), &status) != 0) {
        return 0;
    }
    // Device and inode, folded: enough to tell apart the few files that
    // share a name.
    return (static_cast<std::uint64_t>(status.st_dev) * 0x9E3779B97F4A7C15ULL) ^
           static_cast<std::uint64_t>(status.st_ino);
}

std::optional<std::string> OutputFile::createPrivateUnnamedIn(const OutputFolder& folder,
                                                              Refusal& refusal) {
    return openUnnamedIn(folder, O_RDWR, 0600, refusal, handle_);
}

std::optional<std::string> OutputFile::createPrivateIn(const OutputFolder& folder,
                                                       const std::filesystem::path& name,
                                                       Refusal& refusal) {
    const int fd = retryOnInterrupt([&] {
        return ::openat(descriptorOf(folder.handle()), name.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    });
    return tookNewFile(fd, refusal, handle_);
}

// A second name, then the first one dropped: no rename keeps from
// overwriting on every system.
std::optional<std::string> OutputFile::renameWithoutReplacing(const OutputFolder& folder,
                                                              const std::filesystem::path& from,
                                                              const std::filesystem::path& to,
                                                              Refusal& refusal) {
    const int fd = descriptorOf(folder.handle());
    if (retryOnInterrupt([&] { return ::linkat(fd, from.c_str(), fd, to.c_str(), 0); }) != 0) {
        refusal = refusalFor(errno);
        return systemReason(errno);
    }
    refusal = Refusal::None;
    return removeIn(folder, from);
}

std::optional<std::string> OutputFile::removeIn(const OutputFolder& folder,
                                                const std::filesystem::path& name) {
    if (retryOnInterrupt(
            [&] { return ::unlinkat(descriptorOf(folder.handle()), name.c_str(), 0); }) != 0) {
        return systemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::tryLock(bool& busy) {
    busy = false;
    int result = 0;
#ifdef F_OFD_SETLK
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    result = retryOnInterrupt([&] { return ::fcntl(descriptorOf(handle_), F_OFD_SETLK, &whole); });
    if (result == 0) {
        return std::nullopt;
    }
    if (errno == EAGAIN || errno == EACCES) {
        busy = true;
        return std::nullopt;
    }
    if (errno != EINVAL) {
        return errno == ENOLCK || errno == EOPNOTSUPP ? std::nullopt
                                                      : std::optional(systemReason(errno));
    }
#endif
    result = retryOnInterrupt([&] { return ::flock(descriptorOf(handle_), LOCK_EX | LOCK_NB); });
    if (result != 0 && errno == EWOULDBLOCK) {
        busy = true;
        return std::nullopt;
    }
    if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
        return systemReason(errno);
    }
    return std::nullopt;
}

} // namespace tmb
