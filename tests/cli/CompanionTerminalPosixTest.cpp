// The report on a terminal against the report through a pipe: the one shows
// a cheat file's control bytes, the other passes them on exactly.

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

extern char** environ;

namespace tmb::test {
namespace {

struct OutputRun {
    int status = -1;
    std::string out;
};

// Runs the companion on cheat with its standard output on writeEnd and
// reads what it wrote from readEnd until the child's end closes (EIO from a
// terminal, the end of a pipe).
OutputRun runThrough(int readEnd, int writeEnd, const std::filesystem::path& cheat,
                     const std::filesystem::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, readEnd);
    posix_spawn_file_actions_addclose(&actions, writeEnd);
    std::string program = TMB_CLI_PATH;
    std::string argument = cheat.native();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeEnd);
    OutputRun run;
    char buffer[4096];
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
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

OutputRun runOnATerminal(const std::filesystem::path& cheat, const std::filesystem::path& err) {
    int terminal = -1;
    int child = -1;
    EXPECT_EQ(::openpty(&terminal, &child, nullptr, nullptr, nullptr), 0);
    // Raw, so that the terminal turns no LF into CR LF on the way.
    termios settings{};
    ::tcgetattr(child, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(child, TCSANOW, &settings);
    return runThrough(terminal, child, cheat, err);
}

OutputRun runIntoAPipe(const std::filesystem::path& cheat, const std::filesystem::path& err) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(::pipe(ends), 0);
    return runThrough(ends[0], ends[1], cheat, err);
}

TEST(CompanionTerminalPosixTest, ATerminalSeesControlBytesEscapedAPipeGetsThemExactly) {
    const TempDir dir;
    const std::string retitle = "\x1B]0;owned\x07";
    const std::string controls = "a\r\nb\tc\x7F\x9B\xE9\\";
    const auto cheat =
        dir.write("game.cht", cheatRecord(0x1234, retitle) + cheatRecord(0x1234, controls));
    const std::string offsets = "    7751       1E47      \r\n";
    const std::string exact = reportHeader() + "001  " + retitle + std::string(8, ' ') + offsets +
                              "002  " + controls + std::string(8, ' ') + offsets;
    const std::string shown = reportHeader() + "001  \\x1B]0;owned\\x07" + std::string(8, ' ') +
                              offsets + "002  a\\x0D\\x0Ab\\x09c\\x7F\x9B\xE9\\x5C" +
                              std::string(8, ' ') + offsets;
    const struct {
        const char* name;
        OutputRun (*run)(const std::filesystem::path&, const std::filesystem::path&);
        std::string out;
    } cases[] = {
        {"Terminal", runOnATerminal, shown},
        {"Pipe", runIntoAPipe, exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = c.run(cheat, dir / "stderr");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(readBytes(dir / "stderr"), "");
    }
}

} // namespace
} // namespace tmb::test
