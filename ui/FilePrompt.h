#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tmb {

enum class FileDialogMode { Open, Save };

struct FileRequest {
    FileDialogMode mode = FileDialogMode::Open;
    // Qt name filters, such as "Zsnes CHT files (*.cht)".
    QStringList nameFilters;
    // The name the dialog opens with; may be empty.
    QString fileName;
};

// Asks the user for a file name: the chosen name, or nothing when cancelled.
// The window's file dialog asks through this, so tests can script the answers.
class FilePrompt {
public:
    virtual ~FilePrompt() = default;
    virtual std::optional<QString> ask(const FileRequest& request) = 0;
    // Whether a Save answer carries the first filter's extension after any
    // name whose own ending is another, as Windows' own Save dialog gives
    // "example.cht.txt" when "example.cht" is accepted under "*.txt".
    virtual bool appendsFilterExtension() const { return false; }
};

} // namespace tmb
