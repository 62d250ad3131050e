#include "extract/ExtractBytes.h"

#include "support/CheatBytes.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

namespace tmb {
namespace {

// The bytes of a cheat file in memory (the web page's) give the view what
// the file of those bytes gives it.
TEST(ExtractBytesTest, GivesTheOperationsOfTheFileOfTheSameBytes) {
    const std::string twoRecords =
        test::cheatRecord(0x1234, "Lives") + test::cheatRecord(0xFFFF, "Eighteen bytes lon");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"a record but one byte", twoRecords.substr(0, 27)},
        {"one record", twoRecords.substr(0, 28)},
        {"a record and a byte", twoRecords.substr(0, 29)},
        {"two records and a part", twoRecords + "part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.write("codes.cht", c.bytes);
        test::RecordingView view;
        extractCodes(std::span<const char>(c.bytes.data(), c.bytes.size()), view);
        EXPECT_EQ(view.operations, test::extractOperations(file));
    }
}

} // namespace
} // namespace tmb
