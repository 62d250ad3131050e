#pragma once

#include "extract/CodeRowList.h"
#include "extract/CodeView.h"
#include "report/ReportView.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tmb::test {

// Holds what the window holds: the two paths, the count caption, the rows in
// a CodeRowList and the selected row. Messages are kept as test::messageLine
// gives them, so a test can check that a failure left the rest as it was.
class RowListView final : public CodeView, public ReportView {
public:
    void setCountText(std::string_view text) override { countText = text; }
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override { rows.append(row); }

    std::filesystem::path outputPath() const override { return output; }
    std::filesystem::path inputPath() const override { return input; }
    std::size_t rowCount() const override { return rows.size(); }
    void selectRow(std::size_t row) override { selected = row; }
    std::string_view selectedRowText() const override { return rows[selected.value()]; }

    void showMessage(const Message& message) override;

    // A copy of the rows, for comparing before and after.
    std::vector<std::string> rowTexts() const;

    std::filesystem::path input;
    std::filesystem::path output;
    std::string countText;
    CodeRowList rows;
    std::optional<std::size_t> selected;
    std::vector<std::string> messages;
    std::size_t clears = 0;
};

} // namespace tmb::test
