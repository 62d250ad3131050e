#pragma once

#include "TerminalText.h"
#include "extract/CheatFile.h"
#include "extract/CodeRowFormat.h"
#include "report/RecordRuns.h"
#include "report/ReportView.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tmb {

// The companion's binding of the report writer's operations. It keeps no
// list: the rows are formatted from the cheat file as the writer asks for
// them in order, read a piece of the cheat file at a time, so its memory stays
// the same whatever the file's size. The same chunks can go to the writer
// whole, as runs of records. Every message goes to standard error and marks
// the run as failed.
class CompanionView final : public ReportView, public RecordRuns {
public:
    CompanionView(std::filesystem::path cheatFile, std::filesystem::path report);

    // Opens the cheat file and takes its number of records; false, after its
    // message, when it cannot be opened or holds no bytes.
    bool open();
    bool failed() const { return failed_; }
    // From now on each row comes as that terminal is to show it
    // (appendForTerminal): a cheat file's ESC sequences and C1 controls
    // could otherwise retitle or reprogram it.
    void showRowsOn(const TerminalDescriptions& terminal) { terminal_ = terminal; }

    std::filesystem::path outputPath() const override { return report_; }
    std::filesystem::path inputPath() const override { return cheatFile_; }
    std::size_t rowCount() const override { return rows_; }
    void selectRow(std::size_t row) override { selected_ = row; }
    // Rows are asked for from the first to the last. A read failure is shown
    // and then thrown as CheatFileReadFailure, so that no report is completed.
    std::string_view selectedRowText() const override;

    void showMessage(const Message& message) override;

    // The chunk after the last one read, in place of the rows; a read failure
    // is shown and thrown in the same way.
    std::span<const char> nextRun() override;

private:
    void readChunkWith(std::size_t row) const;

    std::filesystem::path cheatFile_;
    std::filesystem::path report_;
    mutable CheatFile file_;
    std::size_t rows_ = 0;
    std::size_t selected_ = 0;
    bool failed_ = false;
    std::optional<TerminalDescriptions> terminal_;

    mutable std::size_t chunkFirstRow_ = 0;
    mutable std::size_t chunkRows_ = 0;
    mutable CodeRowBytes row_{};
    mutable std::string escapedRow_;
};

} // namespace tmb
