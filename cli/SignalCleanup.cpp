#include "SignalCleanup.h"

#include "files/PendingTemporaryFile.h"
#include "files/SignalDeferral.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tmb {

namespace {

#ifdef _WIN32

// Runs on a thread of its own while the program goes on, so it first waits
// for a save that writes the target itself, or gives a file the target's
// name, to finish that step; returning FALSE lets the system end the
// program as it would have. The console's closing waits only a few seconds.
BOOL WINAPI removeAndEnd(DWORD) {
    waitUntilSignalsMayEndTheProgram();
    PendingTemporaryFile::removeNow();
    return FALSE;
}

#else

// Only async-signal-safe work: one unlink, then the signal's own action, so
// that the exit status is the usual 128 + signal.
void removeAndEnd(int signal) {
    PendingTemporaryFile::removeNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#endif

} // namespace

void removeTemporaryFileOnSignal() {
#ifdef _WIN32
    ::SetConsoleCtrlHandler(removeAndEnd, TRUE);
#else
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        // A signal ignored by whoever started the companion (nohup, a
        // background job) stays ignored.
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) {
            continue;
        }
        action = {};
        action.sa_handler = removeAndEnd;
        sigemptyset(&action.sa_mask);
        // The other two wait while one of them is handled.
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        sigaddset(&action.sa_mask, SIGHUP);
        sigaction(signal, &action, nullptr);
    }
#endif
}

} // namespace tmb
