/*
 * Writes the chosen codes of a cheat file as text in the format asked for. exportCodes refuses an
 * output that is the cheat file, opens the entries, makes the writer and runs writeExport into a
 * safe save or standard output. The summary comes last because the writer's counts are complete
 * only once the codes have gone through it.
 */
#include "ExportCodes.h"

#include "InputAsOutput.h"
#include "SaveOutput.h"
#include "StdoutSink.h"
#include "TerminalText.h"
#include "exchange/ExchangeTexts.h"
#include "exchange/ExportedCodes.h"
#include "files/SameFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tmb {

namespace {

// The text goes out in pieces of about 256 KiB, each written before a code
// could make it outgrow its storage: no code's lines come near the room left.
constexpr std::size_t kTextPieceSize = std::size_t{256} << 10;
constexpr std::size_t kRoomForACode = 4096;

bool isTheCheatFile(const CommandLine& commandLine) {
    // Without -o the output is standard output, which the shell may have redirected onto the cheat
    // file itself.
    const bool same = commandLine.output ? isSameFile(*commandLine.output, commandLine.cheatFile)
                                         : isStandardOutput(commandLine.cheatFile);
    if (same) {
        refuseInputAsOutput(commandLine.output.value_or(commandLine.cheatFile), "cheat file");
    }
    return same;
}

bool writeToStandardOutput(CheatEntries& entries, CodeExport& writer) {
    StdoutSink sink;
    const bool read = writeExport(entries, writer, sink);
    // finish is called even when reading failed, so a write failure is reported in that case too.
    if (!sink.finish()) {
        printMessage("the codes could not be written to standard output: " +
                     std::string(std::strerror(errno)));
        return false;
    }
    return read;
}

} // namespace

bool writeExport(CheatEntries& entries, CodeExport& writer, ByteSink& sink) {
    std::string text;
    text.reserve(kTextPieceSize);
    // The writer is told the number of codes before it sees one, so selectedCount has to agree
    // with what forEach visits.
    writer.begin(entries.selectedCount(), text);
    const bool read = entries.forEach([&](const CheatEntry& entry) {
        writer.add(entry, text);
        // The limit is 262144 - 4096 = 258048 bytes: text longer than that goes out at once, which
        // leaves the next code at least 4096 bytes of the reserved storage.
        if (text.size() > kTextPieceSize - kRoomForACode) {
            sink.write(text);
            text.clear();
        }
    });
    sink.write(text);
    return read;
}

bool exportCodes(const CommandLine& commandLine) {
    if (isTheCheatFile(commandLine)) {
        return false;
    }
    CheatEntries entries(commandLine.cheatFile, commandLine.codes);
    if (!entries.open()) {
        return false;
    }
    const auto writer =
        makeCodeExport(*commandLine.exportFormat, commandLine.encoding.value_or(kDefaultCodePage));
    const bool written =
        commandLine.output
            ? saveOutput(*commandLine.output,
                         [&](ByteSink& file) { return writeExport(entries, *writer, file); })
            : writeToStandardOutput(entries, *writer);
    if (!written) {
        return false;
    }
    printMessage(
        exportSummaryText(commandLine.output, *commandLine.exportFormat, writer->counts()));
    return true;
}

} // namespace tmb
