/*
 * Checks parseCommandLine against tables of argument lists, each paired with the fields or the
 * usage error it has to give. The parameterised suite covers the cheat file, -o and help; the
 * plain tests after it go through parse and cover export, import, code pages and code selections.
 * Both routes put a program name first and pass the arguments through std::filesystem::path, whose
 * c_str() has the platform's own character type. The argument pointers lead into the vector of
 * paths, so that vector must stay alive and unchanged until parsing is over.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace tmb {
namespace {

// Rows fill these members by position, so a new or moved member means going through each row. A
// row with a usageError leaves the other expectations empty, and the test does not look at them.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments; // after the program name
    std::string cheatFile;
    std::optional<std::string> output;
    bool help;
    std::string usageError;
};

// GoogleTest finds this through the argument's namespace and prints the case's name on a failure
// instead of the struct's raw bytes, so it has to stay in the same namespace as the struct.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, Parses) {
    const auto& c = GetParam();
    // Paths give each argument in the system's own characters.
    std::vector<std::filesystem::path> arguments{"tallowmerebrook-cli"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The pointers are taken only once arguments has its final size, as a growing vector could
    // move the paths and leave earlier pointers dangling.
    std::vector<const ArgumentChar*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const auto parsed = parseCommandLine(argv);
    // This is compared for each row, so a row that expects success also fails on an unexpected
    // usage error.
    EXPECT_EQ(parsed.usageError, c.usageError);
    // What the other fields hold after a usage error is left open by these cases.
    if (c.usageError.empty()) {
        EXPECT_EQ(parsed.cheatFile, c.cheatFile);
        EXPECT_EQ(parsed.output.has_value(), c.output.has_value());
        if (c.output) {
            EXPECT_EQ(*parsed.output, *c.output);
        }
        EXPECT_EQ(parsed.help, c.help);
    }
}

// The lambda at the end turns each row's name into a test name, so names must be unique and made
// of letters, digits and underscores. An empty string in a row is an argument that was given:
// after -o it gets the same error as a missing name, while as the cheat file it gets a message of
// its own, different from the one for no cheat file at all.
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

// Builds argv as the parameterised test does, for the tests below. The paths are gone once this
// returns, so the callers rely on the CommandLine holding its names itself and not pointing into
// argv.
CommandLine parse(const std::vector<const char*>& arguments) {
    std::vector<std::filesystem::path> paths{"tallowmerebrook-cli"};
    paths.insert(paths.end(), arguments.begin(), arguments.end());
    std::vector<const ArgumentChar*> argv;
    for (const auto& path : paths) {
        argv.push_back(path.c_str());
    }
    return parseCommandLine(argv);
}

// Each row checks that an option sets its own field and leaves the others unset. Names are matched
// in any letter case, as RetroArch, GBK and Windows-1252 show, and options may stand before or
// after the cheat file. ReportWithCodePage has --encoding without export or import. The import
// rows expect an empty cheatFile, because there -o names the cheat file to be made and none is
// read.
TEST(ExchangeCommandLineTest, ExportAndImportTakeTheirFormatFileAndCodePage) {
    // Empty braces in a row stand for an optional without a value. The optionals are compared
    // whole, so an absent value and a wrong one both fail without being dereferenced.
    const struct {
        const char* name;
        std::vector<const char*> arguments;
        std::optional<ExportFormat> format;
        std::optional<std::filesystem::path> importFrom;
        std::optional<CodePage> encoding;
        std::string cheatFile;
        std::optional<std::filesystem::path> output;
    } cases[] = {
        {"Par", {"--export", "par", "a.cht"}, ExportFormat::Par, {}, {}, "a.cht", {}},
        {"Snes9xToFile",
         {"a.cht", "-o", "a.bml", "--export", "snes9x"},
         ExportFormat::Snes9x,
         {},
         {},
         "a.cht",
         "a.bml"},
        {"RetroArchInAnyCase",
         {"--export", "RetroArch", "a.cht"},
         ExportFormat::RetroArch,
         {},
         {},
         "a.cht",
         {}},
        {"ExportWithCodePage",
         {"--encoding", "cp932", "--export", "par", "a.cht"},
         ExportFormat::Par,
         {},
         CodePage::Cp932,
         "a.cht",
         {}},
        {"ReportWithCodePage", {"--encoding", "gbk", "a.cht"}, {}, {}, CodePage::Gbk, "a.cht", {}},
        {"Import", {"--import", "codes.txt", "-o", "new.cht"}, {}, "codes.txt", {}, "", "new.cht"},
        {"ImportWithCodePage",
         {"-o", "new.cht", "--encoding", "GBK", "--import", "codes.txt"},
         {},
         "codes.txt",
         CodePage::Gbk,
         "",
         "new.cht"},
        {"EveryCodePageName",
         {"--encoding", "Windows-1252", "--import", "c", "-o", "n"},
         {},
         "c",
         CodePage::Windows1252,
         "",
         "n"},
        {"Utf8",
         {"--encoding", "utf-8", "--import", "c", "-o", "n"},
         {},
         "c",
         CodePage::Utf8,
         "",
         "n"},
    };
    // All rows run within one test, and a failed EXPECT does not stop the loop. SCOPED_TRACE adds
    // the row's name to each failure, which would otherwise not tell which row it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parse(c.arguments);
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.exportFormat, c.format);
        EXPECT_EQ(parsed.importFrom, c.importFrom);
        EXPECT_EQ(parsed.encoding, c.encoding);
        EXPECT_EQ(parsed.cheatFile, c.cheatFile);
        EXPECT_EQ(parsed.output, c.output);
    }
}

TEST(ExchangeCommandLineTest, CodesGoWithExport) {
    const auto parsed = parse({"--export", "par", "--codes", "2-3", "a.cht"});
    EXPECT_EQ(parsed.usageError, "");
    // ASSERT ends the test when the selection is absent, since the next lines dereference it.
    ASSERT_TRUE(parsed.codes.has_value());
    // For "2-3" the highest number is 3, so the end of a range belongs to it, and 1, just below
    // its start, does not.
    EXPECT_EQ(parsed.codes->highest(), 3u);
    EXPECT_FALSE(parsed.codes->contains(1));
}

// Messages are compared in full, so rewording one in the parser means changing its row here. A
// conflict names its two options in a fixed order, not the order given: ExportWithApplyTo passes
// --export first, yet the message begins with --apply-to. Repeating an option is an error even
// with the same value, as EncodingTwice shows. An empty format is quoted as an unknown one,
// whereas an empty --import name counts as missing.
TEST(ExchangeCommandLineTest, MisusedExchangeOptionsAreUsageErrors) {
    const struct {
        const char* name;
        std::vector<const char*> arguments;
        std::string usageError;
    } cases[] = {
        {"ExportWithoutFormat",
         {"a.cht", "--export"},
         "option --export needs a format: par, snes9x or retroarch"},
        {"UnknownFormat",
         {"--export", "bml", "a.cht"},
         "option --export: \"bml\" is not a format; choose par, snes9x or retroarch"},
        {"EmptyFormat",
         {"--export", "", "a.cht"},
         "option --export: \"\" is not a format; choose par, snes9x or retroarch"},
        {"ExportTwice",
         {"--export", "par", "--export", "snes9x", "a.cht"},
         "option --export can be given only once"},
        {"EncodingWithoutName",
         {"--export", "par", "a.cht", "--encoding"},
         "option --encoding needs a code page: windows-1252, cp932, gbk or utf-8"},
        {"UnknownCodePage",
         {"--export", "par", "--encoding", "latin1", "a.cht"},
         "option --encoding: \"latin1\" is not a code page; choose windows-1252, cp932, gbk or "
         "utf-8"},
        {"EncodingTwice",
         {"--export", "par", "--encoding", "gbk", "--encoding", "gbk", "a.cht"},
         "option --encoding can be given only once"},
        {"EncodingWithApplyTo",
         {"--encoding", "gbk", "--apply-to", "s", "-o", "n", "a.cht"},
         "option --encoding cannot be given with --apply-to, which shows no description"},
        {"ExportWithShowState",
         {"--show-state", "s", "--export", "par", "a.cht"},
         "options --show-state and --export cannot be given together"},
        {"ExportWithApplyTo",
         {"--export", "par", "--apply-to", "s", "-o", "n", "a.cht"},
         "options --apply-to and --export cannot be given together"},
        {"ExportWithImport",
         {"--import", "c", "--export", "par", "-o", "n"},
         "options --export and --import cannot be given together"},
        {"ImportWithApplyTo",
         {"--import", "c", "--apply-to", "s", "-o", "n"},
         "options --apply-to and --import cannot be given together"},
        {"ImportWithoutName", {"-o", "n", "--import"}, "option --import needs a file name"},
        {"ImportWithEmptyName", {"--import", "", "-o", "n"}, "option --import needs a file name"},
        {"ImportTwice",
         {"--import", "c", "--import", "d", "-o", "n"},
         "option --import can be given only once"},
        {"ImportWithoutOutput", {"--import", "c"}, "option --import needs -o NEW.cht"},
        {"ImportWithACheatFile",
         {"--import", "c", "-o", "n", "a.cht"},
         "option --import reads no cheat file; -o names the new one"},
        {"CodesWithImport",
         {"--import", "c", "-o", "n", "--codes", "1"},
         "option --codes needs --show-state, --apply-to or --export"},
        {"ExportWithoutCheatFile", {"--export", "par"}, "no cheat file given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the error text is checked, as the other fields have no expected value in these
        // rows.
        EXPECT_EQ(parse(c.arguments).usageError, c.usageError);
    }
}

} // namespace
} // namespace tmb
