#include "ReportLines.h"

#include "BuildSettings.h"
#include "extract/CheatRecord.h"
#include "extract/CodeRowFormat.h"
#include "extract/RowNumber.h"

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

// new char[] leaves the bytes uninitialised, as make_unique_for_overwrite
// does where the C++ library has it (not the web build's, Debian 12's).

class LineBuffer {
public:
    explicit LineBuffer(ByteSink& sink)
        : sink_(sink), bytes_(std::unique_ptr<char[]>(new char[kLineBufferSize])),
          capacity_(kLineBufferSize) {}

    // Room for size more bytes; valid until commit.
    char* room(std::size_t size) {
        if (capacity_ - used_ < size) {
            flush();
        }
        if (capacity_ < size) {
            bytes_ = std::unique_ptr<char[]>(new char[size]);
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

} // namespace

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

ReportPieces::ReportPieces(std::span<const char> records)
    : records_(records.first(records.size() / kRecordSize * kRecordSize)) {}

void ReportPieces::restart() {
    nextRecord_ = 0;
    number_ = RowNumber();
    pending_.clear();
    handedOut_ = 0;
    headerWritten_ = false;
}

std::string_view ReportPieces::next(std::size_t maxBytes) {
    if (handedOut_ == pending_.size()) {
        pending_.clear();
        handedOut_ = 0;
        if (!headerWritten_) {
            StringSink sink(pending_);
            LineBuffer lines(sink);
            writeHeader(lines);
            lines.flush();
            headerWritten_ = true;
        }
        const std::size_t left = records_.size() / kRecordSize - nextRecord_;
        const std::size_t count =
            std::min(left, std::max<std::size_t>(1, maxBytes / kNumberedRowMaxSize));
        if (count > 0) {
            const std::size_t start = pending_.size();
            pending_.resize(start + count * kNumberedRowMaxSize);
            const char* const end =
                writeNumberedRows(records_.subspan(nextRecord_ * kRecordSize, count * kRecordSize),
                                  number_, pending_.data() + start);
            pending_.resize(static_cast<std::size_t>(end - pending_.data()));
            nextRecord_ += count;
        }
    }
    const std::size_t size = std::min(maxBytes, pending_.size() - handedOut_);
    const std::string_view piece(pending_.data() + handedOut_, size);
    handedOut_ += size;
    return piece;
}

} // namespace tmb
