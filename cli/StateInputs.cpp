#include "StateInputs.h"

#include "extract/CheatRecord.h"
#include "extract/Digits.h"
#include "extract/ExtractCodes.h"

#include <algorithm>
#include <cstdio>

namespace tmb {

namespace {

std::string decimal(std::uint64_t value) {
    DigitBuffer buffer{};
    return std::string(digitsOf(value, 10, buffer));
}

// A number too high for the file would otherwise choose nothing, silently.
bool codesExist(const std::filesystem::path& path, const std::optional<CodeSelection>& codes,
                std::size_t count) {
    if (!codes || codes->highest() <= count) {
        return true;
    }
    const auto holds = "it holds " + decimal(count) + (count == 1 ? " code" : " codes");
    printMessage(fileErrorMessage(path, "has no code " + decimal(codes->highest()), holds).text);
    return false;
}

} // namespace

bool StateInputs::read(const std::filesystem::path& statePath, const CommandLine& commandLine) {
    if (!readWhole(commandLine.cheatFile, cheatFile_)) {
        return false;
    }
    if (cheatFile_.empty()) {
        printMessage(kEmptyFileText);
        return false;
    }
    if (!readWhole(statePath, stateFile_)) {
        return false;
    }
    std::string fault;
    state_ = SaveState::check(stateFile_, fault);
    if (!state_) {
        printMessage(fileErrorMessage(statePath, "is not a save state", fault).text);
        return false;
    }
    return codesExist(commandLine.cheatFile, commandLine.codes, cheatFile_.size() / kRecordSize);
}

// The file arrives in pieces; each is freed once copied, so the two copies
// never hold more than the memory check of the read allowed for.
bool StateInputs::readWhole(const std::filesystem::path& path, std::vector<char>& bytes) {
    auto file = readCheatFile(path);
    if (file.failure) {
        printMessage(file.failure->text);
        return false;
    }
    bytes.reserve(file.size);
    for (auto& piece : file.pieces) {
        const std::size_t size = std::min(kCheatFilePieceSize, file.size - bytes.size());
        bytes.insert(bytes.end(), piece.get(), piece.get() + size);
        piece.reset();
    }
    return true;
}

} // namespace tmb
