/*
 * Turns a signal into a byte on a socket pair: the handler writes to one end, and a notifier on
 * the other has the event loop close the window from ordinary code. The constructor saves the
 * former handlers and socket and the destructor puts them back, so closers that overlap must be
 * destroyed newest first.
 */
#include "SignalCloser.h"

#ifndef _WIN32

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace tmb {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// The socket of the newest window's closer.
volatile std::sig_atomic_t signalSocket = -1;

void tellEventLoop(int) {
    // The write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    if (signalSocket >= 0) {
        [[maybe_unused]] const auto wrote = ::write(signalSocket, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

SignalCloser::SignalCloser(QWidget* window) : QObject(window), window_(window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_.data()) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::closeWindow);
    previousSocket_ = signalSocket;
    // Set before the handlers are installed, so the first signal already finds this socket.
    signalSocket = sockets_[0];
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action = {};
        action.sa_handler = tellEventLoop;
        sigemptyset(&action.sa_mask);
        // Disk writes and syncs under way go on; the save is not cut short.
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, &previousActions_[i]);
    }
}

SignalCloser::~SignalCloser() {
    if (sockets_[0] < 0) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // The handlers go back before the sockets close, so no signal is written to a closed one.
        sigaction(kSignals[i], &previousActions_[i], nullptr);
    }
    signalSocket = previousSocket_;
    delete notifier_;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void SignalCloser::closeWindow() {
    // One read takes up to sixteen waiting bytes, so signals in quick succession can share one
    // close.
    char bytes[16];
    [[maybe_unused]] const auto got = ::read(sockets_[1], bytes, sizeof(bytes));
    window_->close();
}

} // namespace tmb

#else

namespace tmb {

SignalCloser::SignalCloser(QWidget* window) : QObject(window), window_(window) {}

SignalCloser::~SignalCloser() = default;

void SignalCloser::closeWindow() {}

} // namespace tmb

#endif
