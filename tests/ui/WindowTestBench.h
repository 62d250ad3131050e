#pragma once

#include "RecordingMessages.h"
#include "ScriptedFilePrompt.h"
#include "frmMain.h"

#include <QTest>
#include <filesystem>
#include <memory>

namespace tmb::test {

// A shown frmMain with its message box and file dialog replaced.
class WindowTestBench {
public:
    WindowTestBench();

    frmMain& window() { return *window_; }
    RecordingMessages messages;
    ScriptedFilePrompt files;

    // A control by object name; a missing one ends the test run.
    template <class Control> Control& control(const char* name) {
        auto* found = window_->findChild<Control*>(QLatin1String(name));
        if (found == nullptr) {
            qFatal("frmMain has no control %s of the expected kind", name);
        }
        return *found;
    }
    void click(const char* button);
    // Chooses the file with the first Browse button, then clicks Extract Codes.
    void extract(const std::filesystem::path& cheatFile);
    QString text(const char* textBox);

private:
    std::unique_ptr<frmMain> window_;
};

} // namespace tmb::test
