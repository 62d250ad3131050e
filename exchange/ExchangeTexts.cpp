/*
 * Words the messages with which an export or import reports its outcome. The functions only format
 * counts, paths and reasons that others have gathered, and they keep no state. counted receives
 * the singular and the plural of each noun, so a new phrase needs both forms.
 */
#include "ExchangeTexts.h"

#include "text/CountedText.h"
#include "text/Digits.h"
#include "text/Message.h"

namespace tmb {

std::string exportSummaryText(const std::optional<std::filesystem::path>& output,
                              ExportFormat format, const ExportCounts& counts) {
    std::string text = output ? "wrote \"" + pathText(*output) + "\": "
                              : std::string("wrote to standard output: ");
    text += counted(counts.codes, "code", "codes") + ", " +
            counted(counts.changedDescriptions, "description changed", "descriptions changed");
    // Only a Par summary mentions this count; for the other formats it is left out even if it is
    // not zero.
    if (format == ExportFormat::Par) {
        text += ", " + counted(counts.switchedOffWrittenOn, "switched-off code written as on",
                               "switched-off codes written as on");
    }
    return text;
}

std::string skippedCheatText(std::size_t line, std::string_view reason) {
    return "skipped the cheat at line " + decimal(line) + ": " + std::string(reason);
}

std::string listRefusalText(const std::filesystem::path& path, const ImportFailure& failure) {
    std::string text = "The file \"" + pathText(path) + "\" is not a list of codes";
    if (failure.line != 0) {
        text += " at line " + decimal(failure.line);
    }
    return text + ": " + failure.reason + "; nothing was written.";
}

// A count of zero adds no note, so the vector may be empty.
std::vector<std::string> importNoteTexts(const ImportSummary& summary) {
    std::vector<std::string> notes;
    if (summary.withoutCode > 0) {
        notes.push_back("passed over " + counted(summary.withoutCode, "entry", "entries") +
                        " without a code");
    }
    if (summary.pastCount > 0) {
        notes.push_back("passed over " + counted(summary.pastCount, "cheat", "cheats") +
                        " numbered past the count of cheats");
    }
    return notes;
}

// The codes and skipped cheats come from summary, the rest from writer, so both must belong to the
// same finished import. Records can outnumber codes: one code of three parts is "1 code in 3
// records".
std::string importSummaryText(const std::filesystem::path& output, const ImportSummary& summary,
                              const CheatFileWriter& writer, CodePage page) {
    return "wrote \"" + pathText(output) + "\": " + counted(summary.codes, "code", "codes") +
           " in " + counted(writer.records(), "record", "records") + ", " +
           counted(summary.skipped, "cheat", "cheats") + " skipped, " +
           counted(writer.cut(), "description", "descriptions") + " cut to 18 bytes, " +
           counted(writer.replaced(), "description", "descriptions") + " with characters " +
           std::string(codePageName(page)) + " lacks (now \"?\")";
}

} // namespace tmb
