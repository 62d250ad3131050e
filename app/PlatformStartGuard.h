#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tmb {

// Qt ends the program with abort() and a long text of its own when the
// window system it is told to use cannot be reached, an X display that is not
// running, say, or a platform plugin that is not there. While it lives,
// around the making of the application, this guard holds Qt's messages back
// and turns that failure into the program's own line on standard error, which
// failureText makes from Qt's text, and exit status 1. When it goes, the messages it
// held are passed on as Qt would have shown them, but for the notice that
// the session has no runtime folder. One guard at a time.
class PlatformStartGuard {
public:
    using FailureText = std::function<std::string(std::string_view qtText)>;

    explicit PlatformStartGuard(FailureText failureText);
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
    ~PlatformStartGuard();

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    FailureText failureText_;
    QtMessageHandler previous_;
    std::vector<HeldMessage> held_;
};

} // namespace tmb
