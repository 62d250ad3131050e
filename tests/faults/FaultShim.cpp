// Preloaded into the companion (LD_PRELOAD) to make one system call of a
// save fail. The environment says which:
//   TMB_FAULT_CALL    open (open and openat), read, write, fsync, close,
//                     rename (rename and renameat), link (linkat), unlink
//                     (unlink and unlinkat), fchmod, fchown, fsetxattr,
//                     sync_file_range, ftruncate, or tmpfile (only the opens
//                     that make an unnamed file, O_TMPFILE, which open
//                     counts among the others)
//   TMB_FAULT_AT      which call of that kind, counted from 1
//   TMB_FAULT_EFFECT  an errno number, "short" (a write of half the bytes),
//                     "zero" (a write that returns 0) or "kill" (SIGKILL in
//                     place of the call)
//   TMB_FAULT_LOG     a file that gets one line when the fault strikes:
//                     the call, its number, and "folder" or "file"
// TMB_SECOND_FAULT_CALL, _AT and _EFFECT name a second fault, counted on its
// own, such as the undo's call that fails after the first fault; it is not
// logged.
// Only the calls the program makes itself pass through here; the C
// library's own (stdio, the loader) do not.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

enum class Effect { Error, Short, Zero, Kill };

struct Fault {
    std::string call;
    long at = 0;
    Effect effect = Effect::Error;
    int error = 0;
    std::string log;
    std::atomic<long> calls{0};
};

void load(Fault& f, const std::string& prefix) {
    const char* call = std::getenv((prefix + "_CALL").c_str());
    const char* at = std::getenv((prefix + "_AT").c_str());
    const char* effect = std::getenv((prefix + "_EFFECT").c_str());
    if (call == nullptr || at == nullptr || effect == nullptr) {
        return;
    }
    f.call = call;
    f.at = std::atol(at);
    f.effect = std::strcmp(effect, "short") == 0  ? Effect::Short
               : std::strcmp(effect, "zero") == 0 ? Effect::Zero
               : std::strcmp(effect, "kill") == 0 ? Effect::Kill
                                                  : Effect::Error;
    f.error = std::atoi(effect);
}

Fault& firstFault() {
    static Fault loaded;
    static const bool once = [] {
        load(loaded, "TMB_FAULT");
        const char* log = std::getenv("TMB_FAULT_LOG");
        loaded.log = log != nullptr ? log : "";
        return true;
    }();
    static_cast<void>(once);
    return loaded;
}

Fault& secondFault() {
    static Fault loaded;
    static const bool once = [] {
        load(loaded, "TMB_SECOND_FAULT");
        return true;
    }();
    static_cast<void>(once);
    return loaded;
}

template <class Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Written with raw system calls, which this shim does not count.
void logStrike(const char* call, long number, const char* kind) {
    const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, firstFault().log.c_str(),
                                              O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (fd < 0) {
        return;
    }
    char line[128];
    const int length = std::snprintf(line, sizeof(line), "%s %ld %s\n", call, number, kind);
    ::syscall(SYS_write, fd, line, static_cast<std::size_t>(length));
    ::syscall(SYS_close, fd);
}

const char* kindOfDescriptor(int fd) {
    struct stat status = {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? "folder" : "file";
}

// An unnamed file is made in a folder, with flags that include O_DIRECTORY.
const char* kindOfPath(int folder, const char* path, int flags) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        return "file";
    }
    struct stat status = {};
    return (flags & O_DIRECTORY) != 0 ||
                   (::fstatat(folder, path, &status, 0) == 0 && S_ISDIR(status.st_mode))
               ? "folder"
               : "file";
}

const char* openFamily(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE && firstFault().call == "tmpfile" ? "tmpfile" : "open";
}

// The fault that makes this call fail, if any; kind tells what it acts on.
const Fault* striking(const char* call, const char* kind) {
    Fault& second = secondFault();
    if (second.call == call && ++second.calls == second.at) {
        return &second;
    }
    Fault& f = firstFault();
    if (f.call != call) {
        return nullptr;
    }
    const long number = ++f.calls;
    if (number != f.at) {
        return nullptr;
    }
    logStrike(call, number, kind);
    return &f;
}

// The fault that struck last, whose effect the failing call has.
const Fault* struck = nullptr;

bool strikes(const char* call, const char* kind) {
    const Fault* f = striking(call, kind);
    if (f != nullptr) {
        struck = f;
        if (f->effect == Effect::Kill) {
            ::kill(::getpid(), SIGKILL);
        }
    }
    return f != nullptr;
}

int failStruck() {
    errno = struck->error;
    return -1;
}

int openReal(const char* name, const char* path, int flags, mode_t mode) {
    using Open = int (*)(const char*, int, ...);
    static const Open next = real<Open>(name);
    if (strikes(openFamily(flags), kindOfPath(AT_FDCWD, path, flags))) {
        return failStruck();
    }
    return next(path, flags, mode);
}

