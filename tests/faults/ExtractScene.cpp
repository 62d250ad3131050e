/*
 * Lists a first cheat file for the tests built on it and holds two sets of records with the rows
 * they must give. Codes and rows of a set match in order, so change them together.
 */
#include "ExtractScene.h"

#include "extract/ExtractCodes.h"
#include "support/CheatBytes.h"

namespace tmb::test {

void ExtractScene::SetUp() {
    std::filesystem::create_directory(dir / "games");
    cheat = dir.write("games/game.cht", firstCodes());
    view.input = cheat;
    extractCodes(view.input, view);
    // A fatal failure here keeps the test body from running on a wrong start.
    ASSERT_EQ(view.rowTexts(), firstRows());
    ASSERT_EQ(view.countText, "2");
    ASSERT_EQ(view.messages, std::vector<std::string>{});
}

std::string ExtractScene::firstCodes() {
    return cheatRecord(0x0001, "Lives") + cheatRecord(0xFFFF, "");
}

// The decimal column is the record's number plus 3091: 0x0001 gives 3092, and 0xFFFF gives 68626,
// which needs more than four hex digits. An empty description shows as N/A.
std::vector<std::string> ExtractScene::firstRows() {
    return {"Lives             "
            "    3092       0C14      ",
            "N/A               "
            "    68626      010C12    "};
}

std::string ExtractScene::secondCodes() {
    return cheatRecord(0x1234, "Energy") + cheatRecord(0x0000, "ABCDEFGHIJKLMNOPQR") +
           cheatRecord(0x8000, "Time");
}

std::vector<std::string> ExtractScene::secondRows() {
    return {"Energy            "
            "    7751       1E47      ",
            "ABCDEFGHIJKLMNOPQR"
            "    3091       0C13      ",
            "Time              "
            "    35859      8C13      "};
}

} // namespace tmb::test
