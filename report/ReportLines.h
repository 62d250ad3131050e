#pragma once

#include "RecordRuns.h"
#include "ReportView.h"
#include "extract/RowNumber.h"
#include "files/ByteSink.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

// Writes the six header lines and one numbered line per row of the list, each
// ended by CR LF. The list's selection walks from the first row to the last.
void writeReportLines(ReportView& view, ByteSink& sink);
// The same lines, formatted from the records of each run in turn.
void writeRecordLines(RecordRuns& records, ByteSink& sink);

// The report of a cheat file's records, the same bytes as writeRecordLines
// writes, handed out in pieces of the taker's size: the web page takes it so
// into its download, holding about one piece at a time.
class ReportPieces {
public:
    // records stay the caller's; a partial record at their end is left out.
    explicit ReportPieces(std::span<const char> records);

    // The next report bytes are its first again.
    void restart();
    // At most maxBytes of the report's next bytes (maxBytes > 0); empty at
    // its end. Valid until the next call.
    std::string_view next(std::size_t maxBytes);

private:
    std::span<const char> records_;
    std::size_t nextRecord_ = 0;
    RowNumber number_;
    std::string pending_;
    std::size_t handedOut_ = 0;
    bool headerWritten_ = false;
};

} // namespace tmb
