#include "SignalDeferral.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace tmb {

#ifndef _WIN32

void failWritesPastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

SignalDeferral::SignalDeferral() {
    sigset_t deferred;
    sigemptyset(&deferred);
    sigaddset(&deferred, SIGINT);
    sigaddset(&deferred, SIGTERM);
    sigaddset(&deferred, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &deferred, &previous_);
}

SignalDeferral::~SignalDeferral() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void waitUntilSignalsMayEndTheProgram() {}

#else

namespace {

SRWLOCK guard = SRWLOCK_INIT;
CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
// Deferrals held on all threads, and on this one.
int held = 0;
thread_local int heldHere = 0;
// Set once a console handler waits to end the program.
bool ending = false;

} // namespace

void failWritesPastTheFileSizeLimit() {}

// One held on this thread already means a save is part way: a nested one
// must not wait for the handler, which waits for the outer one.
SignalDeferral::SignalDeferral() {
    ::AcquireSRWLockExclusive(&guard);
    while (ending && heldHere == 0) {
        ::SleepConditionVariableSRW(&changed, &guard, INFINITE, 0);
    }
    ++held;
    ++heldHere;
    ::ReleaseSRWLockExclusive(&guard);
}

// As a signal held back on POSIX is delivered here, the program ends here:
// the handler's thread ends it while this one waits.
SignalDeferral::~SignalDeferral() {
    ::AcquireSRWLockExclusive(&guard);
    --held;
    --heldHere;
    const bool endsNow = ending && heldHere == 0;
    ::ReleaseSRWLockExclusive(&guard);
    ::WakeAllConditionVariable(&changed);
    while (endsNow) {
        ::Sleep(INFINITE);
    }
}

void waitUntilSignalsMayEndTheProgram() {
    ::AcquireSRWLockExclusive(&guard);
    ending = true;
    while (held > 0) {
        ::SleepConditionVariableSRW(&changed, &guard, INFINITE, 0);
    }
    ::ReleaseSRWLockExclusive(&guard);
}

#endif

} // namespace tmb
