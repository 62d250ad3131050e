#include "files/SafeSave.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb::test {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct WriteCase {
    const char* name;
    std::vector<std::size_t> pieces;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Bytes that differ with their place, so that a piece written twice, lost or
// out of order shows.
std::string patterned(std::size_t size, std::size_t start) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((start + i) * 7 % 251);
    }
    return bytes;
}

// Where two byte strings first differ, rather than megabytes of both.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    const auto differ =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return testing::AssertionFailure()
           << actual.size() << " bytes instead of " << expected.size()
           << ", the first different at " << (differ.first - actual.begin());
}

class SafeSaveWriteTest : public testing::TestWithParam<WriteCase> {};

// Small pieces are gathered and large ones written as they are; whichever
// way the file is saved, it ends with every byte in order.
TEST_P(SafeSaveWriteTest, FileHoldsThePiecesInOrder) {
    const TempDir dir;
    std::filesystem::create_hard_link(dir.write("linked.txt", "earlier"), dir / "in-place.txt");
    dir.write("replaced.txt", "earlier");
    for (const char* target : {"new.txt", "replaced.txt", "in-place.txt"}) {
        SCOPED_TRACE(target);
        SafeSave file(dir / target);
        ASSERT_EQ(file.open(), std::nullopt);
        std::string expected;
        for (const std::size_t size : GetParam().pieces) {
            const auto piece = patterned(size, expected.size());
            file.write(piece);
            expected += piece;
        }
        ASSERT_EQ(file.commit(), std::nullopt);
        EXPECT_TRUE(sameBytes(readBytes(dir / target), expected));
    }
    EXPECT_TRUE(sameBytes(readBytes(dir / "linked.txt"), readBytes(dir / "in-place.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SafeSaveWriteTest,
    testing::Values(WriteCase{"Nothing", {}}, WriteCase{"EmptyPieces", {0, 0}},
                    WriteCase{"SmallOnly", {100, 3091, 5}},
                    WriteCase{"SmallCrossingTheBuffer", {40000, 40000, 40000, 7}},
                    WriteCase{"SmallFillingTheBufferExactly", {65535, 1, 3}},
                    WriteCase{"ExactlyTheBuffer", {65536, 65536}},
                    WriteCase{"LargeBetweenSmall", {10, kMiB - 40, 10, kMiB, 3}},
                    WriteCase{"LargeOnly", {kMiB, kMiB + 3, kMiB - 1}},
                    WriteCase{"ManyLargeThenSmall", {kMiB, kMiB, kMiB, kMiB, kMiB, kMiB, 999}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb::test
