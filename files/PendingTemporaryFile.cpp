/*
 * Keeps one temporary file's name in static storage, so that a signal handler can delete the file
 * without allocating, and sweeps a folder for files that earlier saves left. Noting a file fills
 * the buffer and then raises a flag; forgetting or removing it lowers the flag. The sweep uses
 * none of this state: it lists the folder, then tests each matching name before removing it.
 */
#include "PendingTemporaryFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include "RetryOnInterrupt.h"
#include "TemporaryName.h"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace tmb {

namespace {

using NameChar = std::filesystem::path::value_type;

constexpr std::size_t kMaxNameLength = 4096;
// One element more than the limit, so a name of exactly 4096 still has room for its terminator at
// index 4096.
NameChar pendingName[kMaxNameLength + 1] = {};
// The folder the name is relative to, on POSIX.
volatile int pendingFolder = -1;
volatile std::sig_atomic_t pending = 0;

} // namespace

void PendingTemporaryFile::note(const OutputFolder& folder, const std::filesystem::path& file) {
    // Lowered before the buffer changes: a signal during the copy finds nothing noted, not a
    // half-written name. It stays lowered if the name is too long.
    pending = 0;
#ifdef _WIN32
    const auto path = folder.path() / file;
    const auto& name = path.native();
#else
    pendingFolder = static_cast<int>(folder.handle());
    const auto& name = file.native();
#endif
    // A name too long to keep is not noted: a handler cannot remove it.
    if (name.size() > kMaxNameLength) {
        return;
    }
    std::copy(name.begin(), name.end(), pendingName);
    pendingName[name.size()] = NameChar{};
    // The name is whole before a handler may read it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pending = 1;
}

void PendingTemporaryFile::forget() {
    pending = 0;
}

void PendingTemporaryFile::removeNow() {
    if (pending == 0) {
        return;
    }
#ifdef _WIN32
    ::DeleteFileW(pendingName);
#else
    ::unlinkat(pendingFolder, pendingName, 0);
#endif
    pending = 0;
}

#ifdef _WIN32
void PendingTemporaryFile::removeLeftovers(const OutputFolder&, const std::filesystem::path&) {}
#else
namespace {

constexpr std::time_t kQuietSeconds = 60;

// Not held by a save that runs, nor written to of late.
bool isAbandoned(int folder, const std::filesystem::path& name) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a FIFO of that name from blocking
    // the save.
    const int fd = retryOnInterrupt([&] {
        return ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) {
        return false;
    }
    // A file changed 59 seconds ago stays, one changed 60 seconds ago may go; a time in the future
    // gives a negative age and stays.
    struct stat status = {};
    bool abandoned = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
                     std::time(nullptr) - status.st_mtime >= kQuietSeconds;
#ifdef F_OFD_SETLK
    // Start and length stay zero, which covers the whole file however long it is.
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    abandoned = abandoned && ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
#else
    abandoned = abandoned && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
    ::close(fd);
    return abandoned;
}

} // namespace

void PendingTemporaryFile::removeLeftovers(const OutputFolder& folder,
                                           const std::filesystem::path& destination) {
    // Gathered first, so that the folder does not change while it is being listed.
    std::vector<std::filesystem::path> leftovers;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const auto name = entry->path().filename();
        if (isTemporaryNameFor(name, destination, ".tmp")) {
            leftovers.push_back(name);
        }
    }
    const int fd = static_cast<int>(folder.handle());
    for (const auto& name : leftovers) {
        if (isAbandoned(fd, name)) {
            retryOnInterrupt([&] { return ::unlinkat(fd, name.c_str(), 0); });
        }
    }
}
#endif

} // namespace tmb
