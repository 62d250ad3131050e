/*
 * Chooses the writer for a format and runs it over a few entries: begin with their number, add for
 * each, then counts, all text going into one string.
 */
#include "ExportedCodes.h"

#include "ParListWriter.h"
#include "RetroArchCheatWriter.h"
#include "Snes9xCheatWriter.h"

namespace tmb {

std::unique_ptr<CodeExport> makeCodeExport(ExportFormat format, CodePage page) {
    switch (format) {
    case ExportFormat::Par:
        return std::make_unique<ParListWriter>(page);
    case ExportFormat::Snes9x:
        return std::make_unique<Snes9xCheatWriter>(page);
    case ExportFormat::RetroArch:
        break;
    }
    // Stands after the switch so that every path returns a writer.
    return std::make_unique<RetroArchCheatWriter>(page);
}

ExportedCodes exportCodes(ExportFormat format, std::span<const CheatEntry> entries, CodePage page) {
    const auto writer = makeCodeExport(format, page);
    ExportedCodes result;
    writer->begin(entries.size(), result.text);
    for (const auto& entry : entries) {
        writer->add(entry, result.text);
    }
    result.counts = writer->counts();
    return result;
}

} // namespace tmb
