/*
 * Runs the export and the import of cheat codes in memory, leaving bytes and messages in one
 * ModeResult. Each does its work in a function handed to runMode, which returns false once it has
 * recorded a failure. The export checks the file and the selection, then drives a format's writer
 * record by record. The import chains a CodeListReader to a NamingWriter, whose records a
 * StringSink puts into the result's bytes.
 */
#include "ExchangeBuffers.h"

#include "CheatEntry.h"
#include "CodeList.h"
#include "ExchangeTexts.h"
#include "ExportedCodes.h"
#include "ImportedCheatFile.h"
#include "extract/ExtractBytes.h"
#include "state/StateTexts.h"

namespace tmb {

namespace {

// Keeps each skipped cheat's message, in order.
class NamingWriter final : public CheatFileWriter {
public:
    NamingWriter(ByteSink& out, ModeResult& result) : CheatFileWriter(out), result_(result) {}

    // Messages are added as the reader reports each cheat, so they stand before the notes and the
    // summary.
    void skip(std::size_t line, std::string_view reason) override {
        result_.messages.push_back(skippedCheatText(line, reason));
    }

private:
    ModeResult& result_;
};

} // namespace

ModeResult exportCodesFrom(std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                           ExportFormat format, CodePage page,
                           const std::optional<CodeSelection>& codes,
                           const std::optional<std::filesystem::path>& output) {
    return runMode([&](ModeResult& result) {
        if (cheatFile.empty()) {
            result.fail(std::string(kEmptyFileText));
            return false;
        }
        // Rounds down, so an incomplete record at the end is left out: 60 bytes hold two 28-byte
        // records.
        const std::size_t count = cheatFile.size() / kRecordSize;
        if (count == 0) {
            result.fail(noWholeRecordText(cheatName, cheatFile.size()));
            return false;
        }
        if (const auto refusal = codesBeyondFileText(cheatName, codes, count)) {
            result.fail(*refusal);
            return false;
        }
        // begin wants the number of codes before the first is added, so the selection is counted
        // in a pass of its own. Records are numbered from 1.
        std::size_t selected = count;
        if (codes) {
            selected = 0;
            for (std::size_t number = 1; number <= count; ++number) {
                selected += codes->contains(number) ? 1 : 0;
            }
        }
        const auto writer = makeCodeExport(format, page);
        writer->begin(selected, result.bytes);
        CheatEntry entry;
        for (std::size_t number = 1; number <= count; ++number) {
            if (!codes || codes->contains(number)) {
                // Record 3 starts at byte 56, after two records of 28.
                readCheatEntry(cheatFile.subspan((number - 1) * kRecordSize).first<kRecordSize>(),
                               entry);
                writer->add(entry, result.bytes);
            }
        }
        // The counts are read only after the last add, when they cover every selected record.
        result.messages.push_back(exportSummaryText(output, format, writer->counts()));
        return true;
    });
}

ModeResult importCodesFrom(std::string_view list, const std::filesystem::path& listName,
                           const std::filesystem::path& output, CodePage page) {
    return runMode([&](ModeResult& result) {
        StringSink records(result.bytes);
        NamingWriter writer(records, result);
        CodeListReader reader(writer, page, list.size());
        reader.take(list);
        const ImportSummary summary = reader.finish();
        if (summary.failure) {
            result.fail(listRefusalText(listName, *summary.failure));
            return false;
        }
        for (auto& note : importNoteTexts(summary)) {
            result.messages.push_back(std::move(note));
        }
        result.messages.push_back(importSummaryText(output, summary, writer, page));
        return true;
    });
}

} // namespace tmb
