#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace tmb {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments; // after the program name
    std::string cheatFile;
    std::optional<std::string> output;
    bool help;
    std::string usageError;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, Parses) {
    const auto& c = GetParam();
    // Paths give each argument in the system's own characters.
    std::vector<std::filesystem::path> arguments{"tallowmerebrook-cli"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<const ArgumentChar*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const auto parsed = parseCommandLine(argv);
    EXPECT_EQ(parsed.usageError, c.usageError);
    if (c.usageError.empty()) {
        EXPECT_EQ(parsed.cheatFile, c.cheatFile);
        EXPECT_EQ(parsed.output.has_value(), c.output.has_value());
        if (c.output) {
            EXPECT_EQ(*parsed.output, *c.output);
        }
        EXPECT_EQ(parsed.help, c.help);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"CheatFileOnly", {"a.cht"}, "a.cht", std::nullopt, false, ""},
        CommandLineCase{"OutputFirst", {"-o", "r.txt", "a.cht"}, "a.cht", "r.txt", false, ""},
        CommandLineCase{"OutputLast", {"a.cht", "-o", "r.txt"}, "a.cht", "r.txt", false, ""},
        CommandLineCase{
            "DashDashAllowsDashNames", {"--", "-a.cht"}, "-a.cht", std::nullopt, false, ""},
        CommandLineCase{"Help", {"--help"}, "", std::nullopt, true, ""},
        CommandLineCase{"ShortHelp", {"-h"}, "", std::nullopt, true, ""},
        CommandLineCase{"Nothing", {}, "", std::nullopt, false, "no cheat file given"},
        CommandLineCase{"OutputTwice",
                        {"-o", "a.txt", "-o", "b.txt", "a.cht"},
                        "",
                        std::nullopt,
                        false,
                        "option -o can be given only once"},
        CommandLineCase{"OutputWithoutName",
                        {"a.cht", "-o"},
                        "",
                        std::nullopt,
                        false,
                        "option -o needs a file name"},
        CommandLineCase{"EmptyOutputName",
                        {"-o", "", "a.cht"},
                        "",
                        std::nullopt,
                        false,
                        "option -o needs a file name"},
        CommandLineCase{"EmptyCheatFileName",
                        {"-o", "r.txt", ""},
                        "",
                        std::nullopt,
                        false,
                        "the cheat file's name is empty"},
        CommandLineCase{"EmptyCheatFileNameAfterDashDash",
                        {"--", ""},
                        "",
                        std::nullopt,
                        false,
                        "the cheat file's name is empty"},
        CommandLineCase{
            "UnknownOption", {"-x", "a.cht"}, "", std::nullopt, false, "unknown option -x"},
        CommandLineCase{"TwoCheatFiles",
                        {"a.cht", "b.cht"},
                        "",
                        std::nullopt,
                        false,
                        "only one cheat file can be given"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb
