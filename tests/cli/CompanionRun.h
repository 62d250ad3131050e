#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tmb::test {

// Standard error and the help text go through text streams, whose lines end
// in CR LF on Windows; the report itself never does.
#ifdef _WIN32
inline const std::string kTextLineEnd = "\r\n";
#else
inline const std::string kTextLineEnd = "\n";
#endif

// What one run of the built companion left.
struct CompanionRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the built companion with the arguments, its outputs caught in dir.
CompanionRun runCompanion(const TempDir& dir, const std::vector<std::filesystem::path>& arguments);

// Every name in dir but the companion's caught outputs, sorted.
std::vector<std::string> inputsIn(const TempDir& dir);

} // namespace tmb::test
