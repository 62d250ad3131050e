#pragma once

#include <filesystem>
#include <vector>

namespace tmb::test {

// Runs program with the arguments, each passed as one argument exactly as
// spelt (paths, so that any file name gets through), with an empty standard
// input and the two outputs sent to the named files. Returns the exit
// status, or -1 when the program did not end normally.
int runProgram(const std::filesystem::path& program,
               const std::vector<std::filesystem::path>& arguments,
               const std::filesystem::path& standardOutput,
               const std::filesystem::path& standardError);

#ifdef _WIN32
// Starts program as runProgram would, in this program's console, and
// returns its process handle, or null when it did not start.
void* startProgram(const std::filesystem::path& program,
                   const std::vector<std::filesystem::path>& arguments,
                   const std::filesystem::path& standardOutput,
                   const std::filesystem::path& standardError);
// Waits for a program that startProgram started, closes its handle and
// returns its exit status, or -1.
int waitForProgram(void* process);
#endif

} // namespace tmb::test
