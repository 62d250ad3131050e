/*
 * Checks the parsing of --show-state, --apply-to, -o, --codes and the cheat file's name. The parse
 * helper puts a program name in front of the given arguments and hands parseCommandLine pointers
 * into paths it owns. Two tests read the fields of valid lines, and the last runs a table of
 * misused ones and compares the exact text of usageError, which stays empty for a valid line.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace tmb {
namespace {

// argv holds bare pointers into the strings of paths, so paths has to stay alive and unchanged
// until parseCommandLine returns.
CommandLine parse(const std::vector<const char*>& arguments) {
    // Paths give each argument in the system's own characters.
    std::vector<std::filesystem::path> paths{"tallowmerebrook-cli"};
    // The paths all go in before the first c_str() is taken, since a vector that grows moves its
    // elements and could leave earlier pointers dangling.
    paths.insert(paths.end(), arguments.begin(), arguments.end());
    std::vector<const ArgumentChar*> argv;
    for (const auto& path : paths) {
        argv.push_back(path.c_str());
    }
    return parseCommandLine(argv);
}

TEST(StateCommandLineTest, ShowStateTakesTheStateAndTheCheatFile) {
    const auto parsed = parse({"--show-state", "game.zst", "game.cht"});
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.showState, std::filesystem::path("game.zst"));
    EXPECT_EQ(parsed.cheatFile, "game.cht");
    EXPECT_FALSE(parsed.applyTo.has_value());
    EXPECT_FALSE(parsed.output.has_value());
    EXPECT_FALSE(parsed.codes.has_value());
}

TEST(StateCommandLineTest, ApplyToTakesTheNewStateFromMinusOAndTheCodes) {
    // The cheat file stands first and --apply-to last, so parsing can't depend on the options
    // coming before the plain argument.
    const auto parsed = parse({"game.cht", "--codes", "2,4-5", "-o", "new.zst", "--apply-to", "a"});
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.applyTo, std::filesystem::path("a"));
    EXPECT_EQ(parsed.output, std::filesystem::path("new.zst"));
    EXPECT_EQ(parsed.cheatFile, "game.cht");
    ASSERT_TRUE(parsed.codes.has_value());
    // The list 2,4-5 joins a number and a range: its highest code is 5, 3 falls in the gap, and 4
    // is in through the range.
    EXPECT_EQ(parsed.codes->highest(), 5u);
    EXPECT_FALSE(parsed.codes->contains(3));
    EXPECT_TRUE(parsed.codes->contains(4));
}

// A row that breaks two rules also fixes which complaint wins: BothModes gives -o with
// --show-state too, yet the conflict between the modes is reported. For --show-state and
// --apply-to an empty name gets the same message as an absent one, while an empty cheat file name
// has a message of its own.
TEST(StateCommandLineTest, MisusedStateOptionsAreUsageErrors) {
    const struct {
        const char* name;
        std::vector<const char*> arguments;
        std::string usageError;
    } cases[] = {
        {"ShowStateWithoutName",
         {"a.cht", "--show-state"},
         "option --show-state needs a file name"},
        {"ApplyToWithoutName", {"a.cht", "--apply-to"}, "option --apply-to needs a file name"},
        {"ApplyToWithEmptyName",
         {"--apply-to", "", "-o", "n", "a.cht"},
         "option --apply-to needs a file name"},
        {"EmptyNewStateName",
         {"--apply-to", "s", "-o", "", "a.cht"},
         "option -o needs a file name"},
        {"CodesWithoutList",
         {"--show-state", "s", "a.cht", "--codes"},
         "option --codes needs a list of code numbers, such as 1,3,7-9"},
        {"ShowStateTwice",
         {"--show-state", "s", "--show-state", "t", "a.cht"},
         "option --show-state can be given only once"},
        {"ApplyToTwice",
         {"--apply-to", "s", "--apply-to", "t", "-o", "n", "a.cht"},
         "option --apply-to can be given only once"},
        {"CodesTwice",
         {"--show-state", "s", "--codes", "1", "--codes", "2", "a.cht"},
         "option --codes can be given only once"},
        {"BothModes",
         {"--show-state", "s", "--apply-to", "t", "-o", "n", "a.cht"},
         "options --show-state and --apply-to cannot be given together"},
        {"ShowStateWithOutput",
         {"--show-state", "s", "-o", "n", "a.cht"},
         "option -o cannot be given with --show-state, which writes to standard output"},
        {"ApplyToWithoutOutput",
         {"--apply-to", "s", "a.cht"},
         "option --apply-to needs -o NEWSTATE"},
        {"CodesWithTheReport",
         {"--codes", "1", "a.cht"},
         "option --codes needs --show-state, --apply-to or --export"},
        {"EmptyShowStateName",
         {"--show-state", "", "a.cht"},
         "option --show-state needs a file name"},
        {"EmptyCheatFileName", {"--show-state", "s", ""}, "the cheat file's name is empty"},
        {"EmptyCodes",
         {"--show-state", "s", "--codes", "", "a.cht"},
         "option --codes: \"\" is neither a code number nor a range such as 7-9"},
        {"CodesNotANumber",
         {"--show-state", "s", "--codes", "1,x", "a.cht"},
         "option --codes: \"x\" is neither a code number nor a range such as 7-9"},
        {"NoCheatFile", {"--show-state", "s"}, "no cheat file given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.arguments).usageError, c.usageError);
    }
}

} // namespace
} // namespace tmb
