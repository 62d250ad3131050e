#pragma once

#include "CommandLine.h"
#include "extract/CheatFile.h"
#include "files/ByteSink.h"
#include "files/FileStream.h"
#include "state/CheatCode.h"
#include "state/SaveState.h"
#include "state/StateUnwrap.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tmb {

// The cheat file and the save state that both save-state modes read. The
// signed state is read a piece at a time: its first bytes up to the end of
// its work RAM stay here, the cheat file and the rest of the state pass
// through, so that memory stays the same whatever the two files' sizes. A
// state of another kind, small by nature, is read whole and unwrapped into
// its uncompressed stream (StateUnwrap.h), and the copy is wrapped the same
// way again.
class StateInputs {
public:
    StateInputs(const std::filesystem::path& statePath, const CommandLine& commandLine);
    StateInputs(const StateInputs&) = delete;
    StateInputs& operator=(const StateInputs&) = delete;

    // Opens both files and checks them and the code numbers asked for, then
    // tells on standard error the kind of a state other than the signed one;
    // false, with the reason on standard error, when any of it fails.
    bool open();

    const SaveState& state() const { return *state_; }
    // Calls visit with each code asked for, in file order; false, after the
    // message, when the cheat file fails part way.
    bool forEachSelectedCode(const std::function<void(const CheatCode&)>& visit);
    // Writes the whole state to sink with workRam in place of its own; false,
    // after the message, when the state fails part way. Once only.
    bool copyStateWith(std::span<const char> workRam, ByteSink& sink);

private:
    bool openCheatFile();
    bool openState();
    bool openOtherKind();

    CheatFile cheatFile_;
    FileStream stateFile_;
    std::filesystem::path statePath_;
    std::filesystem::path cheatPath_;
    std::optional<CodeSelection> codes_;
    std::size_t codeCount_ = 0;
    std::vector<char> stateStart_;
    std::optional<UnwrappedState> unwrapped_;
    std::optional<SaveState> state_;
};

} // namespace tmb
