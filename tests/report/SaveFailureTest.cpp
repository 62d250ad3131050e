#include "SaveFailureTest.h"

#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/ListReportView.h"
#include "support/SystemReasons.h"

namespace tmb::test {

void PrintTo(const SaveFailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Saves two rows to an output that cannot take them, and expects one message with the reason and a
// folder that looks as it did before.
TEST_P(SaveFailureTest, ShowsTheReasonAndLeavesNothingBehind) {
    std::filesystem::create_directory(dir / "folder");
    const auto output = dir / GetParam().output;
    ListReportView view;
    view.output = output;
    view.rows = {kRowA, kRowB};
    writeCodeReport(view);
    EXPECT_EQ(view.messages, (std::vector<std::string>{saveFailure(output, GetParam().reason)}));
    // Only a save that is done selects the first row again after its walk.
    const std::vector<std::size_t> walked{0, 1};
    // Both are allowed because a failure may come before the rows are read or after; a finished
    // save would give 0, 1, 0.
    EXPECT_TRUE(view.selections.empty() || view.selections == walked)
        << testing::PrintToString(view.selections);
    // The missing folder must not have been created, nor a temporary file left here or inside the
    // target folder.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"folder"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    testing::Values(SaveFailureCase{"MissingFolder", "nowhere/report.txt", missingFolderReason()},
                    SaveFailureCase{"TargetIsAFolder", "folder", "Is a directory"},
                    SaveFailureCase{"TargetIsAFolderWithSlash", "folder/", "Is a directory"}),
    [](const auto& info) { return info.param.name; });

} // namespace tmb::test
