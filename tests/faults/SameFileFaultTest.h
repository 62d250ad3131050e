#pragma once

#include "faults/ExtractScene.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace tmb::test {

// The cheat file chosen as input and as output by two different spellings.
struct SameFileCase {
    const char* name;
    // Makes the links the spellings go through; may be empty.
    std::function<void(const std::filesystem::path& root)> makeLinks;
    // Both relative to the test's folder; the cheat file is games/game.cht.
    std::string input;
    std::string output;
};

void PrintTo(const SameFileCase& c, std::ostream* os);

class SameFileFaultTest : public ExtractScene, public testing::WithParamInterface<SameFileCase> {};

} // namespace tmb::test
