/*
 * Changes the cheat file on disk just before or in the middle of an extraction and compares what
 * the view then shows with what it showed before. Each case starts from the two codes that
 * ExtractScene::SetUp listed, expects one message and an untouched list, then extracts from a
 * sound file to show that the view still works. The last test lets the file grow instead, which
 * gives no message.
 */
#include "ExtractFaultTest.h"

#include "extract/ExtractCodes.h"
#include "faults/FolderSnapshot.h"
#include "support/SystemReasons.h"

#include <system_error>

namespace tmb::test {

void PrintTo(const ExtractFaultCase& c, std::ostream* os) {
    *os << c.name;
}

namespace {

// The cases are built before a fixture has its folder, so the path is filled in only here. A text
// without the mark, such as the one for an empty file, comes back unchanged.
std::string withPath(std::string text, const std::filesystem::path& path) {
    const auto at = text.find("{path}");
    if (at != std::string::npos) {
        text.replace(at, 6, pathText(path));
    }
    return text;
}

std::string reasonOf(std::errc error) {
    return std::make_error_code(error).message();
}

const std::string kOpenFailure = "message Error|critical|The file \"{path}\" could not be opened: ";
const std::string kReadFailure = "message Error|critical|The file \"{path}\" could not be read: ";

} // namespace

TEST_P(ExtractFaultTest, ShowsOneMessageAndKeepsTheListAndEveryFile) {
    const auto& fault = GetParam();
    if (fault.beforeExtract) {
        fault.beforeExtract(cheat);
    }
    // Taken after beforeExtract, so that the fault's own change does not count as one made by the
    // extraction; the hook takes it anew for the same reason.
    auto before = snapshotOf(dir.path());
    EXPECT_NO_THROW(extractCodes(view.input, view, [&] {
        // Calling an empty std::function would throw.
        if (fault.whileRead) {
            fault.whileRead(cheat);
            before = snapshotOf(dir.path());
        }
    }));

    EXPECT_EQ(view.messages, std::vector<std::string>{withPath(fault.message, cheat)});
    EXPECT_EQ(view.countText, "2");
    EXPECT_EQ(view.rowTexts(), firstRows());
    // The one clear is that of SetUp's extraction: a failed one must not clear the list.
    EXPECT_EQ(view.clears, 1u);
    EXPECT_EQ(snapshotOf(dir.path()), before);

    // remove_all, as one case leaves a folder here that is not empty.
    std::filesystem::remove_all(cheat);
    dir.write("games/game.cht", secondCodes());
    view.messages.clear();
    extractCodes(view.input, view);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(view.countText, "3");
    EXPECT_EQ(view.rowTexts(), secondRows());
}

// The first three cases strike before the length is taken, the last two after it. That is why a
// file of 0 bytes is told as empty in one and as having become shorter in the other.
INSTANTIATE_TEST_SUITE_P(
    Portable, ExtractFaultTest,
    testing::Values(
        ExtractFaultCase{"InputVanished",
                         [](const auto& cheat) { std::filesystem::remove(cheat); },
                         {},
                         kOpenFailure + missingFileReason()},
        ExtractFaultCase{"InputBecameAFolder",
                         [](const auto& cheat) {
                             std::filesystem::remove(cheat);
                             std::filesystem::create_directory(cheat);
                             std::filesystem::create_directory(cheat / "inside");
                         },
                         {},
                         kOpenFailure + reasonOf(std::errc::is_a_directory)},
        ExtractFaultCase{"InputEmptied",
                         [](const auto& cheat) { std::filesystem::resize_file(cheat, 0); },
                         {},
                         "message Error|critical|The selected file is empty"},
        ExtractFaultCase{"InputShrankWhileRead",
                         {},
                         [](const auto& cheat) { std::filesystem::resize_file(cheat, 30); },
                         kReadFailure + "it became shorter while it was read"},
        ExtractFaultCase{"InputEmptiedWhileRead",
                         {},
                         [](const auto& cheat) { std::filesystem::resize_file(cheat, 0); },
                         kReadFailure + "it became shorter while it was read"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExtractScene, InputThatGrowsWhileReadListsTheRecordsItHadWhenMeasured) {
    dir.write("games/game.cht", secondCodes());
    // The hook runs once the length is known, so the growth to 280 bytes, ten records of 28, must
    // add no rows to the three.
    extractCodes(view.input, view, [&] { std::filesystem::resize_file(cheat, 10 * 28); });
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(view.countText, "3");
    EXPECT_EQ(view.rowTexts(), secondRows());
}

} // namespace tmb::test
