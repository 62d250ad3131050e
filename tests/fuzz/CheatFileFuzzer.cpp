// Feeds any bytes as a cheat file through Extract Codes and Save to File!
// and checks what must hold for every input: one row of 43 bytes per whole
// record, offsets that agree in decimal and hexadecimal, and a report of six
// header lines plus one line per row, each ended by CR LF. Each row must be
// the one fixStr, fixLen, cHex and Unsigned make, and the report formatted
// straight from runs of records must equal the one written row by row.

#include "Require.h"
#include "extract/CheatRecord.h"
#include "extract/DefinedCodeRow.h"
#include "extract/ExtractCodes.h"
#include "faults/RowListView.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"
#include "support/StringSink.h"
#include "support/TempDir.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace tmb::test {
namespace {

// Digits in the given base, then spaces to the end of the field.
std::optional<std::int64_t> fieldValue(std::string_view field, int base) {
    const auto digits = field.substr(0, field.find(' '));
    if (digits.empty() || field.find_first_not_of(' ', digits.size()) != std::string_view::npos ||
        digits.find_first_of("abcdef") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::string descriptionField(std::string_view bytes) {
    const auto nul = bytes.find('\0');
    if (nul == std::string_view::npos) {
        return std::string(bytes);
    }
    std::string text(bytes.substr(0, nul));
    if (text.empty()) {
        text = "N/A";
    }
    text.resize(18, ' ');
    return text;
}

void checkRow(std::string_view row, std::string_view record) {
    require(row.size() == kCodeRowLength, "every row is 43 bytes");
    require(row.substr(0, 18) ==
                descriptionField(record.substr(kDescriptionOffset, kDescriptionSize)),
            "the description field holds the description up to its NUL");
    require(row.substr(18, 4) == "    " && row[32] == ' ', "the fields are apart");
    const auto word = static_cast<std::uint8_t>(record[kCodeWordOffset]) |
                      static_cast<std::uint8_t>(record[kCodeWordOffset + 1]) << 8;
    const auto decimal = fieldValue(row.substr(22, 10), 10);
    const auto hex = fieldValue(row.substr(33, 10), 16);
    require(decimal && hex, "the offset fields hold digits padded with spaces");
    require(*decimal == *hex, "decimal and hexadecimal offsets agree");
    require(*decimal == word + kOffsetBase, "the offset is the code word plus 3091");
    require(row.substr(33, 10).find(' ') % 2 == 0, "the hexadecimal offset has even digits");
    require(row == definedCodeRow(std::span<const char, kRecordSize>(record.data(), kRecordSize)),
            "the row is the one the defined helpers make");
}

void checkList(const RowListView& view, std::string_view bytes) {
    if (bytes.empty()) {
        require(view.messages ==
                    std::vector<std::string>{"message Error|critical|The selected file is empty"},
                "an empty file gives its message");
        require(view.countText.empty() && view.clears == 0, "an empty file touches nothing else");
        return;
    }
    const std::size_t records = bytes.size() / kRecordSize;
    require(view.messages.empty(), "a cheat file of any bytes lists without a message");
    require(view.countText == std::to_string(records), "the count is the length divided by 28");
    require(view.clears == 1 && view.rows.size() == records, "one row per whole record");
    for (std::size_t i = 0; i < records; ++i) {
        checkRow(view.rows[i], bytes.substr(i * kRecordSize, kRecordSize));
    }
}

std::string numberText(std::size_t n) {
    const auto digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void checkReport(const RowListView& view, std::string_view report) {
    const std::string header = reportHeader();
    require(report.substr(0, header.size()) == header, "six header lines come first");
    std::size_t at = header.size();
    for (std::size_t n = 1; n <= view.rows.size(); ++n) {
        const std::string line = numberText(n) + "  " + std::string(view.rows[n - 1]) + "\r\n";
        require(report.substr(at, line.size()) == line, "each row follows as one numbered line");
        at += line.size();
    }
    require(at == report.size(), "nothing follows the last row");
}

// The input's whole records in runs of a length the input chooses.
class InputRuns final : public RecordRuns {
public:
    explicit InputRuns(std::string_view bytes)
        : rest_(bytes.substr(0, bytes.size() / kRecordSize * kRecordSize)),
          runSize_((bytes.empty() ? 1 : static_cast<std::uint8_t>(bytes[0]) % 7 + 1) *
                   kRecordSize) {}

    std::span<const char> nextRun() override {
        const auto run = rest_.substr(0, runSize_);
        rest_.remove_prefix(run.size());
        return run;
    }

private:
    std::string_view rest_;
    std::size_t runSize_;
};

const TempDir& folder() {
    static const TempDir dir;
    return dir;
}

void fuzzOne(std::string_view bytes) {
    RowListView view;
    view.input = folder().write("input.cht", bytes);
    view.output = folder() / "report.txt";
    extractCodes(view.input, view);
    checkList(view, bytes);

    StringSink sink;
    writeReportLines(view, sink);
    checkReport(view, sink.text);

    InputRuns runs(bytes);
    StringSink fromRuns;
    writeRecordLines(runs, fromRuns);
    require(fromRuns.text == sink.text, "runs of records give the row-by-row report");

    // Saving costs a file system sync, so only every eighth length saves.
    if (bytes.size() % 8 == 0) {
        view.messages.clear();
        writeCodeReport(view);
        require(view.messages.empty(), "the report saves without a message");
        require(readBytes(view.output) == sink.text, "the saved report is the written one");
        require(view.rows.empty() || view.selected == 0u, "row 0 is selected after saving");
    }
}

} // namespace
} // namespace tmb::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tmb::test::fuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
