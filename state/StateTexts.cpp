#include "StateTexts.h"

#include "SaveState.h"
#include "text/CountedText.h"
#include "text/Digits.h"
#include "text/EscapedText.h"
#include "text/Message.h"

namespace tmb {

namespace {

constexpr std::size_t kMinNumberDigits = 3;
constexpr std::string_view kNotAState = "is not a save state";

void appendDigits(std::string& line, std::uint64_t value, int base, std::size_t width) {
    DigitBuffer buffer{};
    const auto digits = digitsOf(value, base, buffer);
    if (digits.size() < width) {
        line.append(width - digits.size(), '0');
    }
    line += digits;
}

std::string_view statusText(CodeStatus status) {
    switch (status) {
    case CodeStatus::Same:
        return "same";
    case CodeStatus::Differs:
        return "differs";
    case CodeStatus::OutsideWorkRam:
        break;
    }
    return "outside work RAM";
}

} // namespace

void appendEscapedDescription(std::string& line, std::string_view description) {
    appendEscaped(line, description, EscapeRule::Description);
}

void appendListingLine(std::string& line, const CodeInState& inState, const SaveState& state,
                       const AppendDescription& appendDescription) {
    const auto& code = inState.code;
    appendDigits(line, code.number, 10, kMinNumberDigits);
    line += '\t';
    appendDescription(line, code.description);
    line += '\t';
    appendDigits(line, code.bank, 16, 2);
    line += ':';
    appendDigits(line, code.address, 16, 4);
    line += '\t';
    if (inState.workRamIndex) {
        line += "0x";
        appendDigits(line, state.statePosition(*inState.workRamIndex), 16, 1);
    }
    line += '\t';
    if (inState.workRamIndex) {
        appendDigits(line, inState.byteNow, 16, 2);
    }
    line += '\t';
    appendDigits(line, code.value, 16, 2);
    line += '\t';
    line += statusText(inState.status);
    line += '\n';
}

std::string applySummaryText(const std::filesystem::path& output, const ApplySummary& summary) {
    return "wrote \"" + pathText(output) +
           "\": " + counted(summary.applied, "code applied", "codes applied") + ", " +
           counted(summary.alreadyEqual, "already equal", "already equal") + ", " +
           counted(summary.outsideWorkRam, "outside work RAM", "outside work RAM") + ", " +
           counted(summary.positionsWrittenTwice, "position written twice",
                   "positions written twice");
}

std::string notAStateText(const std::filesystem::path& path, std::string_view fault) {
    return fileErrorMessage(path, kNotAState, fault).text;
}

std::string stateTooLongText(const std::filesystem::path& path, std::uint64_t size) {
    return notAStateText(path, "it is " + decimal(size) +
                                   " bytes long, and a state of its kind is read up to " +
                                   decimal(kMaxStateStreamSize >> 20) + " MiB");
}

std::string stateRefusalText(const std::filesystem::path& path, const StateRefusal& refusal) {
    return fileErrorMessage(path, refusal.what, refusal.why).text;
}

std::string stateKindLine(const std::filesystem::path& path, StateKind kind) {
    return "The file \"" + pathText(path) + "\" is a " + std::string(stateKindText(kind)) +
           (isCompressed(kind) ? "; positions count in its uncompressed stream"
                               : "; positions count in the file");
}

std::optional<std::string> codesBeyondFileText(const std::filesystem::path& cheatFile,
                                               const std::optional<CodeSelection>& codes,
                                               std::size_t count) {
    if (codes && codes->highest() > count) {
        return fileErrorMessage(cheatFile, "has no code " + decimal(codes->highest()),
                                "it holds " + counted(count, "code", "codes"))
            .text;
    }
    return std::nullopt;
}

} // namespace tmb
