#pragma once

#include "ReportLines.h"

#include <filesystem>
#include <string_view>

namespace tmb {

inline constexpr std::string_view kNoOutputText = "No output file.";

// The refusal of a save whose output is the cheat file itself.
Message sameFileMessage(const std::filesystem::path& output);

// Save to File!: refuses an empty output path and the cheat file itself,
// writes the report in place of the output file (or leaves it untouched on
// failure, with a message), then selects the first row.
void writeCodeReport(ReportView& view);
// The same save with the lines taken from records; the view gives the paths
// and shows the messages, and its rows are neither read nor selected.
void writeCodeReport(ReportView& view, RecordRuns& records);

} // namespace tmb
