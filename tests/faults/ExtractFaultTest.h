#pragma once

#include "faults/ExtractScene.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace tmb::test {

// A fault that strikes the cheat file after it was chosen and listed once.
struct ExtractFaultCase {
    const char* name;
    // Runs before Extract Codes; may be empty.
    std::function<void(const std::filesystem::path& cheat)> beforeExtract;
    // Runs between taking the length and reading; may be empty.
    std::function<void(const std::filesystem::path& cheat)> whileRead;
    // The message as test::messageLine gives it; {path} stands for the cheat file.
    std::string message;
};

void PrintTo(const ExtractFaultCase& c, std::ostream* os);

class ExtractFaultTest : public ExtractScene,
                         public testing::WithParamInterface<ExtractFaultCase> {};

} // namespace tmb::test
