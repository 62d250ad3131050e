#include "CommandLine.h"

#include "BuildSettings.h"
#include "text/Message.h"

#include <algorithm>
#include <string_view>

namespace tmb {

const char* const kUsageText =
    "Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE\n"
    "       tallowmerebrook-cli --show-state STATE [--codes LIST] CHEATFILE\n"
    "       tallowmerebrook-cli --apply-to STATE -o NEWSTATE [--codes LIST] CHEATFILE\n"
    "\n"
    "Lists every code of the cheat file CHEATFILE (28-byte records) and writes\n"
    "the code report: the same bytes that Save to File! writes in the window.\n"
    "\n"
    "  -o REPORT   write the report to REPORT (replaced whole, or left as it was\n"
    "              when the save fails) instead of standard output\n"
    "  --show-state STATE\n"
    "              instead of the report, list each code with its position in\n"
    "              the save state STATE, the byte there and the code's value\n"
    "  --apply-to STATE -o NEWSTATE\n"
    "              write a copy of the save state STATE to NEWSTATE in which\n"
    "              each code in work RAM has put its value; STATE is not changed\n"
    "  --codes LIST\n"
    "              with --show-state or --apply-to, only the codes numbered in\n"
    "              LIST, as in the report: 1,3,7-9\n"
    "  -h, --help  show this text\n"
    "  --version   show the program's name and version\n"
    "\n"
    "Exit status: 0 on success, 1 when a file fails or is refused, 2 for a\n"
    "usage error. Messages go to standard error.\n";

// Made when asked for, so that starting the program builds no string.
std::string versionText() {
    return "tallowmerebrook-cli " + std::string(kVersion) + "\n";
}

namespace {

using Argument = std::basic_string_view<ArgumentChar>;

bool spells(Argument argument, std::string_view option) {
    return std::equal(argument.begin(), argument.end(), option.begin(), option.end(),
                      [](ArgumentChar a, char b) { return a == static_cast<ArgumentChar>(b); });
}

// Takes the argument after option i as its file name, once.
void takePath(std::span<const ArgumentChar* const> arguments, std::size_t& i,
              std::string_view option, std::optional<std::filesystem::path>& path,
              std::string& usageError) {
    // An empty name names no file, as if none were given.
    if (i + 1 == arguments.size() || Argument(arguments[i + 1]).empty()) {
        usageError = "option " + std::string(option) + " needs a file name";
    } else if (path) {
        usageError = "option " + std::string(option) + " can be given only once";
    } else {
        path = std::filesystem::path(arguments[++i]);
    }
}

void takeCodes(std::span<const ArgumentChar* const> arguments, std::size_t& i,
               CommandLine& result) {
    if (i + 1 == arguments.size()) {
        result.usageError = "option --codes needs a list of code numbers, such as 1,3,7-9";
        return;
    }
    if (result.codes) {
        result.usageError = "option --codes can be given only once";
        return;
    }
    std::string error;
    result.codes = CodeSelection::parse(pathText(std::filesystem::path(arguments[++i])), error);
    if (!result.codes) {
        result.usageError = "option --codes: " + error;
    }
}

// What is wrong with the options that choose what the run does.
std::string modeError(const CommandLine& c) {
    if (c.showState && c.applyTo) {
        return "options --show-state and --apply-to cannot be given together";
    }
    if (c.showState && c.output) {
        return "option -o cannot be given with --show-state, which writes to standard output";
    }
    if (c.applyTo && !c.output) {
        return "option --apply-to needs -o NEWSTATE";
    }
    if (c.codes && !c.showState && !c.applyTo) {
        return "option --codes needs --show-state or --apply-to";
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(std::span<const ArgumentChar* const> arguments) {
    CommandLine result;
    bool optionsEnded = false;
    bool haveCheatFile = false;
    for (std::size_t i = 1; i < arguments.size() && result.usageError.empty(); ++i) {
        const Argument argument = arguments[i];
        if (!optionsEnded && (spells(argument, "-h") || spells(argument, "--help"))) {
            result.help = true;
        } else if (!optionsEnded && spells(argument, "--version")) {
            result.version = true;
        } else if (!optionsEnded && spells(argument, "-o")) {
            takePath(arguments, i, "-o", result.output, result.usageError);
        } else if (!optionsEnded && spells(argument, "--show-state")) {
            takePath(arguments, i, "--show-state", result.showState, result.usageError);
        } else if (!optionsEnded && spells(argument, "--apply-to")) {
            takePath(arguments, i, "--apply-to", result.applyTo, result.usageError);
        } else if (!optionsEnded && spells(argument, "--codes")) {
            takeCodes(arguments, i, result);
        } else if (!optionsEnded && spells(argument, "--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            result.usageError = "unknown option " + pathText(std::filesystem::path(argument));
        } else if (haveCheatFile) {
            result.usageError = "only one cheat file can be given";
        } else if (argument.empty()) {
            result.usageError = "the cheat file's name is empty";
        } else {
            result.cheatFile = std::filesystem::path(argument);
            haveCheatFile = true;
        }
    }
    if (!result.usageError.empty()) {
        return result;
    }
    if (!haveCheatFile && !result.help && !result.version) {
        result.usageError = "no cheat file given";
        return result;
    }
    result.usageError = modeError(result);
    return result;
}

} // namespace tmb
