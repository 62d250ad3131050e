#pragma once

#ifndef _WIN32
#include <csignal>
#endif

namespace tmb {

// Holds back SIGINT, SIGTERM and SIGHUP on this thread while it lives; one
// that came meanwhile is delivered when it ends. A save into the target
// itself cannot be undone from a signal handler, so it runs to its end (or
// is undone) first. Does nothing on Windows.
// Makes a write past the file size limit (ulimit -f) fail with EFBIG,
// instead of ending the program part way through a save that could be
// undone. Called once at start; nothing to do on Windows.
void failWritesPastTheFileSizeLimit();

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

} // namespace tmb
