#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tmb::test {

// The output named as the cheat file game.cht in one more way. Each system
// adds the ways it has to the common ones.
struct SameFileCase {
    const char* name;
    std::string outputSpelling; // relative to the test folder, which has a folder sub
    bool link;                  // make outputSpelling a symbolic link to the cheat file
    bool hardLink;              // make outputSpelling a hard link to the cheat file
};

void PrintTo(const SameFileCase& c, std::ostream* os);

class SameFileRefusalTest : public testing::TestWithParam<SameFileCase> {
protected:
    TempDir dir;
};

} // namespace tmb::test
