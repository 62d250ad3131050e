/*
 * Checks StateUnwrap against states built in memory by the StateBytes helpers. Good files of each
 * kind go through unwrap, which must give the inner stream and the place where work RAM starts in
 * it; patched streams then go back through rewrap and must come out in the same wrapping. Damaged
 * files must pass recognises and then be refused by unwrap with an exact what and why. Many
 * expectations rest on fixed byte offsets, so a change to the layout of the fixtures moves them
 * too.
 */
#include "state/StateUnwrap.h"

#include "StateBytes.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

using test::freezeStream;
using test::gzipped;
using test::kFreezeWorkRamStart;
using test::kRastatePayloadStart;
using test::markedWorkRamByte;
using test::rastate;
using test::rzipped;

// Copies the unwrapped bytes, NULs included, into a string that compares directly with the
// fixtures.
std::string text(const std::vector<char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Takes the bytes by value, so the fixture passed in stays as it was; at() throws for a position
// past the end.
std::string withByte(std::string bytes, std::size_t at, char byte) {
    bytes.at(at) = byte;
    return bytes;
}

std::string littleEndian32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 131072 (0x20000) gives the bytes 00 00 02 00.
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// An RZIP file whose header gives another total size.
std::string withTotal(std::string file, std::uint64_t total) {
    // The total follows the 8-byte magic and the 4-byte chunk size, so it fills bytes 12 to 19,
    // lowest first.
    for (int i = 0; i < 8; ++i) {
        file.at(12 + static_cast<std::size_t>(i)) = static_cast<char>(total >> (8 * i) & 0xFF);
    }
    return file;
}

// One full RZIP chunk of 131072 bytes and 153 more, which the cases with a false total count on.
constexpr std::size_t kFreezeSize = 131225;
// Seven digits, one more than a length field such as 065536 holds.
constexpr std::size_t kLongBlock = 1000000;

TEST(StateUnwrapTest, FindsWorkRamInEveryKind) {
    const std::string freeze = freezeStream();
    const std::string padded = freeze + std::string(300, '\0');
    const std::string older = withByte(freeze, 12, '1');
    // OlderVersion turns the first line's 0012 into 0011. PaddedWithZeros shows that zeros after
    // the last block are accepted and stay in the stream. LongLengthHead has one more block before
    // the RAM block, which moves work RAM by an 11-byte head and 1000000 bytes. At 4096 bytes a
    // chunk, the 131225 bytes take 33 chunks, the last holding 153.
    const struct {
        const char* name;
        std::string file;
        StateKind kind;
        std::string stream;
        // Counted in the unwrapped stream, not in the file, so a RASTATE container adds the bytes
        // before its payload.
        std::size_t workRamStart;
        // 0 for every kind but the two RZIP ones.
        std::uint32_t chunkSize;
    } cases[] = {
        {"FreezeStream", freeze, StateKind::FreezeStream, freeze, kFreezeWorkRamStart, 0},
        {"OlderVersion", older, StateKind::FreezeStream, older, kFreezeWorkRamStart, 0},
        {"PaddedWithZeros", padded, StateKind::FreezeStream, padded, kFreezeWorkRamStart, 0},
        {"LongLengthHead", freezeStream(kLongBlock), StateKind::FreezeStream,
         freezeStream(kLongBlock), kFreezeWorkRamStart + 11 + kLongBlock, 0},
        {"Gzip", gzipped(freeze), StateKind::FreezeGzip, freeze, kFreezeWorkRamStart, 0},
        {"Rastate", rastate(freeze), StateKind::Rastate, rastate(freeze),
         kRastatePayloadStart + kFreezeWorkRamStart, 0},
        {"RastateRzip", rzipped(rastate(freeze)), StateKind::RastateRzip, rastate(freeze),
         kRastatePayloadStart + kFreezeWorkRamStart, 131072},
        {"FreezeRzipSmallChunks", rzipped(freeze, 4096), StateKind::FreezeRzip, freeze,
         kFreezeWorkRamStart, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateRefusal refusal;
        const auto unwrapped = StateUnwrap::unwrap(c.file, refusal);
        // A refusal ends the whole test here, since the lines below read through the optional.
        ASSERT_TRUE(unwrapped.has_value()) << refusal.why;
        EXPECT_EQ(unwrapped->kind, c.kind);
        // EXPECT_EQ would print both streams on a failure, each over 131000 bytes long.
        EXPECT_TRUE(text(unwrapped->stream) == c.stream);
        EXPECT_EQ(unwrapped->workRamStart, c.workRamStart);
        EXPECT_EQ(unwrapped->chunkSize, c.chunkSize);
        const auto state = unwrapped->state();
        EXPECT_EQ(state.statePosition(0x1234), c.workRamStart + 0x1234);
        EXPECT_EQ(state.workRamByte(0), markedWorkRamByte(0));
        // 0x1FFFF is 131071, the last byte of work RAM, so both ends are checked.
        EXPECT_EQ(state.workRamByte(0x1FFFF), markedWorkRamByte(0x1FFFF));
    }
}

// The copy, read back by zlib's own calls, holds the stream given.
TEST(StateUnwrapTest, RewrapsInTheKindItCameIn) {
    const std::string freeze = freezeStream();
    // Patches replace a byte in place, so the stream keeps its length and its block heads stay
    // true.
    const std::string patched = withByte(freeze, kFreezeWorkRamStart + 5, 'P');
    const std::string patchedRastate = withByte(rastate(freeze), 200, 'P');
    const struct {
        const char* name;
        std::string file;
        std::string stream;
        // Undoes the wrapping without StateUnwrap; the kinds that are not compressed need only a
        // copy.
        std::string (*read)(std::string_view);
        // The first bytes the new file must have. For RZIP they take in the chunk size, so both
        // 131072 and 100000 must survive the round trip.
        std::string header;
    } cases[] = {
        {"FreezeStream", freeze, patched, [](std::string_view f) { return std::string(f); },
         "#!s9xsnp:0012\n"},
        {"Gzip", gzipped(freeze), patched, test::gunzipped, "\x1F\x8B"},
        {"Rastate", rastate(freeze), patchedRastate,
         [](std::string_view f) { return std::string(f); }, "RASTATE\x01"},
        {"RastateRzip", rzipped(rastate(freeze)), patchedRastate, test::unrzipped,
         "#RZIPv\x01#" + littleEndian32(131072)},
        {"FreezeRzip", rzipped(freeze, 100000), patched, test::unrzipped,
         "#RZIPv\x01#" + littleEndian32(100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateRefusal refusal;
        const auto unwrapped = StateUnwrap::unwrap(c.file, refusal);
        ASSERT_TRUE(unwrapped.has_value()) << refusal.why;
        // The wrapping to use comes from the unwrapped result; the new stream is passed only as a
        // view of c.stream.
        const auto file = text(StateUnwrap::rewrap(*unwrapped, {c.stream.data(), c.stream.size()}));
        EXPECT_EQ(file.substr(0, c.header.size()), c.header);
        EXPECT_TRUE(c.read(file) == c.stream);
    }
}

TEST(StateUnwrapTest, RefusesBadInputAndSaysWhy) {
    // The second text is for RZIP or RASTATE wrappings that open properly but hold something other
    // than a freeze stream. Gzip of other bytes counts as no save state at all.
    const std::string notAState = "is not a save state";
    const std::string otherCore = "holds a state of another core";
    const std::string freeze = freezeStream();
    const std::string gzip = gzipped(freeze);
    const std::string rzip = rzipped(freeze);
    // Chunk 1, the first 131072 bytes, has its data from byte 24; chunk 2
    // holds the other 153.
    const std::size_t chunk1 = 24;
    // Reads the little-endian length at bytes 20 to 22. The fourth byte would be 0, as a deflated
    // chunk of 131072 bytes stays far below 16 MiB. The casts to unsigned char keep bytes from
    // 0x80 up from being sign-extended.
    const std::uint32_t chunk1Length =
        static_cast<std::uint32_t>(static_cast<unsigned char>(rzip[20])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(rzip[21])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(rzip[22])) << 16;
    std::string hugeChunk = rzip;
    // Only the length field changes; 0x7FFFFFFF is the 2147483647 named in the refusal.
    hugeChunk.replace(20, 4, littleEndian32(0x7FFFFFFF));
    std::string damagedChunk = rzip;
    // Starts 40 bytes into the compressed data, past the zlib header, and leaves the chunk's
    // length as it was, so the damage shows only on inflating.
    for (std::size_t i = chunk1 + 40; i < chunk1 + 60; ++i) {
        damagedChunk[i] = static_cast<char>(~damagedChunk[i]);
    }
    // Stops exactly where the RAM block's head would begin, so the blocks before it are whole and
    // only RAM is absent.
    const std::string freezeStart = freeze.substr(0, 96);
    // The magic, the 16 bytes up to the MEM head at byte 24, then an END block of length 0. The
    // explicit 8 keeps the NULs, at which a plain literal would stop.
    const std::string rastateOnly =
        "RASTATE\x01" + rastate(freeze).substr(8, 16) + std::string("END \0\0\0\0", 8);
    // A gzip file ends in a 4-byte CRC and a 4-byte length, so inverting the byte at size - 8 or
    // size - 4 spoils one check alone. In RZIP, a total of 131226 leaves 154 bytes for chunk 2 and
    // 131224 leaves 152, while the chunk holds 153. In the freeze stream, byte 40 is the colon
    // after the block name at 37, and byte 101 is the second dash in the length field of the long
    // block at 96.
    const struct {
        const char* name;
        std::string file;
        std::string what;
        std::string why;
    } cases[] = {
        {"GzipBadCrc", withByte(gzip, gzip.size() - 8, static_cast<char>(~gzip[gzip.size() - 8])),
         notAState, "its gzip data is damaged (incorrect data check)"},
        {"GzipBadLength",
         withByte(gzip, gzip.size() - 4, static_cast<char>(~gzip[gzip.size() - 4])), notAState,
         "its gzip data is damaged (incorrect length check)"},
        {"GzipShort", gzip.substr(0, gzip.size() - 100), notAState,
         "it ends before its gzip data does"},
        {"GzipHeaderOnly", gzip.substr(0, 2), notAState, "it ends before its gzip data does"},
        {"GzipGoesOn", gzip + "junk", notAState, "it goes on past the end of its gzip data"},
        {"GzipOfOtherBytes", gzipped("ZSNES Save State File V143"), notAState,
         "its gzip data does not begin with \"#!s9xsnp:\""},
        {"GzipBomb", gzipped(std::string((std::size_t{64} << 20) + 1, '\0')), notAState,
         "its uncompressed stream is over 64 MiB"},
        {"RzipHeaderShort", "#RZIPv\x01#", notAState, "it ends within its RZIP header"},
        {"RzipOtherVersion", withByte(rzip, 6, '\x02'), notAState,
         "its RZIP header is not version 1"},
        {"RzipTotalTooLarge", withTotal(rzip, kFreezeSize + 1), notAState,
         "its RZIP chunk 2 inflates to 153 bytes, not 154"},
        {"RzipTotalTooSmall", withTotal(rzip, kFreezeSize - 1), notAState,
         "its RZIP chunk 2 inflates to more than 152 bytes"},
        {"RzipTotalPastLimit", withTotal(rzip, (std::uint64_t{64} << 20) + 1), notAState,
         "its uncompressed stream would be 67108865 bytes, over 64 MiB"},
        {"RzipChunkSizeZero", rzip.substr(0, 8) + littleEndian32(0) + rzip.substr(12), notAState,
         "its RZIP chunk size is 0"},
        {"RzipChunkPastEnd", hugeChunk, notAState,
         "its RZIP chunk 1 is 2147483647 bytes long, past the file's end"},
        {"RzipChunkMissing", rzip.substr(0, chunk1 + chunk1Length), notAState,
         "its RZIP chunk 2 is missing: the file ends first"},
        {"RzipChunkDamaged", damagedChunk, notAState, "its RZIP chunk 1 is damaged"},
        {"RzipGoesOn", rzip + "x", notAState, "it goes on past its last RZIP chunk"},
        {"RzipOfAnotherCore", rzipped("GBA core state"), otherCore,
         "its uncompressed stream begins with neither \"RASTATE\" nor \"#!s9xsnp:\""},
        {"RastateOtherVersion", withByte(rastate(freeze), 7, '\x02'), notAState,
         "its RASTATE header is not version 1"},
        {"RastateBlockPastEnd", rastate(freeze).substr(0, 100000), notAState,
         "its RASTATE block \"MEM \" at byte 24 is 131225 bytes long, past the end"},
        {"RastateHeadCut", rastate(freeze).substr(0, 28), notAState,
         "it ends within a RASTATE block head at byte 24"},
        {"RastateNoMem", rastateOnly, notAState, "its RASTATE container has no MEM block"},
        {"RastateNoMemNoEnd", rastateOnly.substr(0, 24), notAState,
         "its RASTATE container has no MEM block"},
        {"RastateOfAnotherCore", rastate("GBA core state"), otherCore,
         "its MEM block does not begin with \"#!s9xsnp:\""},
        {"RastateRzipOfAnotherCore", rzipped(rastate("GBA core state")), otherCore,
         "its MEM block does not begin with \"#!s9xsnp:\""},
        {"FreezeBadFirstLine", "#!s9xsnp:12\n" + freeze.substr(14), notAState,
         "its freeze stream does not begin with \"#!s9xsnp:\", four digits and a line feed"},
        {"FreezeNoRam", freezeStart, notAState, "its freeze stream has no RAM block"},
        {"FreezeHeadCut", freeze.substr(0, 100), notAState,
         "its freeze stream ends within a block head at byte 96"},
        {"FreezeNotAHead", withByte(freeze, 40, '-'), notAState,
         "its freeze stream has no block head at byte 37"},
        {"FreezeLongHeadWithoutBothDashes", withByte(freezeStream(kLongBlock), 101, 'x'), notAState,
         "its freeze stream has no block head at byte 96"},
        {"FreezeBlockPastEnd", freeze.substr(0, 100000), notAState,
         "its RAM block at byte 96 is 131072 bytes long, past the end"},
        {"FreezeRamWrongSize",
         "#!s9xsnp:0012\nRAM:065536:" + std::string(65536, '\0') + freeze.substr(96 + 11),
         notAState, "its RAM block is 65536 bytes long, and work RAM is 131072"},
        {"FreezeRastateInside", rastate(rastate(freeze)), otherCore,
         "its MEM block does not begin with \"#!s9xsnp:\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each damaged file must still be recognised, so that the refusal and its reason come from
        // unwrap.
        ASSERT_TRUE(StateUnwrap::recognises(c.file));
        StateRefusal refusal;
        EXPECT_FALSE(StateUnwrap::unwrap(c.file, refusal).has_value());
        EXPECT_EQ(refusal.what, c.what);
        EXPECT_EQ(refusal.why, c.why);
    }
}

TEST(StateUnwrapTest, RecognisesOnlyTheKindsItReads) {
    // These are bare beginnings with no whole file behind them. Two bytes are enough for gzip, and
    // RZIP and RASTATE count even before their version byte, which is left for unwrap to refuse.
    // FreezeCut lacks just the colon.
    const struct {
        const char* name;
        std::string start;
        bool recognised;
    } cases[] = {
        {"Gzip", "\x1F\x8B", true},
        {"Rzip", "#RZIPv", true},
        {"Rastate", "RASTATE", true},
        {"Freeze", "#!s9xsnp:", true},
        {"Zsnes", "ZSNES Save State File V143", false},
        {"FreezeCut", "#!s9xsnp", false},
        {"RzipOtherCase", "#rzipv", false},
        {"GzipCut", "\x1F", false},
        {"Empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StateUnwrap::recognises(c.start), c.recognised);
    }
}

} // namespace
} // namespace tmb
