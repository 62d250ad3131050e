#include "CodeReport.h"

#include "BuildSettings.h"
#include "extract/CheatRecord.h"
#include "extract/CodeRowFormat.h"
#include "extract/RowNumber.h"
#include "files/SafeSave.h"
#include "files/SameFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace tmb {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines are gathered into one reused buffer, so the sink sees few large
// writes whatever the number of rows. Measured against 1 MiB in the
// companion, 512 KiB held half a MiB less at its peak and ran as fast to
// disk and tmpfs and faster to /dev/null, at 1 and 10 million records;
// 256 KiB and less were slower to disk.
constexpr std::size_t kLineBufferSize = std::size_t{512} << 10;

class LineBuffer {
public:
    explicit LineBuffer(ByteSink& sink)
        : sink_(sink), bytes_(std::make_unique_for_overwrite<char[]>(kLineBufferSize)),
          capacity_(kLineBufferSize) {}

    // Room for size more bytes; valid until commit.
    char* room(std::size_t size) {
        if (capacity_ - used_ < size) {
            flush();
        }
        if (capacity_ < size) {
            bytes_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
        return bytes_.get() + used_;
    }
    void commit(std::size_t size) { used_ += size; }
    // Whole lines of at most lineSize bytes that fit before the next flush,
    // at least one.
    std::size_t linesLeft(std::size_t lineSize) {
        if (capacity_ - used_ < lineSize) {
            flush();
        }
        return (capacity_ - used_) / lineSize;
    }
    char* end() { return bytes_.get() + used_; }
    void commitTo(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.get()); }
    void writeLine(std::string_view text) {
        char* const out = room(text.size() + kLineEnd.size());
        std::memcpy(out, text.data(), text.size());
        std::memcpy(out + text.size(), kLineEnd.data(), kLineEnd.size());
        commit(text.size() + kLineEnd.size());
    }
    void flush() {
        if (used_ > 0) {
            sink_.write(std::string_view(bytes_.get(), used_));
            used_ = 0;
        }
    }

private:
    ByteSink& sink_;
    // Left uninitialised: a short report touches only the pages it fills.
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

void writeHeader(LineBuffer& lines) {
    lines.writeLine("Tallowmerebrook v1.2    ");
    lines.writeLine("by: Quorn_Wimble, Oskelt");
    lines.writeLine(kWebAddress);
    lines.writeLine("");
    lines.writeLine("No.  Description           Decimal    Hex");
    lines.writeLine(std::string(43, '-'));
}

void writeRowLine(LineBuffer& lines, const RowNumber& number, std::string_view row) {
    char* const out = lines.room(RowNumber::kWriteSize + 2 + row.size() + kLineEnd.size());
    std::size_t size = number.write(out);
    // A copy of a known length is a few moves, not a call.
    if (row.size() == kCodeRowLength) {
        std::memcpy(out + size, row.data(), kCodeRowLength);
    } else {
        std::memcpy(out + size, row.data(), row.size());
    }
    size += row.size();
    std::memcpy(out + size, kLineEnd.data(), kLineEnd.size());
    lines.commit(size + kLineEnd.size());
}

// Formats as many records at a time as the buffer has room for.
void writeRunLines(LineBuffer& lines, RowNumber& number, std::span<const char> run) {
    std::size_t records = run.size() / kRecordSize;
    const char* next = run.data();
    while (records > 0) {
        const std::size_t count = std::min(records, lines.linesLeft(kNumberedRowMaxSize));
        lines.commitTo(writeNumberedRows({next, count * kRecordSize}, number, lines.end()));
        next += count * kRecordSize;
        records -= count;
    }
}

// The checks and the save around writeLines; false when it did not save.
template <typename WriteLines> bool saveReport(ReportView& view, WriteLines writeLines) {
    const auto output = view.outputPath();
    if (output.empty()) {
        view.showMessage({std::string(kNoOutputText), std::string(kAppTitle), MessageIcon::None});
        return false;
    }
    const std::filesystem::path protectedFiles[] = {view.inputPath(), view.listedPath()};
    if (isSameFileAsAny(output, protectedFiles)) {
        view.showMessage(sameFileMessage(output));
        return false;
    }

    SafeSave file(output);
    if (const auto failure = file.open()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
        return false;
    }
    try {
        writeLines(file);
    } catch (...) {
        // The cheat file failed part way, and has said so; a target that
        // could not be put back must be told of too.
        if (const auto lost = file.abandon()) {
            view.showMessage(fileErrorMessage(output, "could not be saved", *lost));
        }
        throw;
    }
    if (const auto failure = file.commit()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
        return false;
    }
    return true;
}

} // namespace

Message sameFileMessage(const std::filesystem::path& output) {
    return {sameFileText(output, "cheat file"), std::string(kErrorTitle), MessageIcon::Critical};
}

void writeReportLines(ReportView& view, ByteSink& sink) {
    LineBuffer lines(sink);
    writeHeader(lines);
    const std::size_t rows = view.rowCount();
    RowNumber number;
    try {
        for (std::size_t row = 0; row < rows; ++row, number.next()) {
            view.selectRow(row);
            writeRowLine(lines, number, view.selectedRowText());
        }
    } catch (...) {
        // A list read as it goes (the companion's) can fail part way: the
        // sink still gets every whole line before the failure.
        lines.flush();
        throw;
    }
    lines.flush();
}

void writeRecordLines(RecordRuns& records, ByteSink& sink) {
    LineBuffer lines(sink);
    writeHeader(lines);
    RowNumber number;
    try {
        for (auto run = records.nextRun(); !run.empty(); run = records.nextRun()) {
            writeRunLines(lines, number, run);
        }
    } catch (...) {
        lines.flush();
        throw;
    }
    lines.flush();
}

void writeCodeReport(ReportView& view) {
    if (saveReport(view, [&](ByteSink& file) { writeReportLines(view, file); }) &&
        view.rowCount() > 0) {
        view.selectRow(0);
    }
}

void writeCodeReport(ReportView& view, RecordRuns& records) {
    saveReport(view, [&](ByteSink& file) { writeRecordLines(records, file); });
}

} // namespace tmb
