// Preloaded into the companion (LD_PRELOAD) to make one system call of a
// save fail. The environment says which:
//   TMB_FAULT_CALL    open, read, write, fsync, close or rename
//   TMB_FAULT_AT      which call of that kind, counted from 1
//   TMB_FAULT_EFFECT  an errno number, "short" (a write of half the bytes)
//                     or "zero" (a write that returns 0)
//   TMB_FAULT_LOG     a file that gets one line when the fault strikes:
//                     the call, its number, and "folder" or "file"
// Only the calls the program makes itself pass through here; the C
// library's own (stdio, the loader) do not.

#include <atomic>
#include <cerrno>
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

enum class Effect { Error, Short, Zero };

struct Fault {
    std::string call;
    long at = 0;
    Effect effect = Effect::Error;
    int error = 0;
    std::string log;
};

const Fault& fault() {
    static const Fault loaded = [] {
        Fault f;
        const char* call = std::getenv("TMB_FAULT_CALL");
        const char* at = std::getenv("TMB_FAULT_AT");
        const char* effect = std::getenv("TMB_FAULT_EFFECT");
        const char* log = std::getenv("TMB_FAULT_LOG");
        if (call == nullptr || at == nullptr || effect == nullptr) {
            return f;
        }
        f.call = call;
        f.at = std::atol(at);
        f.effect = std::strcmp(effect, "short") == 0  ? Effect::Short
                   : std::strcmp(effect, "zero") == 0 ? Effect::Zero
                                                      : Effect::Error;
        f.error = std::atoi(effect);
        f.log = log != nullptr ? log : "";
        return f;
    }();
    return loaded;
}

std::atomic<long> calls{0};

template <class Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Written with raw system calls, which this shim does not count.
void logStrike(const char* call, long number, const char* kind) {
    const int fd = static_cast<int>(
        ::syscall(SYS_openat, AT_FDCWD, fault().log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644));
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

const char* kindOfPath(const char* path, int flags) {
    struct stat status = {};
    return (flags & O_DIRECTORY) != 0 || (::stat(path, &status) == 0 && S_ISDIR(status.st_mode))
               ? "folder"
               : "file";
}

// True when this call is the one to fail; kind tells what it acts on.
bool strikes(const char* call, const char* kind) {
    const Fault& f = fault();
    if (f.call != call) {
        return false;
    }
    const long number = ++calls;
    if (number != f.at) {
        return false;
    }
    logStrike(call, number, kind);
    return true;
}

int failWith(int error) {
    errno = error;
    return -1;
}

int openReal(const char* name, const char* path, int flags, mode_t mode) {
    using Open = int (*)(const char*, int, ...);
    static const Open next = real<Open>(name);
    if (strikes("open", kindOfPath(path, flags))) {
        return failWith(fault().error);
    }
    return next(path, flags, mode);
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

ssize_t read(int fd, void* data, size_t size) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read next = real<Read>("read");
    if (strikes("read", kindOfDescriptor(fd))) {
        return failWith(fault().error);
    }
    return next(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write next = real<Write>("write");
    if (!strikes("write", kindOfDescriptor(fd))) {
        return next(fd, data, size);
    }
    switch (fault().effect) {
    case Effect::Short:
        return next(fd, data, size > 1 ? size / 2 : size);
    case Effect::Zero:
        return 0;
    case Effect::Error:
        break;
    }
    return failWith(fault().error);
}

int fsync(int fd) {
    using Sync = int (*)(int);
    static const Sync next = real<Sync>("fsync");
    if (strikes("fsync", kindOfDescriptor(fd))) {
        return failWith(fault().error);
    }
    return next(fd);
}

// As on Linux, the descriptor is gone whatever close returns.
int close(int fd) {
    using Close = int (*)(int);
    static const Close next = real<Close>("close");
    const bool fails = strikes("close", kindOfDescriptor(fd));
    const int result = next(fd);
    return fails ? failWith(fault().error) : result;
}

int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename next = real<Rename>("rename");
    if (strikes("rename", "file")) {
        return failWith(fault().error);
    }
    return next(from, to);
}

} // extern "C"
