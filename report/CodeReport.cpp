#include "CodeReport.h"

#include "BuildSettings.h"
#include "ReportFile.h"
#include "SameFile.h"

#include <array>
#include <charconv>
#include <string>

namespace tmb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMinNumberDigits = 3;

void writeLine(ByteSink& sink, std::string& line, std::string_view text) {
    line.assign(text);
    line += kLineEnd;
    sink.write(line);
}

void writeHeader(ByteSink& sink, std::string& line) {
    writeLine(sink, line, "Tallowmerebrook v1.2    ");
    writeLine(sink, line, "by: Quorn_Wimble, Oskelt");
    writeLine(sink, line, kWebAddress);
    writeLine(sink, line, "");
    writeLine(sink, line, "No.  Description           Decimal    Hex");
    writeLine(sink, line, std::string(43, '-'));
}

void appendRowNumber(std::string& line, std::size_t number) {
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    if (count < kMinNumberDigits) {
        line.append(kMinNumberDigits - count, '0');
    }
    line.append(digits.data(), count);
}

Message sameFileMessage(const std::filesystem::path& output) {
    return {"The output file \"" + pathText(output) +
                "\" is the cheat file itself; choose another output file.",
            std::string(kErrorTitle), MessageIcon::Critical};
}

} // namespace

void writeReportLines(ReportView& view, ByteSink& sink) {
    std::string line;
    writeHeader(sink, line);
    const std::size_t rows = view.rowCount();
    for (std::size_t n = 1; n <= rows; ++n) {
        view.selectRow(n - 1);
        line.clear();
        appendRowNumber(line, n);
        line += "  ";
        line += view.selectedRowText();
        line += kLineEnd;
        sink.write(line);
    }
}

void writeCodeReport(ReportView& view) {
    const auto output = view.outputPath();
    if (output.empty()) {
        view.showMessage({std::string(kNoOutputText), std::string(kAppTitle), MessageIcon::None});
        return;
    }
    if (isSameFile(output, view.inputPath())) {
        view.showMessage(sameFileMessage(output));
        return;
    }

    ReportFile file(output);
    if (const auto failure = file.open()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
        return;
    }
    writeReportLines(view, file);
    if (const auto failure = file.commit()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
    }
    if (view.rowCount() > 0) {
        view.selectRow(0);
    }
}

} // namespace tmb
