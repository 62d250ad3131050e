/*
 * Shows a real frmMain wired to scripted messages and file choices, and drives it through controls
 * found by object name.
 */
#include "WindowTestBench.h"

#include <QLineEdit>
#include <QPushButton>

namespace tmb::test {

// messages and files are declared before window_, so they exist when frmMain receives them and
// outlive it.
WindowTestBench::WindowTestBench() : window_(std::make_unique<frmMain>(messages, files)) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) {
        qFatal("frmMain was not shown");
    }
}

void WindowTestBench::click(const char* button) {
    control<QPushButton>(button).click();
}

void WindowTestBench::extract(const std::filesystem::path& cheatFile) {
    // The answer is set first because click() runs the button's slots before it returns.
    files.accept(QString::fromStdString(cheatFile.string()));
    click("cmdBrowse(0)");
    click("cmdRip");
}

QString WindowTestBench::text(const char* textBox) {
    return control<QLineEdit>(textBox).text();
}

} // namespace tmb::test
