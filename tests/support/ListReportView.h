#pragma once

#include "report/ReportView.h"

#include <string>
#include <vector>

namespace tmb::test {

// A codes list in memory with its two paths; records the selection and the
// messages the report writer makes.
class ListReportView final : public ReportView {
public:
    std::filesystem::path outputPath() const override { return output; }
    std::filesystem::path inputPath() const override { return input; }
    std::filesystem::path listedPath() const override { return listed; }
    std::size_t rowCount() const override { return rows.size(); }
    void selectRow(std::size_t row) override;
    std::string_view selectedRowText() const override;
    void showMessage(const Message& message) override;

    std::filesystem::path output;
    std::filesystem::path input;
    std::filesystem::path listed;
    std::vector<std::string> rows;
    std::vector<std::size_t> selections;
    std::vector<std::string> messages; // as test::messageLine gives them
};

} // namespace tmb::test
