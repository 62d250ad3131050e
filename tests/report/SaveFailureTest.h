#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tmb::test {

// An output that cannot take a report. Each system adds the cases it has to
// the common ones.
struct SaveFailureCase {
    const char* name;
    std::string output; // relative to the test folder, which has an empty folder "folder"
    std::string reason;
};

void PrintTo(const SaveFailureCase& c, std::ostream* os);

class SaveFailureTest : public testing::TestWithParam<SaveFailureCase> {
protected:
    TempDir dir;
};

} // namespace tmb::test
