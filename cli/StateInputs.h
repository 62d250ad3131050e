#pragma once

#include "CommandLine.h"
#include "TerminalText.h"
#include "extract/CheatFile.h"
#include "state/SaveState.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tmb {

// The cheat file and the save state that both save-state modes read. The
// state views the bytes held here, so the inputs stay where they are.
class StateInputs {
public:
    StateInputs() = default;
    StateInputs(const StateInputs&) = delete;
    StateInputs& operator=(const StateInputs&) = delete;

    // Reads both files and checks them and the code numbers asked for;
    // false, with the reason on standard error, when any of it fails.
    bool read(const std::filesystem::path& statePath, const CommandLine& commandLine);

    std::span<const char> cheatFile() const { return cheatFile_; }
    const SaveState& state() const { return *state_; }

private:
    // Reads a whole file as one run of bytes; false, with the reason on
    // standard error, when it cannot be read.
    static bool readWhole(const std::filesystem::path& path, std::vector<char>& bytes);

    std::vector<char> cheatFile_;
    std::vector<char> stateFile_;
    std::optional<SaveState> state_;
};

} // namespace tmb
