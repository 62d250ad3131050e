/*
 * Lists the selected codes beside what the save state holds, one line at a time as the cheat file
 * is read, so the listing is never held whole. An input that standard output is open on is refused
 * first, and the header goes out only once both files have opened and passed their checks, so a
 * failure up to there leaves standard output untouched. Each line is built in one reused buffer,
 * escaped if a terminal is to show it.
 */
#include "ShowState.h"

#include "InputAsOutput.h"
#include "StandardOutput.h"
#include "StateInputs.h"
#include "TerminalText.h"
#include "files/SameFile.h"
#include "state/CodeInState.h"
#include "state/StateTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace tmb {

namespace {

// terminal: how the terminal that standard output is shows descriptions;
// nothing when standard output is no terminal.
void appendLine(std::string& line, const CodeInState& inState,
                const std::optional<TerminalDescriptions>& terminal) {
    if (!terminal) {
        appendListingLine(line, inState);
        return;
    }
    appendListingLine(line, inState, [&](std::string& out, std::string_view description) {
        appendForTerminal(out, description, *terminal);
    });
}

// Standard output may be opened on an input ("--show-state s.zst c.cht >>
// c.cht"), which the listing would corrupt.
bool isAnInput(const CommandLine& commandLine) {
    // showState is dereferenced unchecked here and below, so the caller must have seen that it is
    // set.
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
        appendLine(line, inspectCode(code, inputs.state()), terminal);
        // writeOut stands before the && so that each later line is still tried after a failure,
        // while written stays false.
        written = writeOut(line) && written;
    });
    // The flush comes first, because a full disk may show only when the buffered lines go out.
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout) != 0) {
        printMessage("the listing could not be written to standard output: " +
                     std::string(std::strerror(errno)));
        return false;
    }
    return read;
}

} // namespace tmb
