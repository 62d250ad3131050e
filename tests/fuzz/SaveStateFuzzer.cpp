// Feeds any bytes to the save-state reader, once as a whole state file and
// once spread over the work RAM of a state that the reader accepts, with the
// same bytes as the cheat file. Every buffer is exactly as long as its file,
// so a read outside it stops the run under AddressSanitizer. Checks what must
// hold for every input: a state is accepted exactly when it begins with the
// signature and holds work RAM, and applying codes changes nothing but the
// work RAM bytes that the last code at each position names.

#include "Require.h"
#include "state/ApplyCodes.h"
#include "state/CodeInState.h"
#include "state/SaveState.h"
#include "state/SelectedCodes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tmb::test {
namespace {

// Bytes on the heap with nothing after them.
struct ExactBytes {
    explicit ExactBytes(std::size_t n) : data(std::make_unique<char[]>(n)), size(n) {}
    std::span<const char> span() const { return {data.get(), size}; }
    std::unique_ptr<char[]> data;
    std::size_t size;
};

bool looksLikeAState(std::string_view bytes) {
    return bytes.starts_with(kStateSignature) && bytes.size() >= kMinStateSize;
}

// The input's first bytes as a --codes list, when they are one.
std::optional<CodeSelection> selectionFrom(std::string_view bytes) {
    std::string error;
    auto selection = CodeSelection::parse(bytes.substr(0, bytes.find('\0')).substr(0, 24), error);
    require(selection.has_value() == error.empty(), "a refused list says why, an accepted one not");
    return selection;
}

void checkApplied(const SaveState& state, std::span<const char> cheatFile,
                  const std::optional<CodeSelection>& selection) {
    std::map<std::uint32_t, std::uint8_t> lastValue;
    std::map<std::uint32_t, int> writes;
    std::size_t chosen = 0;
    forEachSelectedCode(cheatFile, selection, [&](const CheatCode& code) {
        ++chosen;
        const auto inState = inspectCode(code, state);
        if (!inState.workRamIndex) {
            require(inState.status == CodeStatus::OutsideWorkRam, "no position, no byte");
            return;
        }
        require(*inState.workRamIndex < kWorkRamSize, "a position lies in work RAM");
        const auto byte =
            static_cast<std::uint8_t>(state.bytes()[state.statePosition(*inState.workRamIndex)]);
        require(inState.byteNow == byte, "the byte now is the state's byte at the position");
        require((inState.status == CodeStatus::Same) == (byte == code.value), "same means equal");
        lastValue[*inState.workRamIndex] = code.value;
        ++writes[*inState.workRamIndex];
    });

    const auto patched = applyCodes(state, cheatFile, selection);
    require(patched.bytes.size() == state.bytes().size(), "the copy is as long as the state");
    std::string expected(state.bytes().begin(), state.bytes().end());
    std::size_t twice = 0;
    for (const auto& [index, value] : lastValue) {
        expected[state.statePosition(index)] = static_cast<char>(value);
        twice += writes[index] > 1 ? 1 : 0;
    }
    require(patched.bytes == expected, "only the last code at each position changes its byte");
    const auto& s = patched.summary;
    require(s.applied + s.alreadyEqual + s.outsideWorkRam == chosen, "every chosen code counts");
    require(s.positionsWrittenTwice == twice, "positions written twice are counted");
}

void fuzzOne(std::string_view bytes) {
    ExactBytes asFile(bytes.size());
    std::memcpy(asFile.data.get(), bytes.data(), bytes.size());
    std::string fault;
    const auto state = SaveState::check(asFile.span(), fault);
    require(state.has_value() == looksLikeAState(bytes), "the signature and the length decide");
    require(state.has_value() == fault.empty(), "a refused state says why, an accepted one not");
    const auto selection = selectionFrom(bytes);
    if (state) {
        checkApplied(*state, asFile.span(), selection);
    }

    // The same bytes, repeated, as the work RAM and tail of a whole state.
    ExactBytes whole(kMinStateSize + bytes.size() % 97);
    std::memset(whole.data.get(), 0, whole.size);
    std::memcpy(whole.data.get(), "ZSNES Save State File V143", 26);
    std::size_t filled = 26;
    if (!bytes.empty()) {
        std::memcpy(whole.data.get() + filled, bytes.data(),
                    std::min(bytes.size(), whole.size - filled));
        for (std::size_t done = bytes.size(); filled + done < whole.size; done *= 2) {
            std::memcpy(whole.data.get() + filled + done, whole.data.get() + filled,
                        std::min(done, whole.size - filled - done));
        }
    }
    const auto accepted = SaveState::check(whole.span(), fault);
    require(accepted.has_value(), "a signature and whole work RAM make a state");
    checkApplied(*accepted, {bytes.data(), bytes.size()}, selection);
}

} // namespace
} // namespace tmb::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tmb::test::fuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
