/*
 * Checks how save state bytes become a SaveState, both through check, which wants the signature
 * and enough bytes, and through withWorkRamAt, which takes the start of work RAM from its caller.
 * check refuses by an empty result and a fault text, withWorkRamAt by throwing std::out_of_range.
 * A state refers to the bytes it was given, so they must outlive it.
 */
#include "state/SaveState.h"

#include "StateBytes.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

using test::saveState;

std::optional<SaveState> check(const std::string& bytes, std::string& fault) {
    return SaveState::check(bytes, fault);
}

TEST(SaveStateTest, AcceptsASignatureOfAnyVersionAndWholeWorkRam) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"WithTail", saveState(1000, "143")},
        {"OlderVersion", saveState(1000, "0.6")},
        {"EndsWithWorkRam", saveState(0, "143")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fault;
        const auto state = check(c.bytes, fault);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(fault, "");
        // Equal pointers, not just equal bytes: the state must be a view without a copy.
        EXPECT_EQ(state->bytes().data(), c.bytes.data());
        EXPECT_EQ(state->bytes().size(), c.bytes.size());
        EXPECT_EQ(state->workRamByte(0), test::markedWorkRamByte(0));
        EXPECT_EQ(state->workRamByte(0x1234), test::markedWorkRamByte(0x1234));
        EXPECT_EQ(state->workRamByte(131071), test::markedWorkRamByte(131071));
    }
}

TEST(SaveStateTest, RefusesOtherBytesAndSaysWhy) {
    const std::string noSignature = "it does not begin with \"ZSNES Save State File V\"";
    std::string otherCase = saveState();
    otherCase[0] = 'z';
    std::string lastSignatureByte = saveState();
    // The signature has 23 characters, so index 22 is its last, the V.
    lastSignatureByte[22] = 'v';
    // The limit is 3091 + 131072 = 134163 bytes. CheatRecords has 28 * 5000 = 140000, long enough,
    // so only the missing signature can refuse it.
    const struct {
        const char* name;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"Empty", "", noSignature},
        {"PartOfTheSignature", "ZSNES Save State", noSignature},
        {"OtherCase", otherCase, noSignature},
        {"LastSignatureByte", lastSignatureByte, noSignature},
        {"CheatRecords", std::string(28 * 5000, '\0'), noSignature},
        {"SignatureOnly", "ZSNES Save State File V143",
         "it is 26 bytes long, and work RAM needs the first 134163"},
        {"OneByteShort", saveState(0).substr(0, 134162),
         "it is 134162 bytes long, and work RAM needs the first 134163"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fault;
        EXPECT_FALSE(check(c.bytes, fault).has_value());
        EXPECT_EQ(fault, c.fault);
    }
}

// A kind whose reader found work RAM elsewhere; a start that would put any
// of it past the end is a fault of that reader, never a state.
TEST(SaveStateTest, WorkRamAtAStartOfItsKind) {
    const std::string stream = test::freezeStream();
    const auto state = SaveState::withWorkRamAt(stream, test::kFreezeWorkRamStart);
    EXPECT_EQ(state.workRamStart(), 107u);
    EXPECT_EQ(state.workRam().data(), stream.data() + 107);
    EXPECT_EQ(state.workRam().size(), 131072u);
    EXPECT_EQ(state.statePosition(0x1FFFF), 107u + 0x1FFFF);
    EXPECT_EQ(state.workRamByte(0x10010), test::markedWorkRamByte(0x10010));
    // The last start that fits leaves exactly 131072 bytes; one later is out of range.
    EXPECT_EQ(SaveState::withWorkRamAt(stream, stream.size() - 131072).workRamStart(),
              stream.size() - 131072);
    EXPECT_THROW(SaveState::withWorkRamAt(stream, stream.size() - 131071), std::out_of_range);
    // A start past the end is tested on its own, as an unsigned size - start would wrap round to a
    // huge length there.
    EXPECT_THROW(SaveState::withWorkRamAt(stream, stream.size() + 1), std::out_of_range);
}

} // namespace
} // namespace tmb
