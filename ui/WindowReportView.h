#pragma once

#include "CodeListModel.h"
#include "MessagePresenter.h"
#include "report/ReportView.h"

#include <QLineEdit>
#include <optional>

namespace tmb {

// Binds the report writer to the window for one save: the paths come from
// txtOutput and txtFile (and the cheat file the list came from), the rows
// straight from lstCodes' model. The rows the writer selects are only
// recorded; the window shows the outcome once the save is over, so a million
// rows are not repainted one by one.
class WindowReportView final : public ReportView {
public:
    WindowReportView(const QLineEdit& txtOutput, const QLineEdit& txtFile,
                     const CodeListModel& codes, MessagePresenter& messages,
                     std::filesystem::path listedCheatFile = {});

    std::filesystem::path outputPath() const override;
    std::filesystem::path inputPath() const override;
    std::filesystem::path listedPath() const override { return listedCheatFile_; }
    std::size_t rowCount() const override { return codes_.rows().size(); }
    void selectRow(std::size_t row) override;
    std::string_view selectedRowText() const override;
    void showMessage(const Message& message) override;

    // The row selected before the last selection, and the last one.
    std::optional<std::size_t> previousSelection() const { return previous_; }
    std::optional<std::size_t> lastSelection() const { return last_; }

private:
    const QLineEdit& txtOutput_;
    const QLineEdit& txtFile_;
    std::filesystem::path listedCheatFile_;
    const CodeListModel& codes_;
    MessagePresenter& messages_;
    std::optional<std::size_t> previous_;
    std::optional<std::size_t> last_;
};

} // namespace tmb
