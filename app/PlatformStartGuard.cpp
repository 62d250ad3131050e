#include "PlatformStartGuard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tmb {

namespace {

constexpr int kNoWindowSystem = 1;

PlatformStartGuard* activeGuard = nullptr;

// Said to every session without a runtime folder, a root one among them,
// where Qt then makes a private one of its own: nothing to act on.
bool isRuntimeFolderNotice(const QString& text) {
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

} // namespace

PlatformStartGuard::PlatformStartGuard(FailureText failureText)
    : failureText_(std::move(failureText)), previous_(qInstallMessageHandler(&handle)) {
    activeGuard = this;
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previous_);
    activeGuard = nullptr;
    for (const HeldMessage& message : std::as_const(held_)) {
        if (isRuntimeFolderNotice(message.text)) {
            continue;
        }
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

void PlatformStartGuard::handle(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort right after this; nothing of the program runs yet,
        // so nothing is lost by ending here.
        const QByteArray qtText = text.toUtf8();
        const std::string said = activeGuard->failureText_(
            std::string_view(qtText.constData(), static_cast<std::size_t>(qtText.size())));
        std::fputs(said.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(kNoWindowSystem);
    }
    activeGuard->held_.push_back(
        {type, QByteArray(context.category != nullptr ? context.category : ""), text});
}

} // namespace tmb
