/*
 * Builds the text of the save-state modes: tab-separated listing lines, the summary after
 * patching, and the refusals. Listing lines grow in the caller's string, with numbers padded by
 * appendDigits and the description written by a replaceable function, so that a different reader
 * can be given different escaping.
 */
#include "StateTexts.h"

#include "SaveState.h"
#include "text/CountedText.h"
#include "text/Digits.h"
#include "text/EscapedText.h"
#include "text/Message.h"

namespace tmb {

namespace {

constexpr std::size_t kMinNumberDigits = 3;

// The width is a minimum: 7 in base 10 with width 3 gives 007, while 1234 is kept whole. The
// comparison also keeps the unsigned subtraction from wrapping.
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

// Writes seven columns in the order of kStateListingHeader, so the two must change together. A
// code outside work RAM leaves position and byte empty but keeps their tabs, which holds the later
// columns in place.
void appendListingLine(std::string& line, const CodeInState& inState,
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
    // The test is for presence, not for a non-zero number: index 0, which is 7E:0000, is a real
    // position.
    if (inState.workRamIndex) {
        line += "0x";
        appendDigits(line, statePosition(*inState.workRamIndex), 16, 1);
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

// The first three counts add up to the codes applied to the patch, while the last counts positions
// and overlaps them. Wordings that do not change with the number are passed as both singular and
// plural.
std::string applySummaryText(const std::filesystem::path& output, const ApplySummary& summary) {
    return "wrote \"" + pathText(output) +
           "\": " + counted(summary.applied, "code applied", "codes applied") + ", " +
           counted(summary.alreadyEqual, "already equal", "already equal") + ", " +
           counted(summary.outsideWorkRam, "outside work RAM", "outside work RAM") + ", " +
           counted(summary.positionsWrittenTwice, "position written twice",
                   "positions written twice");
}

std::string notAStateText(const std::filesystem::path& path, std::string_view fault) {
    return fileErrorMessage(path, "is not a save state", fault).text;
}

std::optional<std::string> codesBeyondFileText(const std::filesystem::path& cheatFile,
                                               const std::optional<CodeSelection>& codes,
                                               std::size_t count) {
    // Comparing the highest number is enough: with 5 codes, a selection of 2-6 is refused for its
    // 6 although 2 to 5 exist. Without a selection no number is asked for, so nothing can be
    // refused.
    if (codes && codes->highest() > count) {
        return fileErrorMessage(cheatFile, "has no code " + decimal(codes->highest()),
                                "it holds " + counted(count, "code", "codes"))
            .text;
    }
    return std::nullopt;
}

} // namespace tmb
