#include "StateInputs.h"

#include "CodeNumbers.h"
#include "TerminalText.h"
#include "extract/CheatFile.h"
#include "extract/CheatRecord.h"
#include "extract/ExtractCodes.h"
#include "state/SelectedCodes.h"
#include "state/StateTexts.h"

#include <algorithm>
#include <memory>

namespace tmb {

namespace {

// Both files pass in pieces of about 1 MiB, whole records for the cheat
// file: the state, up to hundreds of megabytes, is read in as few calls as
// the cheat file.
constexpr std::size_t kPieceSize = (std::size_t{1} << 20) / kRecordSize * kRecordSize;

bool failed(const std::optional<Message>& message) {
    if (message) {
        printMessage(message->text);
    }
    return message.has_value();
}

} // namespace

StateInputs::StateInputs(const std::filesystem::path& statePath, const CommandLine& commandLine)
    : cheatFile_(commandLine.cheatFile, kPieceSize), stateFile_(statePath), statePath_(statePath),
      cheatPath_(commandLine.cheatFile), codes_(commandLine.codes) {}

bool StateInputs::open() {
    if (!openCheatFile() || !openState()) {
        return false;
    }
    if (!codesWithinFile(cheatPath_, codes_, codeCount_)) {
        return false;
    }
    if (unwrapped_) {
        printMessage(stateKindLine(statePath_, unwrapped_->kind));
    }
    return true;
}

bool StateInputs::openCheatFile() {
    if (failed(cheatFile_.openToStream())) {
        return false;
    }
    if (cheatFile_.size() == 0) {
        printMessage(kEmptyFileText);
        return false;
    }
    codeCount_ = static_cast<std::size_t>(cheatFile_.size() / kRecordSize);
    return true;
}

// Only the bytes up to the end of work RAM are read here; a shorter file is
// read whole, so that the check can say how long it is.
bool StateInputs::openState() {
    if (failed(stateFile_.open())) {
        return false;
    }
    stateStart_.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(stateFile_.size(), kMinStateSize)));
    if (failed(stateFile_.read(stateStart_.data(), stateStart_.size()))) {
        return false;
    }
    if (StateUnwrap::recognises(stateStart_)) {
        return openOtherKind();
    }
    std::string fault;
    state_ = SaveState::check(stateStart_, fault);
    if (!state_) {
        printMessage(notAStateText(statePath_, fault));
        return false;
    }
    return true;
}

// The file is refused by its length before it is read, and its stream by the
// length it would have before it is allocated.
bool StateInputs::openOtherKind() {
    const std::uint64_t size = stateFile_.size();
    if (size > kMaxStateStreamSize) {
        printMessage(stateTooLongText(statePath_, size));
        return false;
    }
    const std::size_t start = stateStart_.size();
    stateStart_.resize(static_cast<std::size_t>(size));
    if (failed(stateFile_.read(stateStart_.data() + start, stateStart_.size() - start))) {
        return false;
    }
    StateRefusal refusal;
    unwrapped_ = StateUnwrap::unwrap(std::move(stateStart_), refusal);
    std::vector<char>().swap(stateStart_);
    if (!unwrapped_) {
        printMessage(stateRefusalText(statePath_, refusal));
        return false;
    }
    state_ = unwrapped_->state();
    return true;
}

bool StateInputs::forEachSelectedCode(const std::function<void(const CheatCode&)>& visit) {
    // Reading ends with the highest code asked for.
    cheatFile_.stopAfterRecords(codes_ ? codes_->highest() : codeCount_);
    for (std::size_t first = 0;;) {
        if (failed(cheatFile_.readPiece())) {
            return false;
        }
        const auto piece = cheatFile_.piece();
        if (piece.empty()) {
            return true;
        }
        tmb::forEachSelectedCode(piece, first + 1, codes_, visit);
        first += piece.size() / kRecordSize;
    }
}

bool StateInputs::copyStateWith(std::span<const char> workRam, ByteSink& sink) {
    if (unwrapped_) {
        std::vector<char> compressed;
        const auto file = StateUnwrap::withWorkRam(*unwrapped_, workRam, compressed);
        sink.write({file.data(), file.size()});
        return true;
    }
    const std::string_view start(stateStart_.data(), stateStart_.size());
    sink.write(start.substr(0, kWorkRamStart));
    sink.write({workRam.data(), workRam.size()});
    const std::uint64_t size = stateFile_.size();
    const auto piece = std::make_unique_for_overwrite<char[]>(
        static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, size - kMinStateSize)));
    for (std::uint64_t done = kMinStateSize; done < size;) {
        const auto bytes =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, size - done));
        if (failed(stateFile_.read(piece.get(), bytes))) {
            return false;
        }
        sink.write({piece.get(), bytes});
        done += bytes;
    }
    return true;
}

} // namespace tmb
