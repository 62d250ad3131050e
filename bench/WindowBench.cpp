/*
 * Drives a real frmMain by finding its widgets by object name, clicking its buttons and pumping
 * Qt's event loop. The bench passes itself to the window as both file prompt and message
 * presenter, so choosing a file stores answer_ first and then clicks, and ask() hands that name
 * back. Messages the window shows pile up in a list for the caller to check.
 */
#include "WindowBench.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWindow>
#include <chrono>
#include <stdexcept>

namespace tmb::bench {

namespace {

// Notes that the watched widget has had a paint event.
class PaintSeen final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            seen = true;
        }
        // False lets the event travel on to the watched widget, which must still paint.
        return false;
    }

    bool seen = false;
};

} // namespace

void settleEvents() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

WindowBench::WindowBench() : window_(std::make_unique<frmMain>(*this, *this)) {
    window_->show();
    // show() can return before the window is on screen, so sleep between events until it is
    // exposed.
    while (window_->windowHandle() == nullptr || !window_->windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    settleEvents();
}

WindowBench::~WindowBench() = default;

void WindowBench::chooseInput(const std::filesystem::path& path) {
    answer_ = QString::fromStdString(path.string());
    click("cmdBrowse(0)");
}

void WindowBench::chooseOutput(const std::filesystem::path& path) {
    answer_ = QString::fromStdString(path.string());
    click("cmdBrowse(1)");
}

void WindowBench::extractCodes() {
    click("cmdRip");
    settleEvents();
}

double WindowBench::extractCodesUntilPainted() {
    auto* list = window_->findChild<QAbstractItemView*>(QStringLiteral("lstCodes"));
    PaintSeen paint;
    // Item views paint on their viewport, so the filter goes there, and before the click so that
    // no paint is missed.
    list->viewport()->installEventFilter(&paint);
    const auto start = std::chrono::steady_clock::now();
    click("cmdRip");
    // The paint event is seen before it is handled; the loop returns once
    // the window has painted and flushed it.
    while (!paint.seen) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const auto end = std::chrono::steady_clock::now();
    list->viewport()->removeEventFilter(&paint);
    return std::chrono::duration<double>(end - start).count();
}

void WindowBench::save() {
    click("cmdSave");
    settleEvents();
}

std::size_t WindowBench::listedRows() const {
    const auto* list = window_->findChild<QAbstractItemView*>(QStringLiteral("lstCodes"));
    return static_cast<std::size_t>(list->model()->rowCount());
}

std::optional<QString> WindowBench::ask(const FileRequest&) {
    return answer_;
}

void WindowBench::show(const Message& message) {
    messages.push_back(message.text);
}

void WindowBench::click(const char* button) {
    auto* found = window_->findChild<QPushButton*>(QLatin1String(button));
    // A misspelt or renamed button stops the run here instead of timing a click that never
    // happened.
    if (found == nullptr) {
        throw std::logic_error(std::string("frmMain has no button ") + button);
    }
    found->click();
}

} // namespace tmb::bench
