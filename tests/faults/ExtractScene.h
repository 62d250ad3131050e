#pragma once

#include "faults/RowListView.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb::test {

// The cheat file games/game.cht has been chosen and its two codes listed, as
// in the window before the next Extract Codes.
class ExtractScene : public testing::Test {
protected:
    void SetUp() override;

    static std::string firstCodes();
    static std::vector<std::string> firstRows();
    static std::string secondCodes();
    static std::vector<std::string> secondRows();

    TempDir dir;
    std::filesystem::path cheat;
    RowListView view;
};

} // namespace tmb::test
