#pragma once

#include "CodeExport.h"
#include "ExportFormat.h"

#include <memory>
#include <span>
#include <string>

namespace tmb {

std::unique_ptr<CodeExport> makeCodeExport(ExportFormat format, CodePage page);

struct ExportedCodes {
    std::string text;
    ExportCounts counts;
};

// The whole text of a few codes at once.
ExportedCodes exportCodes(ExportFormat format, std::span<const CheatEntry> entries, CodePage page);

} // namespace tmb
