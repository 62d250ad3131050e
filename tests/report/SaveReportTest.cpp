/*
 * Builds the view that saving tests start from, after writing game.cht into the test's own folder,
 * and spells out the exact report and error message that a save is compared with.
 */
#include "SaveReportTest.h"

#include "support/ReportText.h"

namespace tmb::test {

ListReportView SaveReportTest::viewFor(const std::filesystem::path& output) const {
    ListReportView view;
    view.output = output;
    view.input = dir.write("game.cht", "cheat bytes");
    view.rows = {kRowA, kRowB};
    return view;
}

std::string expectedReport() {
    return reportHeader() + "001  " + kRowA + "\r\n" + "002  " + kRowB + "\r\n";
}

std::string saveFailure(const std::filesystem::path& path, std::string_view reason) {
    return "message Error|critical|The file \"" + pathText(path) +
           "\" could not be saved: " + std::string(reason);
}

} // namespace tmb::test
