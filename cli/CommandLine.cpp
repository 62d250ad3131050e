/*
 * Turns the program's arguments into a CommandLine in two stages: a loop from left to right that
 * takes the options and the cheat file, then checks on how they go together. The first problem
 * found is put in usageError, which ends the loop and skips the later checks, so a run reports one
 * error. The take helpers share the loop's index and move it past the value they use. The usage
 * and version texts are kept here too.
 */
#include "CommandLine.h"

#include "BuildSettings.h"
#include "text/Message.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace tmb {

const char* const kUsageText =
    "Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE\n"
    "       tallowmerebrook-cli --show-state STATE [--codes LIST] CHEATFILE\n"
    "       tallowmerebrook-cli --apply-to STATE -o NEWSTATE [--codes LIST] CHEATFILE\n"
    "       tallowmerebrook-cli --export FORMAT [-o FILE] [--codes LIST]\n"
    "                           [--encoding NAME] CHEATFILE\n"
    "       tallowmerebrook-cli --import FILE -o NEW.cht [--encoding NAME]\n"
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
    "  --export FORMAT\n"
    "              instead of the report, write the codes as another emulator's\n"
    "              cheat file, to FILE or standard output: FORMAT is par (a Pro\n"
    "              Action Replay list), snes9x or retroarch\n"
    "  --import FILE -o NEW.cht\n"
    "              build the cheat file NEW.cht from FILE: a Pro Action Replay or\n"
    "              Game Genie list, a snes9x or a RetroArch cheat file, told\n"
    "              from its content; nothing is written when a line is not a code\n"
    "  --codes LIST\n"
    "              with --show-state, --apply-to or --export, only the codes\n"
    "              numbered in LIST, as in the report: 1,3,7-9\n"
    "  --encoding NAME\n"
    "              the code page of the cheat file's descriptions: windows-1252\n"
    "              (the default), cp932, gbk or utf-8; a UTF-8 terminal shows\n"
    "              them converted, and --export and --import convert them\n"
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

// Each option character is widened to ArgumentChar, so one comparison serves both narrow and wide
// arguments. Giving std::equal both ends makes it compare lengths as well: "--exports" does not
// spell "--export".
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
        // The increment moves the caller's index onto the name, and the loop's own step then goes
        // past it: with -o at 1 the name comes from 2 and the loop goes on at 3. The name is taken
        // as it stands, even when it starts with a dash.
        path = std::filesystem::path(arguments[++i]);
    }
}

void takeCodes(std::span<const ArgumentChar* const> arguments, std::size_t& i,
               CommandLine& result) {
    // Only a missing argument is caught here; an empty one goes to CodeSelection::parse like any
    // other list.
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
    // The option's name in front also keeps usageError from being empty, whatever parse put in
    // error, so the loop is sure to stop.
    if (!result.codes) {
        result.usageError = "option --codes: " + error;
    }
}

// The words that takeName puts into its usage errors for an option whose value is one of a few
// names.
struct Choice {
    // As listed in a usage error: "par, snes9x or retroarch".
    std::string_view names;
    // With its article, to fit both messages: "needs a format: par, ..." when the name is missing,
    // and "foo" is not a format; choose par, ... when it is unknown.
    std::string_view what;
};

// Takes the argument after option i as the T that named gives for it, once;
// the names are listed when it is missing or names nothing.
template <typename T, typename Named>
void takeName(std::span<const ArgumentChar* const> arguments, std::size_t& i,
              std::string_view option, const Choice& choice, Named named, std::optional<T>& taken,
              std::string& usageError) {
    if (i + 1 == arguments.size()) {
        usageError = "option " + std::string(option) + " needs " + std::string(choice.what) + ": " +
                     std::string(choice.names);
        return;
    }
    if (taken) {
        usageError = "option " + std::string(option) + " can be given only once";
        return;
    }
    const auto name = pathText(std::filesystem::path(arguments[++i]));
    // One optional answers both questions: set before this line, the option is a repeat; still
    // unset after it, named does not know the name.
    taken = named(name);
    if (!taken) {
        usageError = "option " + std::string(option) + ": \"" + name + "\" is not " +
                     std::string(choice.what) + "; choose " + std::string(choice.names);
    }
}

