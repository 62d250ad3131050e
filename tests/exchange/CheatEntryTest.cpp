/*
 * Checks the cheat record's layout in both directions. Byte 1 is the value, bytes 2 and 3 the
 * address with its low byte first, byte 4 the bank, byte 5 the previous value, and the description
 * starts at byte 8.
 */
#include "exchange/CheatEntry.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tmb {
namespace {

using Record = std::array<char, kRecordSize>;

// Bytes past the end of a short input stay zero, and input longer than a record is cut, because
// copy stops at record.size().
Record recordOf(const std::string& bytes) {
    Record record{};
    bytes.copy(record.data(), record.size());
    return record;
}

TEST(CheatEntryTest, ReadsEveryField) {
    const Record record =
        recordOf(std::string("\x0C\x09\xBE\x0D\x7E\x03\xFE\xFC", 8) + "Infinite lives");
    const CheatEntry entry = readCheatEntry(record);
    EXPECT_FALSE(entry.enabled);
    EXPECT_EQ(entry.value, 0x09);
    EXPECT_EQ(entry.address, 0x0DBE);
    EXPECT_EQ(entry.bank, 0x7E);
    EXPECT_EQ(entry.previous, 0x03);
    EXPECT_EQ(entry.description, "Infinite lives");
}

// Reading takes up to 20 description bytes, two more than writing fills, so a full field without a
// NUL has to end at the record's edge.
TEST(CheatEntryTest, DescriptionTakesUpToTwentyBytesBeforeTheFirstNul) {
    const struct {
        std::string stored;
        std::string description;
    } cases[] = {
        {"", ""},
        {std::string("ab\0cd", 5), "ab"},
        {std::string(18, 'x'), std::string(18, 'x')},
        {std::string(20, 'y'), std::string(20, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(readCheatEntry(recordOf(std::string(8, '\0') + c.stored)).description,
                  c.description);
    }
}

TEST(CheatEntryTest, WritesTheRecordThatReadsBack) {
    CheatEntry entry;
    entry.enabled = false;
    entry.value = 0xAD;
    entry.bank = 0xFF;
    entry.address = 0xFFFF;
    entry.previous = 0x12;
    entry.description = std::string(19, 'z');
    Record record;
    // The filler shows up in the comparison below if the writer leaves a byte unset, such as the
    // two zeros after the previous value.
    record.fill('\x55');
    writeCheatRecord(entry, record);
    EXPECT_EQ(std::string(record.data(), record.size()),
              std::string("\x04\xAD\xFF\xFF\xFF\x12\0\0", 8) + std::string(18, 'z') +
                  std::string(2, '\0'));
    // The writer cut the 19 letters to 18 and put two NULs after them, so the expected text is cut
    // the same way before comparing.
    entry.description.resize(18);
    const CheatEntry back = readCheatEntry(record);
    EXPECT_EQ(back.enabled, entry.enabled);
    EXPECT_EQ(back.value, entry.value);
    EXPECT_EQ(back.bank, entry.bank);
    EXPECT_EQ(back.address, entry.address);
    EXPECT_EQ(back.previous, entry.previous);
    EXPECT_EQ(back.description, entry.description);
}

} // namespace
} // namespace tmb
