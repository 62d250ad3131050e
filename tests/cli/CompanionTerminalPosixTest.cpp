// The report and the state listing on a terminal against the same through a
// pipe: the one shows a cheat file's control bytes, in the terminal's
// character set, the other passes them on exactly.

#include "state/StateBytes.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It stands outside the namespaces so that it names
// the C library's variable.
extern char** environ;

namespace tmb::test {
namespace {

struct OutputRun {
    // Stays -1 when the companion could not be started or did not end by exiting.
    int status = -1;
    std::string out;
};

// Runs the companion with arguments and its standard output on writeEnd,
// in the locale named, and reads what it wrote from readEnd until the
// child's end closes (EIO from a terminal, the end of a pipe).
OutputRun runThrough(int readEnd, int writeEnd, std::vector<std::string> arguments,
                     const std::string& locale, const std::filesystem::path& err) {
    // The actions run in the child in the order added: the write end has to be copied to
    // descriptor 1 before its own number is closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, readEnd);
    posix_spawn_file_actions_addclose(&actions, writeEnd);
    arguments.insert(arguments.begin(), TMB_CLI_PATH);
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // LC_ALL overrides the other locale variables. Inherited LC_ names and LANG are left out
    // below, so the caller's locale does not reach the child and LC_ALL is not there twice.
    std::vector<std::string> variables{"LC_ALL=" + locale};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view name(*variable);
        if (!name.starts_with("LC_") && !name.starts_with("LANG=")) {
            variables.emplace_back(name);
        }
    }
    // The pointers are taken only once variables is complete, since a vector that grows moves its
    // strings; argv above follows the same order.
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeEnd);
    OutputRun run;
    char buffer[4096];
    // The write end is closed here first, or read would never see the end. Reading comes before
    // waitpid because a child with more output than the pipe or terminal holds would block, and
    // both would wait for each other.
    for (ssize_t got; (got = ::read(readEnd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        run.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(readEnd);
    int status = 0;
    // After a failed spawn child is still 0, and waitpid with 0 would wait for any child of the
    // process group, so spawned is tested first.
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

OutputRun runOnATerminal(std::vector<std::string> arguments, const std::string& locale,
                         const std::filesystem::path& err) {
    int terminal = -1;
    int child = -1;
    EXPECT_EQ(::openpty(&terminal, &child, nullptr, nullptr, nullptr), 0);
    // Raw, so that the terminal turns no LF into CR LF on the way.
    termios settings{};
    ::tcgetattr(child, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(child, TCSANOW, &settings);
    // The settings belong to the terminal, so they hold for the child as well. runThrough closes
    // both descriptors, and neither may be used after it.
    return runThrough(terminal, child, std::move(arguments), locale, err);
}

OutputRun runIntoAPipe(std::vector<std::string> arguments, const std::string& locale,
                       const std::filesystem::path& err) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(::pipe(ends), 0);
    return runThrough(ends[0], ends[1], std::move(arguments), locale, err);
}

using Run = OutputRun (*)(std::vector<std::string>, const std::string&,
                          const std::filesystem::path&);

// The report's description field.
constexpr std::size_t kFieldWidth = 18;

// Descriptions that would drive a terminal, and one in windows-1252.
const std::string kRetitle = "\x1B]0;owned\x07";
// CR, LF, tab, DEL and the backslash, which is itself escaped as \x5C so that a shown escape
// cannot be taken for text of the file.
const std::string kControls = "a\r\nb\tc\x7F\\";
const std::string kEightBitRetitle = "\x9D"
                                     "0;PWNED"
                                     "\x9C";
const std::string kUtf8Retitle = "\xC2\x9D"
                                 "0;PWNED"
                                 "\xC2\x9C";
const std::string kCafe = "Caf\xE9 key";
const std::string kDescriptions[] = {kRetitle, kControls, kEightBitRetitle, kUtf8Retitle, kCafe};

// How each of kDescriptions is to arrive.
struct Shown {
    const char* name;
    Run run;
    const char* locale;
    std::vector<std::string> options;
    // One for each of kDescriptions, in the same order. Empty stands for the piped form: the raw
    // bytes in the report, kPipedDescriptions in the state listing.
    std::vector<std::string> descriptions;
};

const std::vector<std::string> kEscapedAscii = {"\\x1B]0;owned\\x07",
                                                "a\\x0D\\x0Ab\\x09c\\x7F\\x5C"};

// The caller gives three more, to match the five of kDescriptions. kEscapedAscii has to stay above
// the constants built with this function, as they are initialised in the order of the file.
std::vector<std::string> escapedAsciiAnd(std::initializer_list<std::string> rest) {
    auto all = kEscapedAscii;
    all.insert(all.end(), rest);
    return all;
}

// The listing's own escapes through a pipe, which keep its columns.
const std::vector<std::string> kPipedDescriptions =
    escapedAsciiAnd({kEightBitRetitle, kUtf8Retitle, kCafe});

// With --encoding utf-8 a lone 9D or E9 is not valid UTF-8, and C2 9D is valid but a control; both
// kinds are shown byte by byte as escapes.
const Shown kShownCases[] = {
    // windows-1252 has no 9D (now U+FFFD); its 9C is oe, C2 is A circumflex.
    {"Utf8TerminalConvertsFromWindows1252",
     runOnATerminal,
     "C.UTF-8",
     {},
     escapedAsciiAnd({"\xEF\xBF\xBD"
                      "0;PWNED"
                      "\xC5\x93",
                      "\xC3\x82\xEF\xBF\xBD"
                      "0;PWNED"
                      "\xC3\x82\xC5\x93",
                      "Caf\xC3\xA9 key"})},
    {"Utf8TerminalShowsUtf8C1ControlsEscaped",
     runOnATerminal,
     "C.UTF-8",
     {"--encoding", "utf-8"},
     escapedAsciiAnd({"\\x9D0;PWNED\\x9C", "\\xC2\\x9D0;PWNED\\xC2\\x9C", "Caf\\xE9 key"})},
    // Not UTF-8: the bytes stay, but none that an eight-bit terminal obeys.
    {"AsciiTerminalShowsEightBitControlsEscaped",
     runOnATerminal,
     "C",
     {},
     escapedAsciiAnd({"\\x9D0;PWNED\\x9C", "\xC2\\x9D0;PWNED\xC2\\x9C", kCafe})},
    {"PipeGetsTheBytesExactly", runIntoAPipe, "C.UTF-8", {}, {}},
};

// The padding counts the bytes in the cheat file, not those shown: kCafe has 8, so 18 - 8 = 10
// spaces follow, though its UTF-8 form has 9. A description of over 18 bytes would make the
// subtraction wrap. The number 7751 is 0x1E47, the address 0x1234 plus 0xC13.
std::string reportRow(int number, const std::string& description, const std::string& shown) {
    return "00" + std::to_string(number) + "  " + shown +
           std::string(kFieldWidth - description.size(), ' ') + "    7751       1E47      \r\n";
}

TEST(CompanionTerminalPosixTest, TheReportOnATerminalIsInItsCharacterSetWithControlsEscaped) {
    const TempDir dir;
    std::string records;
    for (const auto& description : kDescriptions) {
        records += cheatRecord(0x1234, description);
    }
    const auto cheat = dir.write("game.cht", records);
    for (const auto& c : kShownCases) {
        SCOPED_TRACE(c.name);
        auto arguments = c.options;
        arguments.push_back(cheat.string());
        std::string expected = reportHeader();
        for (std::size_t i = 0; i < std::size(kDescriptions); ++i) {
            const auto& shown = c.descriptions.empty() ? kDescriptions[i] : c.descriptions[i];
            expected += reportRow(static_cast<int>(i + 1), kDescriptions[i], shown);
        }
        const auto run = c.run(arguments, c.locale, dir / "stderr");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(readBytes(dir / "stderr"), "");
    }
}

TEST(CompanionTerminalPosixTest, TheStateListingOnATerminalIsInItsCharacterSetWithControlsEscaped) {
    const TempDir dir;
    std::string codes;
    for (const auto& description : kDescriptions) {
        // Value 63 for address 7E:1234. The listing gives its position as 0x1E47, which is 0x1234
        // + 0xC13, and shows byte 26 there, hence "differs".
        codes += cheatCode(0x63, 0x7E, 0x1234, description);
    }
    const auto cheat = dir.write("game.cht", codes);
    const auto state = dir.write("game.zst", saveState());
    for (const auto& c : kShownCases) {
        SCOPED_TRACE(c.name);
        auto arguments = c.options;
        arguments.insert(arguments.end(), {"--show-state", state.string(), cheat.string()});
        std::string expected = "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus\n";
        for (std::size_t i = 0; i < std::size(kDescriptions); ++i) {
            // Tabs separate the columns here, so a raw tab or line end in a description would
            // break the rows even through a pipe, where the report passes them on.
            const auto& shown = c.descriptions.empty() ? kPipedDescriptions[i] : c.descriptions[i];
            expected += "00" + std::to_string(i + 1) + "\t" + shown +
                        "\t7E:1234\t0x1E47\t26\t63\tdiffers\n";
        }
        const auto run = c.run(arguments, c.locale, dir / "stderr");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(readBytes(dir / "stderr"), "");
    }
}

} // namespace
} // namespace tmb::test
