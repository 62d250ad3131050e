/*
 * Checks that readCheatRecord takes each field from its place in a 28-byte record. The cases give
 * the raw bytes and the values they must yield, so a swapped offset or byte order shows at once.
 */
#include "extract/CheatRecord.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using namespace std::string_literals;

// Every field from its own bytes: flags, value, address low byte first, bank,
// previous value, and the description up to its first NUL within 20 bytes.
TEST(CheatRecordTest, ReadsEveryFieldFromItsBytes) {
    const struct {
        const char* name;
        // Written with the s suffix, since a plain literal would end at its first NUL. In
        // DistinctFields bytes 34 12 give address 0x1234, and AA BB in bytes 6 and 7 belong to no
        // field.
        std::string record;
        std::uint8_t flags;
        std::uint8_t value;
        std::uint16_t address;
        std::uint8_t bank;
        std::uint8_t previous;
        std::string description;
    } cases[] = {
        {"DistinctFields",
         "\x04\x63\x34\x12\x7E\x99\xAA\xBB"
         "Lives\0junk after nul"s,
         0x04, 0x63, 0x1234, 0x7E, 0x99, "Lives"},
        {"HighBytes",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
         "x\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
         0xFF, 0xFF, 0xFFFF, 0xFF, 0xFF, "x"},
        {"EmptyDescription", std::string(28, '\0'), 0, 0, 0, 0, 0, ""},
        {"AllTwentyBytesWithoutNul",
         "\0\x01\xFF\x00\x80\x00\0\0"
         "Twenty bytes, no NUL"s,
         0, 0x01, 0x00FF, 0x80, 0x00, "Twenty bytes, no NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the span below, which covers 28 bytes whatever the string really holds.
        ASSERT_EQ(c.record.size(), kRecordSize);
        const CheatRecord record =
            readCheatRecord(std::span<const char, kRecordSize>(c.record.data(), kRecordSize));
        EXPECT_EQ(record.flags, c.flags);
        EXPECT_EQ(record.value, c.value);
        EXPECT_EQ(record.address, c.address);
        EXPECT_EQ(record.bank, c.bank);
        EXPECT_EQ(record.previous, c.previous);
        EXPECT_EQ(record.description, c.description);
    }
}

} // namespace
} // namespace tmb
