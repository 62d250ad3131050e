#include "ShowState.h"

#include "InputAsOutput.h"
#include "StandardOutput.h"
#include "StateInputs.h"
#include "TerminalText.h"
#include "files/SameFile.h"
#include "state/CodeInState.h"
#include "text/Digits.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace tmb {

namespace {

constexpr std::size_t kMinNumberDigits = 3;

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

// terminal: how the terminal that standard output is shows descriptions;
// nothing when standard output is no terminal.
void appendLine(std::string& line, const CodeInState& inState, const SaveState& state,
                const std::optional<TerminalDescriptions>& terminal) {
    const auto& code = inState.code;
    appendDigits(line, code.number, 10, kMinNumberDigits);
    line += '\t';
    if (terminal) {
        appendForTerminal(line, code.description, *terminal);
    } else {
        appendEscaped(line, code.description, EscapeRule::Description);
    }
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

// Standard output may be opened on an input ("--show-state s.zst c.cht >>
// c.cht"), which the listing would corrupt.
bool isAnInput(const CommandLine& commandLine) {
    if (isStandardOutput(*commandLine.showState)) {
        refuseInputAsOutput(*commandLine.showState, "save state");
        return true;
    }
    if (isStandardOutput(commandLine.cheatFile)) {
        refuseInputAsOutput(commandLine.cheatFile, "cheat file");
        return true;
    }
    return false;
}

bool writeOut(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

} // namespace

bool showState(const CommandLine& commandLine) {
    if (isAnInput(commandLine)) {
        return false;
    }
    StateInputs inputs(*commandLine.showState, commandLine);
    if (!inputs.open()) {
        return false;
    }
    std::optional<TerminalDescriptions> terminal;
    if (standardOutputIsATerminal()) {
        terminal = standardOutputDescriptions(commandLine.encoding.value_or(kDefaultCodePage));
    }
    std::string line(kStateListingHeader);
    line += '\n';
    bool written = writeOut(line);
    const bool read = inputs.forEachSelectedCode([&](const CheatCode& code) {
        line.clear();
        appendLine(line, inspectCode(code, inputs.state()), inputs.state(), terminal);
        written = writeOut(line) && written;
    });
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout) != 0) {
        printMessage("the listing could not be written to standard output: " +
                     std::string(std::strerror(errno)));
        return false;
    }
    return read;
}

} // namespace tmb
