#include "SignalDeferral.h"

#ifndef _WIN32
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

#else

void failWritesPastTheFileSizeLimit() {}

SignalDeferral::SignalDeferral() = default;

SignalDeferral::~SignalDeferral() = default;

#endif

} // namespace tmb
