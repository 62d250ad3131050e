#pragma once

#include "extract/CodeRowList.h"
#include "extract/CodeView.h"
#include "report/ReportView.h"

#include <cstdio>
#include <filesystem>

namespace tmb {

// The companion's binding of the window's operations: the count caption has
// no place in a report, the rows live in a CodeRowList as in the window, and
// every message goes to standard error and marks the run as failed.
class CompanionView final : public CodeView, public ReportView {
public:
    CompanionView(std::filesystem::path cheatFile, std::filesystem::path report);

    bool failed() const { return failed_; }

    void setCountText(std::string_view) override {}
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override;

    std::filesystem::path outputPath() const override { return report_; }
    std::filesystem::path inputPath() const override { return cheatFile_; }
    std::size_t rowCount() const override { return rows_.size(); }
    void selectRow(std::size_t row) override { selected_ = row; }
    std::string_view selectedRowText() const override { return rows_[selected_]; }

    void showMessage(const Message& message) override;

private:
    std::filesystem::path cheatFile_;
    std::filesystem::path report_;
    CodeRowList rows_;
    std::size_t selected_ = 0;
    bool failed_ = false;
};

} // namespace tmb
