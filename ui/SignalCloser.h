#pragma once

#include <QObject>
#include <QWidget>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace tmb {

// Closes the window when SIGINT, SIGTERM or SIGHUP arrives, instead of the
// signal ending the program on the spot. Every command runs to its end
// before the event loop looks again, so a save under way finishes (or is
// undone on failure) and leaves no temporary file before the window closes
// and the program quits. The handler only writes one byte to a socket that
// the event loop watches. Nothing is done on Windows, where a window gets
// no such signals.
class SignalCloser final : public QObject {
    Q_OBJECT

public:
    explicit SignalCloser(QWidget* window);
    SignalCloser(const SignalCloser&) = delete;
    SignalCloser& operator=(const SignalCloser&) = delete;
    ~SignalCloser() override;

private:
    void closeWindow();

    QWidget* window_;
    std::array<int, 2> sockets_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int previousSocket_ = -1;
#ifndef _WIN32
    std::array<struct sigaction, 3> previousActions_{};
#endif
};

} // namespace tmb
