#include "ImportCodes.h"

#include "CountedText.h"
#include "InputAsOutput.h"
#include "SaveOutput.h"
#include "TerminalText.h"
#include "exchange/CodeList.h"
#include "exchange/ImportedCheatFile.h"
#include "extract/CheatRecord.h"
#include "files/SameFile.h"
#include "files/WholeFile.h"
#include "text/Digits.h"

#include <cstdint>
#include <string>

namespace tmb {

namespace {

constexpr std::size_t kListPieceSize = std::size_t{1} << 20;

// The list's bytes with its lines, the codes read from them and their
// records, all at once.
std::uint64_t memoryForList(std::uint64_t size) {
    return size * 16;
}

std::optional<std::string> listText(const std::filesystem::path& path) {
    const WholeFile file = readWholeFile(path, kListPieceSize, memoryForList);
    if (file.failure) {
        printMessage(file.failure->text);
        return std::nullopt;
    }
    std::string text;
    text.reserve(file.size);
    for (std::size_t done = 0, i = 0; done < file.size; done += kListPieceSize, ++i) {
        text.append(file.pieces[i].get(), std::min(kListPieceSize, file.size - done));
    }
    return text;
}

std::string refusalText(const std::filesystem::path& path, const ImportFailure& failure) {
    std::string text = "The file \"" + pathText(path) + "\" is not a list of codes";
    if (failure.line != 0) {
        text += " at line " + decimal(failure.line);
    }
    return text + ": " + failure.reason + "; nothing was written.";
}

std::string summaryText(const std::filesystem::path& output, std::size_t codes,
                        const ImportedCheatFile& file, CodePage page) {
    return "wrote \"" + pathText(output) + "\": " + counted(codes, "code", "codes") + " in " +
           counted(file.records.size() / kRecordSize, "record", "records") + ", " +
           counted(file.cut, "description", "descriptions") + " cut to 18 bytes, " +
           counted(file.replaced, "description", "descriptions") + " with characters " +
           std::string(codePageName(page)) + " lacks (now \"?\")";
}

bool save(const std::filesystem::path& output, const std::string& records) {
    return saveOutput(output, [&](ByteSink& file) {
        file.write(records);
        return true;
    });
}

} // namespace

bool importCodes(const CommandLine& commandLine) {
    const auto& input = *commandLine.importFrom;
    const auto& output = *commandLine.output;
    if (isSameFile(output, input)) {
        refuseInputAsOutput(output, "list of codes");
        return false;
    }
    const auto text = listText(input);
    if (!text) {
        return false;
    }
    const ImportedCodes codes = readCodeList(*text);
    if (codes.failure) {
        printMessage(refusalText(input, *codes.failure));
        return false;
    }
    const CodePage page = commandLine.encoding.value_or(kDefaultCodePage);
    const ImportedCheatFile file = cheatFileOf(codes.codes, page);
    if (!save(output, file.records)) {
        return false;
    }
    printMessage(summaryText(output, codes.codes.size(), file, page));
    return true;
}

} // namespace tmb
