#include "CommandLine.h"

#include "extract/Message.h"

#include <algorithm>
#include <string_view>

namespace tmb {

const char* const kUsageText =
    "Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE\n"
    "\n"
    "Lists every code of the cheat file CHEATFILE (28-byte records) and writes\n"
    "the code report: the same bytes that Save to File! writes in the window.\n"
    "\n"
    "  -o REPORT   write the report to REPORT (replaced whole, or left as it was\n"
    "              when the save fails) instead of standard output\n"
    "  -h, --help  show this text\n"
    "  --version   show the program's name and version\n"
    "\n"
    "Exit status: 0 on success, 1 when the cheat file or the report fails,\n"
    "2 for a usage error. Messages go to standard error.\n";

const char* const kVersionText = "tallowmerebrook-cli " TMB_VERSION "\n";

namespace {

using Argument = std::basic_string_view<ArgumentChar>;

bool spells(Argument argument, std::string_view option) {
    return std::equal(argument.begin(), argument.end(), option.begin(), option.end(),
                      [](ArgumentChar a, char b) { return a == static_cast<ArgumentChar>(b); });
}

} // namespace

CommandLine parseCommandLine(std::span<const ArgumentChar* const> arguments) {
    CommandLine result;
    bool optionsEnded = false;
    bool haveCheatFile = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const Argument argument = arguments[i];
        if (!optionsEnded && (spells(argument, "-h") || spells(argument, "--help"))) {
            result.help = true;
        } else if (!optionsEnded && spells(argument, "--version")) {
            result.version = true;
        } else if (!optionsEnded && spells(argument, "-o")) {
            if (i + 1 == arguments.size()) {
                result.usageError = "option -o needs a file name";
                return result;
            }
            if (result.report) {
                result.usageError = "option -o can be given only once";
                return result;
            }
            result.report = std::filesystem::path(arguments[++i]);
        } else if (!optionsEnded && spells(argument, "--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            result.usageError = "unknown option " + pathText(std::filesystem::path(argument));
            return result;
        } else if (haveCheatFile) {
            result.usageError = "only one cheat file can be given";
            return result;
        } else {
            result.cheatFile = std::filesystem::path(argument);
            haveCheatFile = true;
        }
    }
    if (!haveCheatFile && !result.help && !result.version) {
        result.usageError = "no cheat file given";
    }
    return result;
}

} // namespace tmb
