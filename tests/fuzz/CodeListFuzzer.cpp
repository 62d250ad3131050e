// Feeds any bytes to --import's reader and checks what must hold for every
// input: a refusal or a skipped cheat names a line of the text, and a list
// that reads gives one record per code part with the parts' fields and a
// description within 18 bytes. Those records, exported to each format, read back to the same
// values, addresses, banks and states (a PAR list says "on" for all), and to
// the same descriptions wherever the export left a description as it was;
// exporting what was read back gives the very same text (for snes9x, where
// a "//" was parted, once a second round trip settled it). Read in pieces,
// the list gives the same.

#include "Require.h"
#include "exchange/CheatEntry.h"
#include "exchange/CodeList.h"
#include "exchange/ExportedCodes.h"
#include "exchange/ImportedCheatFile.h"
#include "exchange/TextLines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tmb::test {
namespace {

std::vector<CheatEntry> entriesOf(std::string_view records) {
    std::vector<CheatEntry> entries;
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        entries.push_back(
            readCheatEntry(std::span<const char, kRecordSize>(records.data() + at, kRecordSize)));
    }
    return entries;
}

void checkRecords(const ImportedCodes& codes, const std::vector<CheatEntry>& entries) {
    std::size_t i = 0;
    for (const ImportedCode& code : codes.codes) {
        const std::size_t first = i;
        for (const CodePart& part : code.parts) {
            require(i < entries.size(), "each code part has its record");
            const CheatEntry& entry = entries[i++];
            require(entry.bank == part.bank && entry.address == part.address &&
                        entry.value == part.value,
                    "a record holds its part's bank, address and value");
            require(entry.enabled == code.enabled, "a record keeps its code's state");
            require(entry.description.size() <= kDescriptionSize, "a description fits in 18 bytes");
            require(entry.description == entries[first].description,
                    "the parts of a code share its description");
        }
    }
    require(i == entries.size(), "there is no record beyond the parts");
}

bool describedAlike(const CheatEntry& a, const CheatEntry& b, bool keepsState) {
    return a.bank == b.bank && a.address == b.address && a.value == b.value &&
           (a.enabled == b.enabled || (!keepsState && b.enabled));
}

// Whether a description holds "//", which the snes9x export writes "/ /".
bool parted(const std::vector<CheatEntry>& entries) {
    for (const CheatEntry& entry : entries) {
        if (entry.description.find("//") != std::string::npos) {
            return true;
        }
    }
    return false;
}

void checkRoundTrip(ExportFormat format, const std::vector<CheatEntry>& entries, CodePage page) {
    const ExportedCodes exported = exportCodes(format, entries, page);
    const ImportedCheatFile back = importCheatFile(exported.text, page);
    require(!back.summary.failure, "what export writes imports");
    require(back.summary.skipped == 0, "what export writes has no code to skip");
    const auto again = entriesOf(back.records);
    require(again.size() == entries.size(), "each exported code imports as one record");
    const bool keepsState = format != ExportFormat::Par;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        require(describedAlike(entries[i], again[i], keepsState),
                "a code reads back with its bank, address, value and state");
        const auto alone = exportCodes(format, std::span(&entries[i], 1), page);
        require(alone.counts.changedDescriptions > 0 ||
                    again[i].description == entries[i].description,
                "a description the export left alone reads back the same");
    }
    const std::string exportedAgain = exportCodes(format, again, page).text;
    if (format == ExportFormat::Snes9x && parted(entries)) {
        // The space put between two slashes lengthens a description, which
        // the 18 bytes of a record may then cut: one more round must change
        // nothing.
        const auto twice = entriesOf(importCheatFile(exportedAgain, page).records);
        require(exportCodes(format, twice, page).text == exportedAgain,
                "what was read back twice exports to the same text");
        return;
    }
    require(exportedAgain == exported.text, "what was read back exports to the same text");
}

// The first byte chooses the code page, so that each is fuzzed.
CodePage pageFor(std::string_view bytes) {
    constexpr std::array<CodePage, 4> kPages{CodePage::Windows1252, CodePage::Utf8, CodePage::Gbk,
                                             CodePage::Cp932};
    return kPages[bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front()) % kPages.size()];
}

// Counts what the reader gives, to compare a read in pieces with one whole.
class CountingSink final : public CodeSink {
public:
    void take(std::span<const CodePart> parts, const FittedDescription&, bool) override {
        records += parts.size();
    }
    void skip(std::size_t, std::string_view) override { ++skipped; }

    std::size_t records = 0;
    std::size_t skipped = 0;
};

// The list again in pieces of 1 to 16 bytes, as the second byte says: the
// lines, and so the codes and the refusal, are the same.
void checkPieces(std::string_view bytes, CodePage page, const ImportedCodes& whole) {
    const std::size_t size = bytes.size() < 2 ? 1 : static_cast<unsigned char>(bytes[1]) % 16 + 1;
    CountingSink sink;
    CodeListReader reader(sink, page, bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        if (!reader.take(bytes.substr(at, size))) {
            break;
        }
    }
    const ImportSummary summary = reader.finish();
    require(summary.failure.has_value() == whole.summary.failure.has_value() &&
                (!summary.failure || (summary.failure->line == whole.summary.failure->line &&
                                      summary.failure->reason == whole.summary.failure->reason)),
            "a list read in pieces is refused as the whole list is");
    std::size_t records = 0;
    for (const ImportedCode& code : whole.codes) {
        records += code.parts.size();
    }
    require(summary.codes == whole.summary.codes && sink.records == records &&
                sink.skipped == whole.skipped.size(),
            "a list read in pieces gives the codes the whole list gives");
}

void fuzzOne(std::string_view bytes) {
    const CodePage page = pageFor(bytes);
    const ImportedCodes codes = readCodeList(bytes, page);
    checkPieces(bytes, page, codes);
    const std::size_t lines = textLines(bytes).size();
    for (const ImportFailure& skip : codes.skipped) {
        require(!skip.reason.empty() && skip.line >= 1 && skip.line <= lines,
                "a skipped cheat is named by a line of the text, with why");
    }
    if (codes.summary.failure) {
        require(!codes.summary.failure->reason.empty(), "a refusal says why");
        require(codes.summary.failure->line <= lines, "a refusal names a line of it");
        return;
    }
    require(codes.summary.codes == codes.codes.size(), "each code read is counted");
    const ImportedCheatFile file = importCheatFile(bytes, page);
    require(!file.summary.failure, "what reads, imports");
    const auto entries = entriesOf(file.records);
    checkRecords(codes, entries);
    for (const ExportFormat format :
         {ExportFormat::Par, ExportFormat::Snes9x, ExportFormat::RetroArch}) {
        checkRoundTrip(format, entries, page);
    }
}

} // namespace
} // namespace tmb::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tmb::test::fuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
