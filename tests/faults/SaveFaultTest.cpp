/*
 * Checks that a failed save costs nothing and that saving works again once the cause is gone. Each
 * case arranges a fault, and the test compares the folder and rows around the save; it then
 * repairs the fault and saves again. The cases here use only file operations from the standard
 * library, and the same test body serves cases instantiated elsewhere.
 */
#include "SaveFaultTest.h"

#include "faults/FolderSnapshot.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"
#include "support/SystemReasons.h"

#include <system_error>

namespace tmb::test {

void PrintTo(const SaveFaultCase& c, std::ostream* os) {
    *os << c.name;
}

void SaveFaultTest::SetUp() {
    // The base runs first because the paths copied below come from the scene it sets up.
    SaveScene::SetUp();
    site.root = dir.path();
    site.outFolder = outFolder();
    site.report = report();
}

TEST_P(SaveFaultTest, ShowsTheReasonLosesNothingAndTheNextSaveWorks) {
    const auto& fault = GetParam();
    if (!fault.arrange(site)) {
        GTEST_SKIP() << "this machine cannot arrange the fault";
    }
    // Taken after arranging, so the fault's own changes are not blamed on the save. A temporary
    // file left behind by the save would show as an extra entry.
    const auto before = snapshotOf(dir.path());
    EXPECT_NO_THROW(writeCodeReport(view));
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"message Error|critical|The file \"" + pathText(report()) +
                                       "\" could not be saved: " + fault.reason});
    EXPECT_EQ(snapshotOf(dir.path()), before);
    EXPECT_EQ(view.rowTexts(), secondRows());

    fault.repair(site);
    // The repaired folder with just the report's entry replaced: the second save may change that
    // file and nothing else. The key is the generic relative name that snapshotOf uses.
    auto expected = snapshotOf(dir.path());
    expected["out/game.txt"] = "file " + reportOf(secondRows());
    // Without this the first save's error would still be in the list and fail the check below.
    view.messages.clear();
    writeCodeReport(view);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(snapshotOf(dir.path()), expected);
    EXPECT_EQ(view.selected, std::optional<std::size_t>{0});
}

namespace {

std::string reasonOf(std::errc error) {
    return std::make_error_code(error).message();
}

// Keeps the earlier report under another name, so that losing it would show.
void moveReportAside(const SaveFaultSite& site) {
    std::filesystem::rename(site.report, site.outFolder / "earlier.txt");
}

void moveFolderAside(const SaveFaultSite& site) {
    std::filesystem::rename(site.outFolder, site.root / "out-moved");
}

void moveFolderBack(const SaveFaultSite& site) {
    std::filesystem::rename(site.root / "out-moved", site.outFolder);
}

const SaveFaultCase kFolderMissing{"OutputFolderMissing",
                                   [](auto& site) {
                                       moveFolderAside(site);
                                       return true;
                                   },
                                   [](auto& site) { moveFolderBack(site); }, missingFolderReason()};

// A copy of the report takes the folder's name, so the output path leads through a regular file.
const SaveFaultCase kFolderIsAFile{"OutputFolderIsAFile",
                                   [](auto& site) {
                                       moveFolderAside(site);
                                       // The copy has to follow the move, which frees the name
                                       // "out" and puts the report at out-moved/game.txt.
                                       std::filesystem::copy_file(
                                           site.root / "out-moved" / "game.txt", site.outFolder);
                                       return true;
                                   },
                                   [](auto& site) {
                                       // The file must go first, since a folder cannot be renamed
                                       // over a regular file.
                                       std::filesystem::remove(site.outFolder);
                                       moveFolderBack(site);
                                   },
                                   fileAsFolderReason()};

const SaveFaultCase kOutputIsAFolder{"OutputIsAFolder",
                                     [](auto& site) {
                                         moveReportAside(site);
                                         // Creates the folder game.txt with a subfolder in it. Not
                                         // being empty, it cannot be removed by a plain remove, so
                                         // the repair needs remove_all.
                                         std::filesystem::create_directories(site.report /
                                                                             "inside");
                                         return true;
                                     },
                                     [](auto& site) { std::filesystem::remove_all(site.report); },
                                     reasonOf(std::errc::is_a_directory)};

} // namespace

INSTANTIATE_TEST_SUITE_P(Portable, SaveFaultTest,
                         testing::Values(kFolderMissing, kFolderIsAFile, kOutputIsAFolder),
                         [](const auto& info) { return info.param.name; });

} // namespace tmb::test
