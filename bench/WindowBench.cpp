#include "WindowBench.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <stdexcept>

namespace tmb::bench {

void settleEvents() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

WindowBench::WindowBench() : window_(std::make_unique<frmMain>(*this, *this)) {
    window_->show();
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
    if (found == nullptr) {
        throw std::logic_error(std::string("frmMain has no button ") + button);
    }
    found->click();
}

} // namespace tmb::bench
