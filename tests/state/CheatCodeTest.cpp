/*
 * Decodes single cheat records and checks the fields against the values they were built from.
 * Records come from test::cheatCode, and read hands their bytes to readCheatCode as a span of
 * fixed size. The code number is the caller's and not part of the record.
 */
#include "state/CheatCode.h"

#include "StateBytes.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

CheatCode read(const std::string& record, std::size_t number) {
    return readCheatCode(std::span<const char, kRecordSize>(record.data(), kRecordSize), number);
}

TEST(CheatCodeTest, ReadsValueAddressBankAndDescription) {
    // "Eighteen bytes ok!" fills all 18 bytes of the description, so no NUL ends it and the
    // field's length alone must.
    const struct {
        const char* name;
        std::string record;
        std::uint8_t value;
        std::uint8_t bank;
        std::uint16_t address;
        std::string description;
    } cases[] = {
        {"Lives", test::cheatCode(0x63, 0x7E, 0x1234, "Lives"), 0x63, 0x7E, 0x1234, "Lives"},
        {"HighBytes", test::cheatCode(0xFF, 0xFF, 0xFFFF, "x"), 0xFF, 0xFF, 0xFFFF, "x"},
        {"Zeros", test::cheatCode(0x00, 0x00, 0x0000, ""), 0x00, 0x00, 0x0000, ""},
        {"AddressLowByteFirst", test::cheatCode(0x01, 0x7F, 0x00FF, "a"), 0x01, 0x7F, 0x00FF, "a"},
        {"DescriptionWithoutNul", test::cheatCode(0x10, 0x80, 0x0010, "Eighteen bytes ok!"), 0x10,
         0x80, 0x0010, "Eighteen bytes ok!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto code = read(c.record, 7);
        EXPECT_EQ(code.number, 7u);
        EXPECT_EQ(code.value, c.value);
        EXPECT_EQ(code.bank, c.bank);
        EXPECT_EQ(code.address, c.address);
        EXPECT_EQ(code.description, c.description);
    }
}

TEST(CheatCodeTest, DescriptionEndsAtTheFirstNul) {
    std::string record = test::cheatCode(0x01, 0x7E, 0, "Ab");
    // The explicit length 5 keeps the NUL and the "cd" after it; a plain literal would stop at
    // "Ab".
    record.replace(8, 5, std::string("Ab\0cd", 5));
    EXPECT_EQ(read(record, 1).description, "Ab");
}

} // namespace
} // namespace tmb
