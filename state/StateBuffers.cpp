#include "StateBuffers.h"

#include "CodeInState.h"
#include "SaveState.h"
#include "SelectedCodes.h"
#include "StateTexts.h"
#include "StateUnwrap.h"
#include "WorkRamPatch.h"
#include "extract/ExtractBytes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tmb {

namespace {

// The state as both modes read it: the signed one in place, one of another
// kind unwrapped into its stream, which state then spans.
struct ReadState {
    std::optional<UnwrappedState> unwrapped;
    std::optional<SaveState> state;
};

// Reads the state as the companion reads the file, with its refusals.
bool readState(std::span<const char> bytes, const std::filesystem::path& name, ReadState& read,
               ModeResult& result) {
    if (StateUnwrap::recognises(bytes)) {
        if (bytes.size() > kMaxStateStreamSize) {
            result.fail(stateTooLongText(name, bytes.size()));
            return false;
        }
        StateRefusal refusal;
        read.unwrapped = StateUnwrap::unwrap(bytes, refusal);
        if (!read.unwrapped) {
            result.fail(stateRefusalText(name, refusal));
            return false;
        }
        read.state = read.unwrapped->state();
        return true;
    }
    std::string fault;
    read.state = SaveState::check(bytes.first(std::min(bytes.size(), kMinStateSize)), fault);
    if (!read.state) {
        result.fail(notAStateText(name, fault));
        return false;
    }
    return true;
}

// The checks of both modes, in the companion's order, then the kind of a
// state other than the signed one; false after a failure's message.
bool checkInputs(std::span<const char> state, const std::filesystem::path& stateName,
                 std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                 const std::optional<CodeSelection>& codes, ReadState& read, ModeResult& result) {
    if (cheatFile.empty()) {
        result.fail(std::string(kEmptyFileText));
        return false;
    }
    if (!readState(state, stateName, read, result)) {
        return false;
    }
    if (const auto refusal =
            codesBeyondFileText(cheatName, codes, cheatFile.size() / kRecordSize)) {
        result.fail(*refusal);
        return false;
    }
    if (read.unwrapped) {
        result.messages.push_back(stateKindLine(stateName, read.unwrapped->kind));
    }
    return true;
}

} // namespace

ModeResult showStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                         std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                         const std::optional<CodeSelection>& codes) {
    return runMode([&](ModeResult& result) {
        ReadState read;
        if (!checkInputs(state, stateName, cheatFile, cheatName, codes, read, result)) {
            return false;
        }
        result.bytes = kStateListingHeader;
        result.bytes += '\n';
        forEachSelectedCode(cheatFile, codes, [&](const CheatCode& code) {
            appendListingLine(result.bytes, inspectCode(code, *read.state), *read.state);
        });
        return true;
    });
}

ModeResult applyToStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                            std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                            const std::optional<CodeSelection>& codes,
                            const std::filesystem::path& output) {
    return runMode([&](ModeResult& result) {
        ReadState read;
        if (!checkInputs(state, stateName, cheatFile, cheatName, codes, read, result)) {
            return false;
        }
        WorkRamPatch patch(*read.state);
        forEachSelectedCode(cheatFile, codes,
                            [&patch](const CheatCode& code) { patch.apply(code); });
        const auto workRam = patch.workRam();
        if (read.unwrapped) {
            std::vector<char> compressed;
            const auto file = StateUnwrap::withWorkRam(*read.unwrapped, workRam, compressed);
            result.bytes.assign(file.data(), file.size());
        } else {
            result.bytes.reserve(state.size());
            result.bytes.append(state.data(), kWorkRamStart);
            result.bytes.append(workRam.data(), workRam.size());
            result.bytes.append(state.data() + kMinStateSize, state.size() - kMinStateSize);
        }
        result.messages.push_back(applySummaryText(output, patch.summary()));
        return true;
    });
}

} // namespace tmb
