#pragma once

#ifndef _WIN32
#include <csignal>
#endif

namespace tmb {

// Makes a write past the file size limit (ulimit -f) fail with EFBIG,
// instead of ending the program part way through a save that could be
// undone. Called once at start; nothing to do on Windows.
void failWritesPastTheFileSizeLimit();

// Holds back SIGINT, SIGTERM and SIGHUP on this thread while it lives; one
// that came meanwhile is delivered when it ends. A save into the target
// itself cannot be undone from a signal handler, so it runs to its end (or
// is undone) first. On Windows, where a console handler runs on a thread of
// its own, the handler waits instead (waitUntilSignalsMayEndTheProgram), and
// the thread that held it back goes no further once it ends.
class SignalDeferral {
public:
    SignalDeferral();
    SignalDeferral(const SignalDeferral&) = delete;
    SignalDeferral& operator=(const SignalDeferral&) = delete;
    ~SignalDeferral();

private:
#ifndef _WIN32
    sigset_t previous_{};
#endif
};

// For a console handler on Windows: returns once no SignalDeferral is held,
// and from then on keeps any new one from starting, so that the program can
// end with no save part way through a step that must be whole. Returns at
// once on POSIX, whose signals wait in the kernel instead.
void waitUntilSignalsMayEndTheProgram();

} // namespace tmb
