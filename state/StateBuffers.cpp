/*
 * Runs the listing and the patching of a signed state in memory, with output bytes and messages
 * gathered in one ModeResult. Both modes pass through checkInputs first, which gives a view of the
 * state's leading bytes or records a failure. The selected codes are then visited in file order
 * and either inspected into listing lines or written into a copy of work RAM.
 */
#include "StateBuffers.h"

#include "CodeInState.h"
#include "SaveState.h"
#include "SelectedCodes.h"
#include "StateTexts.h"
#include "WorkRamPatch.h"
#include "extract/ExtractBytes.h"

#include <algorithm>
#include <string>

namespace tmb {

namespace {

// The checks of both modes, in the companion's order; the state when they
// pass, after a failure's message otherwise.
std::optional<SaveState>
checkInputs(std::span<const char> state, const std::filesystem::path& stateName,
            std::span<const char> cheatFile, const std::filesystem::path& cheatName,
            const std::optional<CodeSelection>& codes, ModeResult& result) {
    if (cheatFile.empty()) {
        result.fail(std::string(kEmptyFileText));
        return std::nullopt;
    }
    std::string fault;
    // A longer state is cut to kMinStateSize and a shorter one passed whole, since first() must
    // not ask for more than the span holds; check then refuses the short one.
    auto checked = SaveState::check(state.first(std::min(state.size(), kMinStateSize)), fault);
    if (!checked) {
        result.fail(notAStateText(stateName, fault));
        return std::nullopt;
    }
    // The count leaves out a partial last record, matching what forEachSelectedCode will visit.
    if (const auto refusal =
            codesBeyondFileText(cheatName, codes, cheatFile.size() / kRecordSize)) {
        result.fail(*refusal);
        return std::nullopt;
    }
    return checked;
}

} // namespace

ModeResult showStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                         std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                         const std::optional<CodeSelection>& codes) {
    return runMode([&](ModeResult& result) {
        const auto checked = checkInputs(state, stateName, cheatFile, cheatName, codes, result);
        if (!checked) {
            return false;
        }
        result.bytes = kStateListingHeader;
        result.bytes += '\n';
        // The state is not written here, so each line is judged against the same bytes whatever
        // codes came before it.
        forEachSelectedCode(cheatFile, codes, [&](const CheatCode& code) {
            appendListingLine(result.bytes, inspectCode(code, *checked));
        });
        return true;
    });
}

ModeResult applyToStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                            std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                            const std::optional<CodeSelection>& codes,
                            const std::filesystem::path& output) {
    return runMode([&](ModeResult& result) {
        const auto checked = checkInputs(state, stateName, cheatFile, cheatName, codes, result);
        if (!checked) {
            return false;
        }
        // The patch keeps a reference to *checked, which therefore has to live until the last code
        // is applied.
        WorkRamPatch patch(*checked);
        forEachSelectedCode(cheatFile, codes,
                            [&patch](const CheatCode& code) { patch.apply(code); });
        const auto workRam = patch.workRam();
        // The output is as long as the input: 3091 bytes from before work RAM, 131072 patched
        // ones, then the rest. The passed check guarantees at least kMinStateSize bytes, so the
        // last subtraction cannot wrap; it gives 0 for a state that ends with its work RAM.
        result.bytes.reserve(state.size());
        result.bytes.append(state.data(), kWorkRamStart);
        result.bytes.append(workRam.data(), workRam.size());
        result.bytes.append(state.data() + kMinStateSize, state.size() - kMinStateSize);
        result.messages.push_back(applySummaryText(output, patch.summary()));
        return true;
    });
}

} // namespace tmb
