#pragma once

#include "support/ListReportView.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tmb::test {

inline const std::string kRowA = "Infinite lives        3092       0C14      ";
inline const std::string kRowB = "N/A                   68626      010C12    ";
inline const std::string kRowC = "ABCDEFGHIJKLMNOPQR    7751       1E47      ";

// A fresh folder with the cheat file game.cht, and a list of rows A and B
// to save from it.
class SaveReportTest : public testing::Test {
protected:
    ListReportView viewFor(const std::filesystem::path& output) const;

    TempDir dir;
};

// The report of rows A and B.
std::string expectedReport();

// The message that a save to path failed for reason, as the view records it.
std::string saveFailure(const std::filesystem::path& path, std::string_view reason);

} // namespace tmb::test
