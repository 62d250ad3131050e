/*
 * Saves a report of the first codes, then lists changed ones without saving, so derived tests
 * start with the report on disk and the view apart.
 */
#include "SaveScene.h"

#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"

namespace tmb::test {

void SaveScene::SetUp() {
    ExtractScene::SetUp();
    // A fatal assertion leaves only the function it fails in, so the base set-up's failure must be
    // checked here.
    if (HasFatalFailure()) {
        return;
    }
    std::filesystem::create_directory(outFolder());
    view.output = report();
    writeCodeReport(view);
    ASSERT_EQ(readBytes(report()), reportOf(firstRows()));

    dir.write("games/game.cht", secondCodes());
    extractCodes(view.input, view);
    ASSERT_EQ(view.rowTexts(), secondRows());
    ASSERT_EQ(view.messages, std::vector<std::string>{});
}

} // namespace tmb::test
