/*
 * Runs a program through the shell: each path is quoted, joined into one command line with its
 * redirections, and passed to std::system.
 */
#include "ProgramRun.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace tmb::test {

namespace {

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        // A quote closes the string, adds an escaped quote and opens it again: it's becomes
        // 'it'\''s'.
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace

int runProgram(const std::filesystem::path& program,
               const std::vector<std::filesystem::path>& arguments,
               const std::filesystem::path& standardOutput,
               const std::filesystem::path& standardError) {
    std::string command = quoted(program.native());
    for (const auto& argument : arguments) {
        command += " " + quoted(argument.native());
    }
    command += " >" + quoted(standardOutput.native()) + " 2>" + quoted(standardError.native()) +
               " </dev/null";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace tmb::test
