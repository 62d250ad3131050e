#pragma once

#include "extract/CodeRowList.h"
#include "extract/CodeView.h"
#include "report/ReportView.h"

#include <filesystem>
#include <string>

namespace tmb::bench {

// The window's state without the window: the count caption, the rows in a
// CodeRowList as the window's list keeps them, the selection and the paths.
// A message means the measured run went wrong, so it throws.
class BenchListView final : public CodeView, public ReportView {
public:
    void setCountText(std::string_view text) override { countText = text; }
    void clearCodes() override { rows.clear(); }
    void appendCodeRow(std::string_view row) override { rows.append(row); }
    void appendCodeRowOf(std::span<const char, kRecordSize> record) override {
        rows.appendRowOf(record);
    }

    std::filesystem::path outputPath() const override { return output; }
    std::filesystem::path inputPath() const override { return input; }
    std::size_t rowCount() const override { return rows.size(); }
    void selectRow(std::size_t row) override { selected = row; }
    std::string_view selectedRowText() const override { return rows[selected]; }

    void showMessage(const Message& message) override;

    std::filesystem::path input;
    std::filesystem::path output;
    std::string countText;
    CodeRowList rows;
    std::size_t selected = 0;
};

} // namespace tmb::bench
