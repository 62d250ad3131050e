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
    return codesWithinFile(cheatPath_, codes_, codeCount_);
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
    std::string fault;
    state_ = SaveState::check(stateStart_, fault);
    if (!state_) {
        printMessage(notAStateText(statePath_, fault));
        return false;
    }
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
