#include "CodeReport.h"

#include "BuildSettings.h"
#include "ReportFile.h"
#include "SameFile.h"
#include "extract/Digits.h"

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
    DigitBuffer buffer{};
    const auto digits = digitsOf(number, 10, buffer);
    if (digits.size() < kMinNumberDigits) {
        line.append(kMinNumberDigits - digits.size(), '0');
    }
    line += digits;
}

} // namespace

Message sameFileMessage(const std::filesystem::path& output) {
    return {"The output file \"" + pathText(output) +
                "\" is the cheat file itself; choose another output file.",
            std::string(kErrorTitle), MessageIcon::Critical};
}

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
    const std::filesystem::path protectedFiles[] = {view.inputPath(), view.listedPath()};
    if (isSameFileAsAny(output, protectedFiles)) {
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
