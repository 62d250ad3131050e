#pragma once

#include "CodeExport.h"
#include "ExportFormat.h"
#include "ImportedCheatFile.h"
#include "ImportedCodes.h"
#include "text/CodePage.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tmb {

// What the export says it wrote: to output, or to standard output without one.
std::string exportSummaryText(const std::optional<std::filesystem::path>& output,
                              ExportFormat format, const ExportCounts& counts);

// A cheat of a list that the import passes over.
std::string skippedCheatText(std::size_t line, std::string_view reason);
// Why the list at path gives no cheat file.
std::string listRefusalText(const std::filesystem::path& path, const ImportFailure& failure);
// The entries the import passed over that are no fault of the list's.
std::vector<std::string> importNoteTexts(const ImportSummary& summary);
// What the import says it wrote.
std::string importSummaryText(const std::filesystem::path& output, const ImportSummary& summary,
                              const CheatFileWriter& writer, CodePage page);

} // namespace tmb
