/*
 * Checks the names a save gives its helper files, and the loop that looks for a free one. The
 * first three tests make names with keptCopyNameFor and temporaryNameFor, strip the folder, and
 * hand the result to isKeptCopyNameFor or isTemporaryNameFor, which must know a file's own names
 * and refuse near misses. Maker and matcher thus have to agree on layout, digits and where long
 * names are cut. The last test drives createUniquelyNamed with a fake creator, so its outcome
 * depends on the scripted refusals alone.
 */
#include "files/TemporaryName.h"

#include "text/Message.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

// The tests need only a fixed identity that differs from the one next to it, kIdentity + 1.
constexpr std::uint64_t kIdentity = 0x0123456789abcdefULL;

// The matchers take a bare file name as text, so the folder is dropped first.
std::string nameOf(const std::filesystem::path& path) {
    return pathText(path.filename());
}

// The copies a save of folder/game.txt removes are exactly those its own
// name and identity give.
TEST(TemporaryNameTest, KeptCopyNamesTellWhichFileTheyCopy) {
    const std::filesystem::path destination = std::filesystem::path("folder") / "game.txt";
    const auto own = nameOf(keptCopyNameFor("folder", destination, kIdentity));
    // "game.txt~earlier-" has 17 characters and 12 digits follow, 29 in all.
    ASSERT_EQ(own.size(), std::string("game.txt~earlier-").size() + 12) << own;
    ASSERT_TRUE(own.starts_with("game.txt~earlier-")) << own;
    auto upper = own;
    // A last digit a to f becomes 'A' and 0 to 9 becomes 'G'. The length stays 29, so only the
    // check of the digits can refuse the name.
    upper.back() = upper.back() >= 'a' ? 'A' : 'G';
    const struct {
        const char* name;
        std::string candidate;
        bool matches;
    } cases[] = {
        {"Own", own, true},
        {"AnotherOfTheSameFile", nameOf(keptCopyNameFor("elsewhere", destination, kIdentity)),
         true},
        {"AnotherFileOfTheSameName", nameOf(keptCopyNameFor("folder", destination, kIdentity + 1)),
         false},
        {"AnotherName", nameOf(keptCopyNameFor("folder", "game.tx", kIdentity)), false},
        {"Hidden", "." + own, false},
        {"LongerByADigit", own + "0", false},
        {"ShorterByADigit", own.substr(0, own.size() - 1), false},
        {"NotHex", upper, false},
        {"Temporary", nameOf(temporaryNameFor("folder", destination, ".tmp")), false},
        {"TheReport", "game.txt", false},
    };
    // Only the candidate varies. A copy made for another folder still matches, as the file's name
    // and identity decide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isKeptCopyNameFor(c.candidate, destination, kIdentity), c.matches) << c.candidate;
    }
}

TEST(TemporaryNameTest, TemporaryNamesTellWhichFileTheyStandFor) {
    const std::filesystem::path destination = std::filesystem::path("folder") / "game.txt";
    const auto own = nameOf(temporaryNameFor("folder", destination, ".tmp"));
    // ".game.txt." fills positions 0 to 9, so the digits start at 10 and the whole name has 10 +
    // 12 + 4 = 26 characters.
    ASSERT_EQ(own, ".game.txt." + own.substr(10, 12) + ".tmp");
    const std::string longName(100, 'n');
    const struct {
        const char* name;
        std::string candidate;
        // Held per row because the long name has to be checked against its own destination.
        std::filesystem::path destination;
        bool matches;
    } cases[] = {
        {"Own", own, destination, true},
        {"AnotherName", nameOf(temporaryNameFor("folder", "game.tx", ".tmp")), destination, false},
        {"OtherEnding", own.substr(0, own.size() - 4) + ".bak", destination, false},
        {"NotHex", ".game.txt.0123456789aG.tmp", destination, false},
        {"ShorterByADigit", ".game.txt.0123456789a.tmp", destination, false},
        {"KeptCopy", nameOf(keptCopyNameFor("folder", destination, kIdentity)), destination, false},
        {"LongNameCut", nameOf(temporaryNameFor("folder", longName, ".tmp")), longName, true},
        {"TheReport", "game.txt", destination, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTemporaryNameFor(c.candidate, c.destination, ".tmp"), c.matches) << c.candidate;
    }
}

TEST(TemporaryNameTest, KeptCopyOfALongNameStaysWithinTheLimit) {
    const std::string longName(250, 'r');
    const auto name = nameOf(keptCopyNameFor("folder", longName, kIdentity));
    // 200 + 9 + 12 = 221 characters. The whole name would make 271, over the 255 that common file
    // systems allow.
    EXPECT_EQ(name.size(), 200U + std::string("~earlier-").size() + 12);
    EXPECT_TRUE(name.starts_with(std::string(200, 'r') + "~earlier-")) << name;
    // The matcher gets all 250 characters, so it must cut them just as the maker does.
    EXPECT_TRUE(isKeptCopyNameFor(name, longName, kIdentity));
}

// create is called with fresh names until one is free; a refusal other than
// a taken name ends the attempts at once.
TEST(TemporaryNameTest, UniqueNameIsTriedAgainOnlyWhileTaken) {
    const struct {
        const char* name;
        int takenCalls;
        OutputFile::Refusal refusal;
        // The 1000 taken names of the last row exceed the 100 attempts allowed, and the failure is
        // then the system's text for EEXIST, not the creator's "taken".
        int calls;
        std::optional<std::string> failure;
    } cases[] = {
        {"FreeAtOnce", 0, OutputFile::Refusal::None, 1, std::nullopt},
        {"FreeAtTheThird", 2, OutputFile::Refusal::None, 3, std::nullopt},
        {"FolderRefuses", 0, OutputFile::Refusal::FolderRefuses, 1, "refused"},
        {"AlwaysTaken", 1000, OutputFile::Refusal::None, 100, systemReason(EEXIST)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int named = 0;
        std::vector<std::filesystem::path> tried;
        auto refusal = OutputFile::Refusal::None;
        std::filesystem::path created;
        const auto failure = createUniquelyNamed(
            [&] { return std::filesystem::path("name" + std::to_string(++named)); },
            [&](const std::filesystem::path& name,
                OutputFile::Refusal& why) -> std::optional<std::string> {
                tried.push_back(name);
                if (c.refusal != OutputFile::Refusal::None) {
                    why = c.refusal;
                    return "refused";
                }
                // The current name is already in tried: with takenCalls 2, calls 1 and 2 are
                // refused and call 3 succeeds.
                if (static_cast<int>(tried.size()) <= c.takenCalls) {
                    why = OutputFile::Refusal::NameTaken;
                    return "taken";
                }
                why = OutputFile::Refusal::None;
                return std::nullopt;
            },
            refusal, created);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(static_cast<int>(tried.size()), c.calls);
        // Equal counts show that each attempt asked for a new name.
        EXPECT_EQ(named, c.calls);
        // A failure must leave created empty.
        EXPECT_EQ(created, c.failure ? std::filesystem::path() : tried.back());
    }
}

} // namespace
} // namespace tmb