int openAtReal(const char* name, int folder, const char* path, int flags, mode_t mode) {
    using OpenAt = int (*)(int, const char*, int, ...);
    static const OpenAt next = real<OpenAt>(name);
    if (strikes(openFamily(flags), kindOfPath(folder, path, flags))) {
        return failStruck();
    }
    return next(folder, path, flags, mode);
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openReal("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openReal("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtReal("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtReal("openat64", folder, path, flags, mode);
}

ssize_t read(int fd, void* data, size_t size) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read next = real<Read>("read");
    if (strikes("read", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write next = real<Write>("write");
    if (!strikes("write", kindOfDescriptor(fd))) {
        return next(fd, data, size);
    }
    switch (struck->effect) {
    case Effect::Short:
        return next(fd, data, size > 1 ? size / 2 : size);
    case Effect::Zero:
        return 0;
    case Effect::Error:
    case Effect::Kill:
        break;
    }
    return failStruck();
}

int fsync(int fd) {
    using Sync = int (*)(int);
    static const Sync next = real<Sync>("fsync");
    if (strikes("fsync", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd);
}

int sync_file_range(int fd, off64_t from, off64_t length, unsigned int flags) {
    using SyncRange = int (*)(int, off64_t, off64_t, unsigned int);
    static const SyncRange next = real<SyncRange>("sync_file_range");
    if (strikes("sync_file_range", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd, from, length, flags);
}

// As on Linux, the descriptor is gone whatever close returns.
int close(int fd) {
    using Close = int (*)(int);
    static const Close next = real<Close>("close");
    const bool fails = strikes("close", kindOfDescriptor(fd));
    const int result = next(fd);
    return fails ? failStruck() : result;
}

int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename next = real<Rename>("rename");
    if (strikes("rename", "file")) {
        return failStruck();
    }
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    using RenameAt = int (*)(int, const char*, int, const char*);
    static const RenameAt next = real<RenameAt>("renameat");
    if (strikes("rename", "file")) {
        return failStruck();
    }
    return next(fromFolder, from, toFolder, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    using LinkAt = int (*)(int, const char*, int, const char*, int);
    static const LinkAt next = real<LinkAt>("linkat");
    if (strikes("link", "file")) {
        return failStruck();
    }
    return next(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path) {
    using Unlink = int (*)(const char*);
    static const Unlink next = real<Unlink>("unlink");
    if (strikes("unlink", "file")) {
        return failStruck();
    }
    return next(path);
}

int unlinkat(int folder, const char* path, int flags) {
    using UnlinkAt = int (*)(int, const char*, int);
    static const UnlinkAt next = real<UnlinkAt>("unlinkat");
    if (strikes("unlink", "file")) {
        return failStruck();
    }
    return next(folder, path, flags);
}

int fchmod(int fd, mode_t mode) {
    using Chmod = int (*)(int, mode_t);
    static const Chmod next = real<Chmod>("fchmod");
    if (strikes("fchmod", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
    using Chown = int (*)(int, uid_t, gid_t);
    static const Chown next = real<Chown>("fchown");
    if (strikes("fchown", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd, owner, group);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    using SetAttribute = int (*)(int, const char*, const void*, size_t, int);
    static const SetAttribute next = real<SetAttribute>("fsetxattr");
    if (strikes("fsetxattr", kindOfDescriptor(fd))) {
        return failStruck();
    }
    return next(fd, name, value, size, flags);
}

} // extern "C"

// TMB_SLOW_TRUNCATE_US: every ftruncate then waits that many microseconds,
// which widens the moment between emptying a file and writing it anew, so
// that two saves into one file meet there.
namespace {

void waitAfterTruncating() {
    static const long wait = [] {
        const char* setting = std::getenv("TMB_SLOW_TRUNCATE_US");
        return setting != nullptr ? std::atol(setting) : 0L;
    }();
    if (wait > 0) {
        ::usleep(static_cast<useconds_t>(wait));
    }
}

} // namespace

extern "C" {

int ftruncate(int fd, off_t length) {
    using Truncate = int (*)(int, off_t);
    static const Truncate next = real<Truncate>("ftruncate");
    if (strikes("ftruncate", kindOfDescriptor(fd))) {
        return failStruck();
    }
    const int result = next(fd, length);
    waitAfterTruncating();
    return result;
}

int ftruncate64(int fd, off64_t length) {
    using Truncate = int (*)(int, off64_t);
    static const Truncate next = real<Truncate>("ftruncate64");
    if (strikes("ftruncate", kindOfDescriptor(fd))) {
        return failStruck();
    }
    const int result = next(fd, length);
    waitAfterTruncating();
    return result;
}

} // extern "C"
