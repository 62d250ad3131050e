#include "StateInputs.h"

#include "extract/CheatRecord.h"
#include "extract/Digits.h"
#include "extract/ExtractCodes.h"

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
    cheatFile_ = readCheatFile(commandLine.cheatFile);
    if (cheatFile_.failure) {
        printMessage(cheatFile_.failure->text);
        return false;
    }
    if (cheatFile_.size == 0) {
        printMessage(kEmptyFileText);
        return false;
    }
    stateFile_ = readCheatFile(statePath);
    if (stateFile_.failure) {
        printMessage(stateFile_.failure->text);
        return false;
    }
    std::string fault;
    state_ = SaveState::check({stateFile_.data.get(), stateFile_.size}, fault);
    if (!state_) {
        printMessage(fileErrorMessage(statePath, "is not a save state", fault).text);
        return false;
    }
    return codesExist(commandLine.cheatFile, commandLine.codes, cheatFile_.size / kRecordSize);
}

void printMessage(std::string_view text) {
    std::fprintf(stderr, "tallowmerebrook-cli: %.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace tmb
