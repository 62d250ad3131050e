#pragma once

#include "FilePrompt.h"
#include "MessagePresenter.h"
#include "frmMain.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tmb::bench {

// A shown frmMain driven through its buttons, as the user drives it: its file
// dialog answers with the name given to the choose functions, and its message
// boxes are only recorded (any message means the measured run went wrong).
class WindowBench final : public FilePrompt, public MessagePresenter {
public:
    WindowBench();
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;
    ~WindowBench() override;

    void chooseInput(const std::filesystem::path& path);
    void chooseOutput(const std::filesystem::path& path);
    // Each clicks its button and lets the window show the outcome.
    void extractCodes();
    void save();
    // Clicks Extract Codes and runs the event loop until the codes list has
    // painted once; gives the seconds from the click to the painted list.
    double extractCodesUntilPainted();

    std::size_t listedRows() const;

    std::optional<QString> ask(const FileRequest& request) override;
    void show(const Message& message) override;

    std::vector<std::string> messages;

private:
    void click(const char* button);

    std::unique_ptr<frmMain> window_;
    QString answer_;
};

// Lets the event loop handle everything posted so far: layout and painting.
void settleEvents();

} // namespace tmb::bench
