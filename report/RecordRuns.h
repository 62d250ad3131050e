#pragma once

#include <span>

namespace tmb {

// The cheat file's records handed to the report writer a run at a time, for
// callers other than the window (which the writer reads only through
// ReportView): the writer formats each line straight from the records, with
// no call per row.
class RecordRuns {
public:
    virtual ~RecordRuns() = default;

    // The next run of whole 28-byte records, valid until the next call; empty
    // after the last. It may throw, after the lines before it are written.
    virtual std::span<const char> nextRun() = 0;
};

} // namespace tmb
