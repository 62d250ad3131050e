/*
 * Builds a cheat file from a list of codes inside one safe save. saveOutput lends the sink, a
 * NamingWriter puts records into it, and readList feeds a CodeListReader that drives the writer. A
 * false from readList abandons the save, so notes and summary are printed only once the new file
 * is in place.
 */
#include "ImportCodes.h"

#include "InputAsOutput.h"
#include "SaveOutput.h"
#include "TerminalText.h"
#include "exchange/CodeList.h"
#include "exchange/ExchangeTexts.h"
#include "exchange/ImportedCheatFile.h"
#include "files/FileStream.h"
#include "files/SameFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace tmb {

namespace {

constexpr std::size_t kListPieceSize = std::size_t{1} << 20;

// Names each skipped cheat on standard error as it is met.
class NamingWriter final : public CheatFileWriter {
public:
    using CheatFileWriter::CheatFileWriter;

    void skip(std::size_t line, std::string_view reason) override {
        printMessage(skippedCheatText(line, reason));
    }
};

// The list read a piece at a time into the reader; false, with the reason
// on standard error, when it cannot be read or is refused.
bool readList(FileStream& list, const std::filesystem::path& path, CodeListReader& reader,
              ImportSummary& summary) {
    // Left uninitialised, as only the bytes just read are handed on.
    const auto piece = std::make_unique_for_overwrite<char[]>(kListPieceSize);
    for (std::uint64_t done = 0; done < list.size();) {
        // The minimum is taken in 64 bits, before the cast, so a huge size is not cut short. A
        // list of 2.5 MiB is read as 1, 1 and 0.5 MiB.
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(kListPieceSize, list.size() - done));
        if (const auto failure = list.read(piece.get(), size)) {
            printMessage(failure->text);
            return false;
        }
        done += size;
        // A false from take ends the reading only; finish still runs and says whether the list is
        // refused.
        if (!reader.take(std::string_view(piece.get(), size))) {
            break;
        }
    }
    summary = reader.finish();
    if (summary.failure) {
        printMessage(listRefusalText(path, *summary.failure));
        return false;
    }
    return true;
}

} // namespace

bool importCodes(const CommandLine& commandLine) {
    const auto& input = *commandLine.importFrom;
    const auto& output = *commandLine.output;
    if (isSameFile(output, input)) {
        refuseInputAsOutput(output, "list of codes");
        return false;
    }
    FileStream list(input);
    if (const auto failure = list.open()) {
        printMessage(failure->text);
        return false;
    }
    const CodePage page = commandLine.encoding.value_or(kDefaultCodePage);
    ImportSummary summary;
    // Kept outside the callback because the summary at the end needs the writer. The sink it was
    // made with is gone once saveOutput returns, so no record may be written through it after
    // that.
    std::unique_ptr<NamingWriter> writer;
    const bool saved = saveOutput(output, [&](ByteSink& records) {
        writer = std::make_unique<NamingWriter>(records);
        CodeListReader reader(*writer, page, list.size());
        return readList(list, input, reader, summary);
    });
    if (!saved) {
        return false;
    }
    for (const auto& note : importNoteTexts(summary)) {
        printMessage(note);
    }
    printMessage(importSummaryText(output, summary, *writer, page));
    return true;
}

} // namespace tmb