// These lists are only shown to the user. What is accepted is decided by exportFormatNamed and
// codePageNamed, so a change there has to be made here and in kUsageText as well.
constexpr Choice kFormatChoice{"par, snes9x or retroarch", "a format"};
constexpr Choice kCodePageChoice{"windows-1252, cp932, gbk or utf-8", "a code page"};

// The options that each choose what the run does, at most one of them.
std::string modesGivenTogether(const CommandLine& c) {
    // The message follows the order of this table, not the order typed: --import F --apply-to S
    // gives "options --apply-to and --import cannot be given together". With three modes, the
    // first two of the table are named.
    const std::pair<bool, std::string_view> modes[] = {
        {c.showState.has_value(), "--show-state"},
        {c.applyTo.has_value(), "--apply-to"},
        {c.exportFormat.has_value(), "--export"},
        {c.importFrom.has_value(), "--import"},
    };
    std::string_view first;
    for (const auto& [given, name] : modes) {
        if (given && !first.empty()) {
            return "options " + std::string(first) + " and " + std::string(name) +
                   " cannot be given together";
        }
        if (given) {
            first = name;
        }
    }
    return {};
}

// What is wrong with the options that choose what the run does.
std::string modeError(const CommandLine& c) {
    // Runs after modesGivenTogether has found at most one mode, so each test can look at its own
    // mode without thinking of the others.
    if (c.showState && c.output) {
        return "option -o cannot be given with --show-state, which writes to standard output";
    }
    if (c.applyTo && !c.output) {
        return "option --apply-to needs -o NEWSTATE";
    }
    if (c.importFrom && !c.output) {
        return "option --import needs -o NEW.cht";
    }
    // What is left here is the plain report or --import, and neither takes a selection.
    if (c.codes && !c.showState && !c.applyTo && !c.exportFormat) {
        return "option --codes needs --show-state, --apply-to or --export";
    }
    if (c.encoding && c.applyTo) {
        return "option --encoding cannot be given with --apply-to, which shows no description";
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(std::span<const ArgumentChar* const> arguments) {
    CommandLine result;
    bool optionsEnded = false;
    bool haveCheatFile = false;
    // Index 0, the program's own name, is skipped. Testing usageError in the condition keeps the
    // first error from being replaced by one about a later argument.
    for (std::size_t i = 1; i < arguments.size() && result.usageError.empty(); ++i) {
        const Argument argument = arguments[i];
        // Help and version only set a flag: the arguments after them are still parsed and can
        // still give a usage error.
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
        } else if (!optionsEnded && spells(argument, "--export")) {
            takeName(arguments, i, "--export", kFormatChoice, exportFormatNamed,
                     result.exportFormat, result.usageError);
        } else if (!optionsEnded && spells(argument, "--import")) {
            takePath(arguments, i, "--import", result.importFrom, result.usageError);
        } else if (!optionsEnded && spells(argument, "--encoding")) {
            takeName(arguments, i, "--encoding", kCodePageChoice, codePageNamed, result.encoding,
                     result.usageError);
        } else if (!optionsEnded && spells(argument, "--codes")) {
            takeCodes(arguments, i, result);
        } else if (!optionsEnded && spells(argument, "--")) {
            // From here on each option test fails, so a cheat file whose name starts with a dash
            // can be given: -- -odd.cht. A second -- would be taken as a file name.
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // Reached only when no known option matched. A lone "-" is too short for this test and
            // is taken as the cheat file's name.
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
    // Clashing modes are looked for first, so that the checks below can rely on a single mode;
    // --import with --export is reported as a clash, not as a missing -o.
    result.usageError = modesGivenTogether(result);
    if (!result.usageError.empty()) {
        return result;
    }
    if (result.importFrom && haveCheatFile) {
        result.usageError = "option --import reads no cheat file; -o names the new one";
        return result;
    }
    // --help and --version lift the need for a cheat file but not the checks in modeError: --help
    // --apply-to S without -o still sets usageError.
    if (!result.importFrom && !haveCheatFile && !result.help && !result.version) {
        result.usageError = "no cheat file given";
        return result;
    }
    result.usageError = modeError(result);
    return result;
}

} // namespace tmb
